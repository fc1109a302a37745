/*
 * Turns a request to play an effect into clip, volume and pitch on the caller's source. A simple
 * event draws these itself; a composite draws one entry by weight and passes the source on to it,
 * which may be another composite. The draws share one random stream held by the app state.
 */
#include "game/services/audio/audio_event.h"
#include "game/common/app_state.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"

namespace Drovenix::Audio {

namespace {
const bool registered = RegisterClasses<SimpleAudioEvent, CompositeAudioEvent>();

RandomStream& Variation() { return AppState::Get().soundVariation; }

float Draw(const RangedFloat& range) { return Variation().Range(range.minValue, range.maxValue); }
}  // namespace

void RangedFloat::Describe(eng::Schema<RangedFloat>& schema) {
    schema.Field("minValue", &RangedFloat::minValue).Field("maxValue", &RangedFloat::maxValue);
}

void SimpleAudioEvent::Describe(eng::Schema<SimpleAudioEvent>& schema) {
    schema.Field("clips", &SimpleAudioEvent::clips)
        .Field("volume", &SimpleAudioEvent::volume)
        .Field("pitch", &SimpleAudioEvent::pitch);
}

void SimpleAudioEvent::Play(eng::AudioSource& source) const {
    // Returns before drawing, so an event without clips doesn't advance the shared stream.
    if (clips.empty()) return;
    source.SetClipName(clips[Variation().Range(0, static_cast<int>(clips.size()))]);
    source.SetVolume(Draw(volume));
    source.SetPitch(Draw(pitch));
    source.Play();
}

void CompositeAudioEvent::CompositeEntry::Describe(eng::Schema<CompositeEntry>& schema) {
    schema.Field("Event", &CompositeEntry::Event).Field("Weight", &CompositeEntry::Weight);
}

void CompositeAudioEvent::Describe(eng::Schema<CompositeAudioEvent>& schema) {
    schema.Field("Entries", &CompositeAudioEvent::Entries);
}

const AudioEvent* CompositeAudioEvent::Pick(float r) const {
    for (const CompositeEntry& entry : Entries) {
        // With weights 1 and 3, a draw of 2.5 passes the first entry, leaves 1.5 and lands on the
        // second.
        if (r <= entry.Weight) return entry.Event;
        r -= entry.Weight;
    }
    return nullptr;
}

void CompositeAudioEvent::Play(eng::AudioSource& source) const {
    float total = 0;
    for (const CompositeEntry& entry : Entries) total += entry.Weight;
    // Null covers both an empty list and an entry without an event; the source is then left
    // untouched.
    if (const AudioEvent* chosen = Pick(Variation().Range(0.0f, total))) chosen->Play(source);
}

}  // namespace Drovenix::Audio
