#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class AudioClip;

/// The sound card behind the game: the default OpenAL device, its context,
/// its sources and one buffer per clip played. Without a device (none
/// present, `SDL_AUDIODRIVER=dummy`, a headless run) it stays closed and
/// every call is harmless: voices then keep time on their own, silently.
class AudioDevice final {
public:
    static AudioDevice& Instance();

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens the default device unless `silent` is asked for or the
    /// environment turns sound off; logs one line either way. True when sound
    /// will be heard.
    bool Open(bool silent = false);
    /// Frees every source and buffer; voices still playing go on silently.
    void Close();
    bool Silent() const;
    const std::string& Name() const { return name_; }

    /// A new playing slot, or 0 when silent or when the device has none left.
    unsigned CreateSource();
    void DestroySource(unsigned source);
    /// The clip's samples on the device, uploaded on first use; 0 when silent.
    unsigned BufferFor(const AudioClip& clip);
    void ForgetClip(std::uint64_t serial);

private:
    AudioDevice();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_ = "none";
};

}  // namespace eng
