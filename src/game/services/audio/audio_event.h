#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"

namespace eng {
class AudioSource;
}

namespace Drovenix::Audio {

/// A range to draw from; no order between the ends is enforced.
struct RangedFloat {
    float minValue = 1;
    float maxValue = 1;
    static void Describe(eng::Schema<RangedFloat>& schema);
};

/// How one named effect sounds on a source that the caller hands it: it
/// picks the clip and sets volume and pitch, then starts the source. It
/// keeps no state of a play, so one event serves any number of sources.
class AudioEvent : public DataAsset {
public:
    virtual void Play(eng::AudioSource& source) const = 0;
};

/// One of several recorded variants, at a random volume and pitch.
class SimpleAudioEvent final : public AudioEvent {
public:
    static void Describe(eng::Schema<SimpleAudioEvent>& schema);

    /// Draws clip, volume and pitch in that order; with no clips the source
    /// is left as it was and silent.
    void Play(eng::AudioSource& source) const override;

    std::vector<std::string> clips;
    RangedFloat volume;
    RangedFloat pitch;
};

/// A weighted pick among other events; the weights are relative.
class CompositeAudioEvent final : public AudioEvent {
public:
    struct CompositeEntry {
        AudioEvent* Event = nullptr;
        float Weight = 1;
        static void Describe(eng::Schema<CompositeEntry>& schema);
    };

    static void Describe(eng::Schema<CompositeAudioEvent>& schema);

    /// The entry that a draw of `r` from 0 to the weights' sum lands on: the
    /// first whose weight is not below what is left of it. Null when empty.
    const AudioEvent* Pick(float r) const;
    void Play(eng::AudioSource& source) const override;

    std::vector<CompositeEntry> Entries;
};

}  // namespace Drovenix::Audio
