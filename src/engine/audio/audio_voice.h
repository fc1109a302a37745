#pragma once

#include <memory>

namespace eng {

class AudioClip;
class AudioMixer;

/// One sound playing, or ready to: a clip with volume, pitch, loop and a
/// mixer group, on a device source when there is one. Without a source it
/// keeps the same time and state silently, so game logic that waits for a
/// sound behaves alike with and without a sound card.
class AudioVoice final {
public:
    AudioVoice();
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    /// Stops what was playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }

    float Volume() const { return volume_; }
    /// 0 to 1, before the mixer group's gain.
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    /// Speed and pitch together; 1 plays as baked.
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    int Group() const { return group_; }
    /// A group index of `Audio::Mixer()`.
    void SetGroup(int group);

    /// From the start, also when already playing.
    void Play();
    void Stop();
    void Pause();
    /// Goes on from where `Pause` left it.
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return state_ == State::Paused; }

    /// Seconds into the clip.
    float Time() const;
    void SetTime(float seconds);
    /// True while a device source plays it.
    bool Audible() const { return source_ != 0; }

    /// Called by `Audio::Update`: advances the silent clock by `seconds`,
    /// notices the end of the clip and follows changes of the mixer.
    void Update(double seconds, const AudioMixer& mixer);
    /// Gives the device source back (the device is closing); the voice goes on silently.
    void ReleaseSource();

private:
    enum class State { Stopped, Playing, Paused };

    void ApplyGain(const AudioMixer& mixer);
    void ApplySettings();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    int group_ = 1;
    State state_ = State::Stopped;
    double time_ = 0;  ///< The silent clock, seconds into the clip.
    unsigned source_ = 0;
    unsigned mixerRevision_ = ~0u;
};

}  // namespace eng
