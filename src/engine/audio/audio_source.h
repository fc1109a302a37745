#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_voice.h"
#include "engine/scene/component.h"

namespace eng {

class AudioClip;

/// Plays a baked sound from a scene object: one clip with volume, pitch and
/// loop through a mixer group ("FX" or "Music"), started on enable if asked,
/// and stopped when disabled. One-shots layer extra clips over it through
/// the same group and pitch. A 2D game: sources have no position.
class AudioSource final : public Component {
public:
    static void Describe(Schema<AudioSource>& schema);

    /// Starts the clip when the component is enabled.
    bool playOnEnable = false;

    /// The clip's content name ("audio/sfx/click"); empty for none.
    const std::string& ClipName() const { return clipName_; }
    void SetClipName(std::string name);
    const std::shared_ptr<const AudioClip>& Clip() const { return voice_.Clip(); }
    void SetClip(std::shared_ptr<const AudioClip> clip);

    float Volume() const { return voice_.Volume(); }
    void SetVolume(float volume) { voice_.SetVolume(volume); }
    float Pitch() const { return voice_.Pitch(); }
    void SetPitch(float pitch) { voice_.SetPitch(pitch); }
    bool Loop() const { return voice_.Loop(); }
    void SetLoop(bool loop) { voice_.SetLoop(loop); }
    const std::string& Group() const { return group_; }
    /// A group of the mixer; an unknown name falls back to "FX" with a warning.
    void SetGroup(std::string group);

    void Play();
    /// Stops the clip and any one-shots.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays a clip over whatever plays, scaled by `volumeScale` and the source's volume.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    void PlayOneShot(std::string_view clipName, float volumeScale = 1);

    /// True while the clip or a one-shot plays (not while paused).
    bool IsPlaying() const;
    /// Seconds into the clip.
    float Time() const { return voice_.Time(); }
    void SetTime(float seconds) { voice_.SetTime(seconds); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void ReapOneShots();

    AudioVoice voice_;
    std::vector<std::unique_ptr<AudioVoice>> oneShots_;
    std::string clipName_;
    std::string group_ = "FX";
    bool pausedByApplication_ = false;
};

}  // namespace eng
