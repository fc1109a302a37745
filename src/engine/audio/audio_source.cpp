/*
 * Wraps one main voice and a short list of extra ones as a scene component. The main voice holds
 * volume, pitch and loop itself, while the clip and group names are kept beside it for the
 * described properties. One-shots copy the source's settings when they start; group changes,
 * pauses and stops reach them later too.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

namespace eng {

namespace {
// One source firing faster than its sounds end keeps its latest few.
constexpr std::size_t MaxOneShotsPerSource = 8;
}  // namespace

// Exists for its initialiser, which registers the class during static start-up.
static const bool registered = RegisterClasses<AudioSource>();

void AudioSource::Describe(Schema<AudioSource>& schema) {
    // Properties go through their setters, so a value read from content takes effect on the voice
    // at once.
    schema.Property("clip", &AudioSource::ClipName, &AudioSource::SetClipName)
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch)
        .Property("loop", &AudioSource::Loop, &AudioSource::SetLoop)
        .Property("group", &AudioSource::Group, &AudioSource::SetGroup)
        .Field("playOnEnable", &AudioSource::playOnEnable);
}

void AudioSource::SetClipName(std::string name) {
    // Setting the same name again leaves the voice alone, unless the clip was not found last time;
    // then the lookup is repeated.
    if (name == clipName_ && (name.empty() || voice_.Clip())) return;
    clipName_ = std::move(name);
    voice_.SetClip(clipName_.empty() ? nullptr : AudioClips::Find(clipName_));
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // The name is read before the pointer is moved away.
    clipName_ = clip ? clip->Name() : std::string();
    voice_.SetClip(std::move(clip));
}

void AudioSource::SetGroup(std::string group) {
    int index = Audio::Mixer().FindGroup(group);
    if (index < 0) {
        LogWarning("AudioSource: no mixer group \"{}\"; using FX", group);
        group = "FX";
        // Always found, since the mixer's constructor adds "FX" and groups are never removed.
        index = Audio::Mixer().FindGroup(group);
    }
    group_ = std::move(group);
    voice_.SetGroup(index);
    for (auto& shot : oneShots_) shot->SetGroup(index);
}

void AudioSource::Play() { voice_.Play(); }

void AudioSource::Stop() {
    voice_.Stop();
    oneShots_.clear();
}

void AudioSource::Pause() {
    voice_.Pause();
    for (auto& shot : oneShots_) shot->Pause();
}

void AudioSource::UnPause() {
    voice_.UnPause();
    for (auto& shot : oneShots_) shot->UnPause();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    // Finished shots go first, so that they do not count towards the limit of 8 and push out one
    // still playing.
    ReapOneShots();
    if (oneShots_.size() >= MaxOneShotsPerSource) oneShots_.erase(oneShots_.begin());
    auto shot = std::make_unique<AudioVoice>();
    shot->SetClip(std::move(clip));
    // Fixed at the start: volume 0.5 with scale 0.6 plays at 0.3, and a later `SetVolume` does not
    // change it. A negative scale gives silence.
    shot->SetVolume(Volume() * std::max(volumeScale, 0.0f));
    shot->SetPitch(Pitch());
    shot->SetGroup(voice_.Group());
    shot->Play();
    oneShots_.push_back(std::move(shot));
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    // An unknown name yields a null clip, which the other overload ignores.
    PlayOneShot(AudioClips::Find(clipName), volumeScale);
}

bool AudioSource::IsPlaying() const {
    return voice_.IsPlaying() ||
           std::any_of(oneShots_.begin(), oneShots_.end(), [](const auto& shot) { return shot->IsPlaying(); });
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnApplicationPause(bool paused) {
    if (paused && voice_.IsPlaying()) {
        Pause();
        // Remembers who paused, so that returning to the application does not resume a source the
        // game had paused itself.
        pausedByApplication_ = true;
    } else if (!paused && pausedByApplication_) {
        UnPause();
        pausedByApplication_ = false;
    }
}

void AudioSource::ReapOneShots() {
    // A paused shot is not playing either, but must stay for `UnPause` to resume it.
    std::erase_if(oneShots_, [](const auto& shot) { return !shot->IsPlaying() && !shot->IsPaused(); });
}

}  // namespace eng
