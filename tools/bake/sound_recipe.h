#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

/// A mistake in a recipe, with the place in it: "voices[1].wave: ...".
class RecipeError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A glide of the pitch by `cents` that starts `at` seconds into the voice.
struct PitchBend {
    double at = 0;
    double cents = 0;
    double length = 0;
};

/// One layer of an effect: a waveform shaped by a chain of effects.
struct SynthVoice {
    std::string wave = "sine";
    double at = 0;  ///< Seconds from the start of the effect.
    double length = 0;
    double pitch = 440;  ///< Hz; unused by the noises.
    double to = 0;       ///< Hz at the end of a sweep; 0 for a steady pitch.
    std::string sweep = "exponential";
    double volumeDb = 0;
    double attack = 0;
    double release = 0;
    std::string curve = "linear";
    double lowpass = 0;
    double highpass = 0;
    double bandpass = 0;
    double bandwidth = 0;
    std::vector<PitchBend> bends;
    double tremoloSpeed = 0;
    double tremoloDepth = 0;
    double overdrive = 0;
};

/// A sound effect: voices mixed at their start times, then levelled to the
/// common loudness and trimmed by `gainDb`.
struct SynthRecipe {
    double length = 0;  ///< 0: until the last voice ends.
    double gainDb = 0;
    std::vector<SynthVoice> voices;

    double Seconds() const;
};

/// Parses the JSON text of a recipe (comments allowed). Unknown members and
/// impossible values are errors, so a typo never passes as a default.
SynthRecipe ParseRecipe(std::string_view text);

/// "A4", "C#5", "Bb3" -> Hz; throws RecipeError for anything else.
double NoteFrequency(std::string_view note);

/// Bent voices are drawn by `RenderBentWave` and only shaped by SoX: its own
/// bend effect delays and smears the first frames, which ruins short effects.
bool HasBends(const SynthVoice& voice);

/// The SoX command line that renders one voice (no mixing, no levelling)
/// into `out` as 32-bit float at `rate`. A bent voice reads its wave from
/// `bentInput` instead of synthesising it.
std::vector<std::string> SoxVoiceCommand(const SynthVoice& voice, const std::string& out, int rate,
                                         const std::string& bentInput = {});

/// The voice's pitch in Hz `t` seconds in: its sweep, then its bends.
double FrequencyAt(const SynthVoice& voice, double t);
/// The bare wave of a bent voice at half scale, phase-continuous.
std::vector<float> RenderBentWave(const SynthVoice& voice, int rate);

}  // namespace bake
