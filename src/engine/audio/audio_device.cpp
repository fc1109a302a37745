/*
 * Owns the OpenAL device and context and tracks the sources and buffers made on them. A null
 * context is what "silent" means here: the methods that touch OpenAL test it first and return
 * early. Voices get sources from `CreateSource`, clips become buffers in `BufferFor`, and a dying
 * clip takes its buffer along through `ForgetClip`. `Close` frees whatever is left, after which
 * `Open` may be called again.
 */
#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <filesystem>

#include <cstdlib>
#include <set>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace eng {

namespace {
// Leaves room under OpenAL Soft's default of 256 for streams it may need.
constexpr std::size_t MaxSources = 200;
}  // namespace

struct AudioDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Only handles listed here are ever deleted, which is how `DestroySource` recognises stale
    // ones.
    std::set<ALuint> sources;
    // Keyed by clip serial, because a new clip may get the address of a freed one and would then
    // find the wrong samples.
    std::unordered_map<std::uint64_t, ALuint> buffers;
};

AudioDevice& AudioDevice::Instance() {
    // Never destroyed: clips may outlive every other static. `Audio::Shutdown` closes it.
    static AudioDevice* device = new AudioDevice();
    return *device;
}

AudioDevice::AudioDevice() : impl_(std::make_unique<Impl>()) {}

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(bool silent) {
    // Already open: the existing device stays, even if `silent` is now asked for.
    if (!Silent()) return true;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string_view wanted = driver ? driver : "";
    if (silent || wanted == "dummy" || wanted == "disk") {
        LogInfo("Audio: sound is off ({}); the game runs silent",
                silent ? "asked for" : "SDL_AUDIODRIVER=" + std::string(wanted));
        return false;
    }
    // A machine without sound cards and without a sound server has nothing
    // to open; asking anyway fills the terminal with the sound stack's
    // complaints.
    std::error_code error;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    bool soundServer = runtime && (std::filesystem::exists(std::filesystem::path(runtime) / "pulse", error) ||
                                   std::filesystem::exists(std::filesystem::path(runtime) / "pipewire-0", error));
    // Setting `ALSOFT_DRIVERS` to anything skips this check, so a backend that needs neither a
    // sound server nor /dev/snd can still be opened.
    if (!soundServer && !std::getenv("ALSOFT_DRIVERS") && !std::filesystem::exists("/dev/snd", error)) {
        LogInfo("Audio: no sound device; the game runs silent");
        return false;
    }
    impl_->device = alcOpenDevice(nullptr);
    if (impl_->device) impl_->context = alcCreateContext(impl_->device, nullptr);
    // Any of three steps may have failed, so only what exists is undone, the context before its
    // device. Both pointers return to null, which keeps `Silent` true.
    if (!impl_->context || !alcMakeContextCurrent(impl_->context)) {
        if (impl_->context) alcDestroyContext(impl_->context);
        if (impl_->device) alcCloseDevice(impl_->device);
        impl_->context = nullptr;
        impl_->device = nullptr;
        LogInfo("Audio: no sound device; the game runs silent");
        return false;
    }
    const ALCchar* name = alcGetString(impl_->device, ALC_DEVICE_SPECIFIER);
    name_ = name ? name : "default";
    LogInfo("Audio: playing through {}", name_);
    return true;
}

void AudioDevice::Close() {
    if (Silent()) return;
    // OpenAL refuses to delete a buffer that is attached to a source, so the sources are detached
    // and deleted before the buffers.
    for (ALuint source : impl_->sources) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
    impl_->sources.clear();
    for (const auto& [serial, buffer] : impl_->buffers) alDeleteBuffers(1, &buffer);
    impl_->buffers.clear();
    // A context must not be current when it is destroyed, and a device does not close while it
    // still has contexts.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl_->context);
    alcCloseDevice(impl_->device);
    impl_->context = nullptr;
    impl_->device = nullptr;
    name_ = "none";
}

bool AudioDevice::Silent() const { return impl_->context == nullptr; }

unsigned AudioDevice::CreateSource() {
    if (Silent() || impl_->sources.size() >= MaxSources) return 0;
    // Clears any earlier error, so that the check below sees only the result of `alGenSources`.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) return 0;
    // A 2D game: every sound sits on the listener, unpanned and unattenuated.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    impl_->sources.insert(source);
    return source;
}

void AudioDevice::DestroySource(unsigned source) {
    // `erase` returns 0 for a handle that is 0, already destroyed or freed by `Close`, and the
    // call then does nothing.
    if (Silent() || !impl_->sources.erase(source)) return;
    ALuint handle = source;
    alSourceStop(handle);
    alSourcei(handle, AL_BUFFER, 0);
    alDeleteSources(1, &handle);
}

unsigned AudioDevice::BufferFor(const AudioClip& clip) {
    if (Silent()) return 0;
    if (auto it = impl_->buffers.find(clip.Serial()); it != impl_->buffers.end()) return it->second;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& samples = clip.Samples();
    // The size is in bytes and covers both channels: one second of stereo at 44100 Hz is 88200
    // samples, or 176400 bytes.
    alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip.Frequency());
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        LogError("Audio: the device refused the sound \"{}\" (OpenAL error {:#x})", clip.Name(), error);
        // Nothing is cached after a refusal, so the next call for this clip tries the upload
        // again.
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    impl_->buffers.emplace(clip.Serial(), buffer);
    return buffer;
}

void AudioDevice::ForgetClip(std::uint64_t serial) {
    if (Silent()) return;
    auto it = impl_->buffers.find(serial);
    if (it == impl_->buffers.end()) return;
    alDeleteBuffers(1, &it->second);
    impl_->buffers.erase(it);
}

}  // namespace eng
