/*
 * Keeps one process-wide list of voices and drives it once per step. Voices enter and leave
 * through `Register` and `Unregister`; the first registration or `Start` installs the runtime hook
 * that calls `Update`. `Update` advances the voices with the shared mixer, then drops the
 * fire-and-forget ones that have ended.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_voice.h"
#include "engine/scene/runtime.h"

namespace eng {

namespace {

// A horde dying at once should not take every source of the device.
constexpr std::size_t MaxOneShots = 48;

struct AudioState {
    AudioMixer mixer;
    // Not owned: a pointer stays here from `Register` until `Unregister`, so the voice must live
    // that long.
    std::vector<AudioVoice*> voices;
    std::deque<std::unique_ptr<AudioVoice>> oneShots;
    bool pumped = false;
};

AudioState& State() {
    // Never destroyed, like the device: voices in other statics unregister late.
    static AudioState* state = new AudioState();
    return *state;
}

void EnsurePumped() {
    AudioState& state = State();
    if (state.pumped) return;
    // Hooked once for the life of the process; a second hook would pump twice a step and run
    // silent voices at double speed.
    state.pumped = true;
    Runtime::Hook(Phase::AfterDestroy, [] { Audio::Update(Runtime::StepSeconds); });
}

}  // namespace

void Audio::Start(bool silent) {
    EnsurePumped();
    AudioDevice::Instance().Open(silent);
}

void Audio::Shutdown() {
    AudioState& state = State();
    // The order matters: voices give up their sources first, then dying clips delete their buffers
    // while the device is still open.
    state.oneShots.clear();
    for (AudioVoice* voice : state.voices) {
        voice->Stop();
        voice->ReleaseSource();
    }
    AudioClips::Clear();
    AudioDevice::Instance().Close();
}

bool Audio::Silent() { return AudioDevice::Instance().Silent(); }

void Audio::Update(double seconds) {
    AudioState& state = State();
    for (std::size_t i = 0; i < state.voices.size(); ++i) state.voices[i]->Update(seconds, state.mixer);
    std::erase_if(state.oneShots, [](const std::unique_ptr<AudioVoice>& voice) { return !voice->IsPlaying(); });
}

AudioMixer& Audio::Mixer() { return State().mixer; }

void Audio::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume, int group, float pitch) {
    if (!clip) return;
    AudioState& state = State();
    while (state.oneShots.size() >= MaxOneShots) state.oneShots.pop_front();
    auto voice = std::make_unique<AudioVoice>();
    voice->SetClip(std::move(clip));
    voice->SetVolume(volume);
    voice->SetGroup(group);
    voice->SetPitch(pitch);
    voice->Play();
    // Newest at the back, so the front dropped at the limit is the oldest: with 48 under way one
    // goes, and this makes 48 again.
    state.oneShots.push_back(std::move(voice));
}

std::size_t Audio::OneShotCount() { return State().oneShots.size(); }

std::size_t Audio::VoiceCount() { return State().voices.size(); }

void Audio::Register(AudioVoice& voice) {
    EnsurePumped();
    State().voices.push_back(&voice);
}

void Audio::Unregister(AudioVoice& voice) { std::erase(State().voices, &voice); }

}  // namespace eng
