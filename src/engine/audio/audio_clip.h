#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// A decoded sound: 16-bit samples, interleaved when there is more than one
/// channel. Clips are shared: voices hold them while they play.
class AudioClip final {
public:
    AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Decodes any file libsndfile reads (WAV, Ogg Vorbis, FLAC); throws
    /// `ContentError` naming the file when it cannot.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file, std::string name);

    const std::string& Name() const { return name_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    std::size_t Frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    /// Seconds at pitch 1.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(frequency_); }
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    /// Unique for the life of the process, unlike the address.
    std::uint64_t Serial() const { return serial_; }

private:
    std::string name_;
    int frequency_;
    int channels_;
    std::vector<std::int16_t> samples_;
    std::uint64_t serial_;
};

/// The baked clips by content name ("audio/sfx/click"), loaded on first use
/// from the baked folder (a .wav or .ogg of that name) and kept. A clip longer
/// than `KeptSeconds` (a music loop, some 25 MB) is kept only while something
/// holds it, so the loops of scenes left behind give their memory back.
class AudioClips final {
public:
    static constexpr float KeptSeconds = 20;

    /// Looks here instead of the program's baked folder; empty goes back to it.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& Folder();

    /// The clip, or null when there is no such sound (logged once per name).
    /// A clip still being read ahead is waited for.
    static std::shared_ptr<const AudioClip> Find(std::string_view name);
    /// Starts decoding the clip on a pool thread, so that the `Find` of a
    /// scene about to be built (the menu's music) does not decode it there.
    /// Nothing for a clip already in or under way, or one that is missing.
    static void ReadAhead(std::string_view name);
    /// Adds a clip made in code under its name, replacing any of that name.
    static void Add(std::shared_ptr<const AudioClip> clip);
    static void Clear();
};

}  // namespace eng
