/*
 * Decodes sound files and caches the results by name. `Find` looks through the kept clips, the
 * weakly held long ones and the known failures, then collects a decoding begun by `ReadAhead` or
 * decodes on the spot. Pool threads write only to their own `Decoding`; the registry's maps have
 * no lock, so calls to `AudioClips` belong on one thread.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <atomic>
#include <map>
#include <set>

#include "engine/assets/content.h"
#include "engine/audio/audio_device.h"
#include "engine/core/jobs.h"
#include "engine/core/json_io.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Atomic because `LoadFile` also constructs clips on pool threads.
std::atomic<std::uint64_t> nextSerial{1};

/// A clip being decoded on a pool thread; `clip` or `error` is set once
/// `job` is done. The registry alone owns it and lets it go only once the
/// job is done, so that a clip is never freed off the main thread.
struct Decoding {
    JobHandle job;
    std::shared_ptr<const AudioClip> clip;
    std::string error;

    // The job writes through a raw pointer to this object, so the members must outlive it.
    // Whatever `Wait` throws is swallowed, as a destructor must not let it out.
    ~Decoding() {
        try {
            job.Wait();
        } catch (...) {
        }
    }
};

struct ClipRegistry {
    std::filesystem::path folder;  ///< Empty: the program's baked folder.
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    /// Music: minutes of samples each, so kept only while a source holds one.
    std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>> held;
    std::map<std::string, std::unique_ptr<Decoding>, std::less<>> decoding;
    // Names whose lookup or decoding failed, so that they are logged once and not tried again
    // until `Add`, `SetFolder` or `Clear` forgets them.
    std::set<std::string, std::less<>> missing;
};

ClipRegistry& Registry() {
    static ClipRegistry registry;
    return registry;
}

}  // namespace

// Frequency and channel count fall back to 44100 and 1 when not positive, so `Frames` and `Length`
// never divide by zero.
AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      frequency_(frequency > 0 ? frequency : 44100),
      channels_(channels > 0 ? channels : 1),
      samples_(std::move(samples)),
      serial_(nextSerial++) {}

// Frees the clip's device buffer by serial; nothing happens when the clip was never uploaded.
AudioClip::~AudioClip() { AudioDevice::Instance().ForgetClip(serial_); }

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, std::string name) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (!sound) throw ContentError(file.string() + ": " + sf_strerror(nullptr));
    if (info.channels < 1 || info.channels > 2) {
        sf_close(sound);
        throw ContentError(file.string() + ": " + std::to_string(info.channels) + " channels (mono or stereo only)");
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_short(sound, samples.data(), info.frames);
    sf_close(sound);
    // `sf_readf_short` counts frames, not samples, and may return fewer than the header promised:
    // a stereo file announcing 1000 frames but giving 990 shrinks from 2000 samples to 1980.
    samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)) * static_cast<std::size_t>(info.channels));
    return std::make_shared<AudioClip>(std::move(name), info.samplerate, info.channels, std::move(samples));
}

void AudioClips::SetFolder(std::filesystem::path folder) {
    Registry().folder = std::move(folder);
    // Waits for decodings from the old folder and drops them; missing names get another chance in
    // the new one. Clips already loaded stay.
    Registry().decoding.clear();
    Registry().missing.clear();
}

const std::filesystem::path& AudioClips::Folder() {
    return Registry().folder.empty() ? Content::BakedDir() : Registry().folder;
}

namespace {

/// The file of a clip's name, or an empty path when there is none.
std::filesystem::path ClipFile(std::string_view name) {
    for (const char* extension : {".wav", ".ogg"}) {
        // The extension is appended, not replaced, so a dot in the name survives. A .wav wins over
        // an .ogg.
        std::filesystem::path file = AudioClips::Folder() / (std::string(name) + extension);
        std::error_code error;
        if (std::filesystem::exists(file, error)) return file;
    }
    return {};
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClips::Find(std::string_view name) {
    ClipRegistry& registry = Registry();
    if (auto it = registry.clips.find(name); it != registry.clips.end()) return it->second;
    if (auto it = registry.held.find(name); it != registry.held.end()) {
        if (auto clip = it->second.lock()) return clip;
        // The expired entry has to go, since the `emplace` at the end would not overwrite it.
        registry.held.erase(it);
    }
    if (name.empty() || registry.missing.contains(name)) return nullptr;
    std::shared_ptr<const AudioClip> clip;
    std::string error;
    if (auto it = registry.decoding.find(name); it != registry.decoding.end()) {
        // The local takes ownership, so the job's target stays alive after the map entry is gone.
        std::unique_ptr<Decoding> decoding = std::move(it->second);
        registry.decoding.erase(it);
        decoding->job.Wait();
        clip = std::move(decoding->clip);
        error = std::move(decoding->error);
    } else {
        const std::filesystem::path file = ClipFile(name);
        if (file.empty()) {
            LogError("Audio: no sound \"{}\" in {}", name, Folder().string());
            registry.missing.emplace(name);
            return nullptr;
        }
        try {
            clip = AudioClip::LoadFile(file, std::string(name));
        } catch (const ContentError& failure) {
            error = failure.what();
        }
    }
    if (!clip) {
        LogError("Audio: {}", error);
        registry.missing.emplace(name);
        return nullptr;
    }
    // A clip of exactly 20 seconds (882000 frames at 44100 Hz) is still kept. For a longer one the
    // registry has only a weak pointer, so the caller must hold the result.
    if (clip->Length() > KeptSeconds)
        registry.held.emplace(std::string(name), clip);
    else
        registry.clips.emplace(std::string(name), clip);
    return clip;
}

void AudioClips::ReadAhead(std::string_view name) {
    ClipRegistry& registry = Registry();
    if (auto it = registry.held.find(name); it != registry.held.end() && !it->second.expired()) return;
    if (name.empty() || registry.clips.contains(name) || registry.decoding.contains(name) ||
        registry.missing.contains(name))
        return;
    std::filesystem::path file = ClipFile(name);
    // A missing sound is reported by the `Find` that wants it.
    if (file.empty()) return;
    auto decoding = std::make_unique<Decoding>();
    // The `Decoding` keeps its heap address when its `unique_ptr` moves into the map, so the job
    // can point to it. File and name are captured by value because `name` is only a view.
    decoding->job = RunOnPool([target = decoding.get(), file = std::move(file), clipName = std::string(name)] {
        try {
            target->clip = AudioClip::LoadFile(file, clipName);
        } catch (const std::exception& failure) {
            // Left for the `Find` that collects this decoding to log on its own thread.
            target->error = failure.what();
        }
    });
    registry.decoding.emplace(std::string(name), std::move(decoding));
}

void AudioClips::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    // Forgets other records of the name, waiting for a decoding under way. The added clip is kept
    // whatever its length.
    Registry().missing.erase(clip->Name());
    Registry().decoding.erase(clip->Name());
    Registry().held.erase(clip->Name());
    Registry().clips.insert_or_assign(clip->Name(), std::move(clip));
}

void AudioClips::Clear() {
    // Decodings under way are waited for; their clips are dropped.
    Registry().decoding.clear();
    Registry().clips.clear();
    Registry().held.clear();
    Registry().missing.clear();
}

}  // namespace eng
