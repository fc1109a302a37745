#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <atomic>
#include <map>
#include <set>

#include "engine/assets/content.h"
#include "engine/audio/audio_device.h"
#include "engine/core/json_io.h"
#include "engine/core/log.h"

namespace eng {

namespace {

std::atomic<std::uint64_t> nextSerial{1};

struct ClipRegistry {
    std::filesystem::path folder;  ///< Empty: the program's baked folder.
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::set<std::string, std::less<>> missing;
};

ClipRegistry& Registry() {
    static ClipRegistry registry;
    return registry;
}

}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      frequency_(frequency > 0 ? frequency : 44100),
      channels_(channels > 0 ? channels : 1),
      samples_(std::move(samples)),
      serial_(nextSerial++) {}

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
    samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)) * static_cast<std::size_t>(info.channels));
    return std::make_shared<AudioClip>(std::move(name), info.samplerate, info.channels, std::move(samples));
}

void AudioClips::SetFolder(std::filesystem::path folder) {
    Registry().folder = std::move(folder);
    Registry().missing.clear();
}

const std::filesystem::path& AudioClips::Folder() {
    return Registry().folder.empty() ? Content::BakedDir() : Registry().folder;
}

std::shared_ptr<const AudioClip> AudioClips::Find(std::string_view name) {
    ClipRegistry& registry = Registry();
    if (auto it = registry.clips.find(name); it != registry.clips.end()) return it->second;
    if (name.empty() || registry.missing.contains(name)) return nullptr;
    for (const char* extension : {".wav", ".ogg"}) {
        const std::filesystem::path file = Folder() / (std::string(name) + extension);
        std::error_code error;
        if (!std::filesystem::exists(file, error)) continue;
        try {
            std::shared_ptr<const AudioClip> clip = AudioClip::LoadFile(file, std::string(name));
            registry.clips.emplace(std::string(name), clip);
            return clip;
        } catch (const ContentError& failure) {
            LogError("Audio: {}", failure.what());
            registry.missing.emplace(name);
            return nullptr;
        }
    }
    LogError("Audio: no sound \"{}\" in {}", name, Folder().string());
    registry.missing.emplace(name);
    return nullptr;
}

void AudioClips::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    Registry().missing.erase(clip->Name());
    Registry().clips.insert_or_assign(clip->Name(), std::move(clip));
}

void AudioClips::Clear() {
    Registry().clips.clear();
    Registry().missing.clear();
}

}  // namespace eng
