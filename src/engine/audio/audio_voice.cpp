/*
 * Plays one clip through an OpenAL source, or counts time by itself when there is none. Setters
 * store their value first and pass it on if a source exists; Play asks for a source when it has
 * none and hands it the stored settings. Update follows the mixer's gain, moves the silent clock
 * and turns the end of a clip into Stop, so it has to be called while a voice plays.
 */
#include "engine/audio/audio_voice.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"

namespace eng {

namespace {
constexpr float MinPitch = 0.05f;
constexpr float MaxPitch = 4.0f;
}  // namespace

AudioVoice::AudioVoice() { Audio::Register(*this); }

AudioVoice::~AudioVoice() {
    Audio::Unregister(*this);
    AudioDevice::Instance().DestroySource(source_);
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    // OpenAL refuses to change the buffer of a playing or paused source, so Stop comes first.
    if (source_) alSourcei(source_, AL_BUFFER, 0);
    clip_ = std::move(clip);
}

void AudioVoice::SetVolume(float volume) {
    // std::clamp would hand NaN back unchanged, so it is caught before.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    // Marks the gain as stale; otherwise ApplyGain returns early while the mixer's revision stays
    // the same.
    mixerRevision_ = ~0u;
    ApplyGain(Audio::Mixer());
}

void AudioVoice::SetPitch(float pitch) {
    pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, MinPitch, MaxPitch);
    if (source_) alSourcef(source_, AL_PITCH, pitch_);
}

void AudioVoice::SetLoop(bool loop) {
    loop_ = loop;
    if (source_) alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
}

void AudioVoice::SetGroup(int group) {
    group_ = group;
    mixerRevision_ = ~0u;
    ApplyGain(Audio::Mixer());
}

void AudioVoice::Play() {
    if (!clip_) return;
    if (!source_) source_ = AudioDevice::Instance().CreateSource();
    time_ = 0;
    state_ = State::Playing;
    // The state is already Playing, so without a source Update runs the silent clock from 0.
    if (!source_) return;
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(AudioDevice::Instance().BufferFor(*clip_)));
    ApplySettings();
    alSourcePlay(source_);
}

void AudioVoice::Stop() {
    state_ = State::Stopped;
    time_ = 0;
    if (source_) alSourceStop(source_);
}

void AudioVoice::Pause() {
    if (state_ != State::Playing) return;
    // Read before the state changes: once Paused, Time returns time_ instead of asking the source.
    time_ = Time();
    state_ = State::Paused;
    if (source_) alSourcePause(source_);
}

void AudioVoice::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    if (source_) alSourcePlay(source_);
}

bool AudioVoice::IsPlaying() const {
    if (state_ != State::Playing) return false;
    if (!source_) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_INITIAL;
}

float AudioVoice::Time() const {
    if (state_ == State::Stopped) return 0;
    if (!source_ || state_ == State::Paused) return static_cast<float>(time_);
    ALfloat seconds = 0;
    alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioVoice::SetTime(float seconds) {
    const float length = clip_ ? clip_->Length() : 0.0f;
    time_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(length));
    if (source_) alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(time_));
}

void AudioVoice::Update(double seconds, const AudioMixer& mixer) {
    ApplyGain(mixer);
    if (state_ != State::Playing || !clip_) return;
    if (source_) {
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) Stop();
        return;
    }
    time_ += seconds * pitch_;
    const double length = clip_->Length();
    if (time_ < length) return;
    // Keeps the overshoot: 2.3 s into a 2 s loop goes on at 0.3 s. A clip of length 0 stops
    // instead, as fmod by zero gives NaN.
    if (loop_ && length > 0)
        time_ = std::fmod(time_, length);
    else
        Stop();
}

void AudioVoice::ReleaseSource() {
    if (!source_) return;
    // The position is saved while the source can still be asked; a playing voice then goes on from
    // it in Update.
    if (state_ != State::Stopped) time_ = Time();
    AudioDevice::Instance().DestroySource(source_);
    source_ = 0;
}

void AudioVoice::ApplyGain(const AudioMixer& mixer) {
    if (mixerRevision_ == mixer.Revision()) return;
    mixerRevision_ = mixer.Revision();
    if (source_) alSourcef(source_, AL_GAIN, volume_ * mixer.Gain(group_));
}

void AudioVoice::ApplySettings() {
    alSourcef(source_, AL_PITCH, pitch_);
    alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    // ApplyGain notes the mixer's revision even without a source, so a new source must get its
    // gain here.
    alSourcef(source_, AL_GAIN, volume_ * Audio::Mixer().Gain(group_));
    alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(time_));
}

}  // namespace eng
