#pragma once

#include <cstddef>
#include <memory>

namespace eng {

class AudioClip;
class AudioMixer;
class AudioVoice;

/// The game's sound as a whole: the device, the mixer, and the voices that
/// the engine pumps once per step (after destruction, through the runtime's
/// hook), so that finished sounds are noticed and mixer changes heard.
class Audio final {
public:
    /// Opens the sound device, or decides to run silent; one line in the log.
    static void Start(bool silent = false);
    /// Stops every sound, frees the device and the loaded clips.
    static void Shutdown();
    static bool Silent();

    /// Pumps every voice; the runtime calls it each step with the step's
    /// length. Silent voices keep time by these seconds.
    static void Update(double seconds);

    static AudioMixer& Mixer();

    /// Plays a clip once, on its own voice that is reaped when it ends. When
    /// too many are under way the oldest gives way.
    static void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume = 1, int group = 1, float pitch = 1);
    static std::size_t OneShotCount();
    static std::size_t VoiceCount();

private:
    friend class AudioVoice;
    static void Register(AudioVoice& voice);
    static void Unregister(AudioVoice& voice);
};

}  // namespace eng
