/*
 * Turns a JSON sound recipe into checked voices, and each voice into the sox command that renders
 * it. ParseRecipe and ReadVoice read through Members, which checks ranges and names and rejects
 * members nobody asked for, so the later functions can rely on the values. SoxVoiceCommand lets
 * sox generate a plain voice, but for one with pitch bends it reads an input file instead;
 * RenderBentWave computes samples for such voices, taking the pitch at each moment from
 * FrequencyAt.
 */
#include "sound_recipe.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace bake {

namespace {

using nlohmann::json;

// These names are passed to sox unchanged as synth types, so they must be spelled its way.
constexpr std::array Waves = {"sine", "square", "triangle",   "sawtooth",  "trapezium",
                              "exp",  "pluck",  "whitenoise", "pinknoise", "brownnoise"};
// The shapes RenderBentWave can draw itself. Its last branch draws a sawtooth for whatever it does
// not test for, so a new name here needs a branch there.
constexpr std::array BendableWaves = {"sine", "square", "triangle", "sawtooth"};
// Each name needs an entry in Joins in SoxVoiceCommand, where a missing one throws, and a matching
// case in FrequencyAt, which treats unknown names as exponential.
constexpr std::array Sweeps = {"linear", "exponential", "square"};
// Maps recipe names to the letters sox uses for its fade shapes.
const std::map<std::string_view, std::string_view> Curves = {
    {"linear", "t"}, {"quarter-sine", "q"}, {"half-sine", "h"}, {"logarithmic", "l"}, {"parabola", "p"}};
constexpr double MaxSeconds = 10;

bool IsNoise(std::string_view wave) { return wave.ends_with("noise"); }

template <std::size_t N>
bool OneOf(std::string_view value, const std::array<const char*, N>& names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return value == n; });
}

std::string Join(auto begin, auto end, auto name) {
    std::string text;
    for (auto it = begin; it != end; ++it) text += (text.empty() ? "" : ", ") + std::string(name(*it));
    return text;
}

/// Walks one JSON object, consuming members by name, and complains about
/// whatever is left: a misspelt member is reported, not ignored.
class Members {
public:
    // Keeps a reference to the object, so the JSON must outlive this reader. The where text is the
    // path put in front of errors, such as "voices[0].bandpass".
    Members(const json& object, std::string where) : object_(object), where_(std::move(where)) {
        if (!object.is_object()) Fail(where_, "must be an object");
    }

    [[noreturn]] static void Fail(const std::string& where, const std::string& what) {
        throw RecipeError(where.empty() ? what : where + ": " + what);
    }
    std::string Where(std::string_view key) const {
        return where_.empty() ? std::string(key) : where_ + "." + std::string(key);
    }

    // Marks the member as known even if the caller only wants to see whether it is there. Taking
    // the same one twice does no harm.
    const json* Take(std::string_view key) {
        auto it = object_.find(key);
        if (it == object_.end()) return nullptr;
        taken_.emplace_back(key);
        return &*it;
    }

    // The fallback is returned without a range check. Callers use this to pass 0 as "not given"
    // where 0 itself would be refused, as with a lowpass of 20 to 20000.
    double Number(std::string_view key, double fallback, double low, double high) {
        const json* value = Take(key);
        if (!value) return fallback;
        if (!value->is_number()) Fail(Where(key), "must be a number");
        const double number = value->get<double>();
        // Written as a negated test so that a NaN would fail it as well.
        if (!(number >= low && number <= high))
            Fail(Where(key), fmt::format("{} is outside {} to {}", number, low, high));
        return number;
    }

    double Frequency(std::string_view key, double fallback) {
        const json* value = Take(key);
        if (!value) return fallback;
        if (value->is_string()) {
            try {
                // Notes need no range check: the lowest that parses, Cb0, is about 15 Hz and the
                // highest, B#9, about 16745 Hz.
                return NoteFrequency(value->get<std::string>());
            } catch (const RecipeError& error) {
                // Rethrown so that the message also says which member held the bad note.
                Fail(Where(key), error.what());
            }
        }
        if (!value->is_number()) Fail(Where(key), "must be a frequency in Hz or a note such as \"A4\"");
        const double hz = value->get<double>();
        if (!(hz >= 1 && hz <= 20000)) Fail(Where(key), fmt::format("{} Hz is outside 1 to 20000", hz));
        return hz;
    }

    std::string Name(std::string_view key, std::string fallback, const std::function<bool(std::string_view)>& valid,
                     const std::string& choices) {
        const json* value = Take(key);
        if (!value) return fallback;
        if (!value->is_string() || !valid(value->get<std::string>()))
            Fail(Where(key), fmt::format("{} is not one of {}", value->dump(), choices));
        return value->get<std::string>();
    }

    // Call this after every Take, since a member not yet taken counts as unknown.
    void Finish() const {
        for (const auto& [key, value] : object_.items()) {
            if (std::find(taken_.begin(), taken_.end(), key) == taken_.end()) Fail(Where(key), "unknown member");
        }
    }

private:
    const json& object_;
    std::string where_;
    std::vector<std::string> taken_;
};

void ReadFilters(Members& members, SynthVoice& voice) {
    voice.lowpass = members.Number("lowpass", 0, 20, 20000);
    voice.highpass = members.Number("highpass", 0, 20, 20000);
    if (const json* band = members.Take("bandpass")) {
        Members b(*band, members.Where("bandpass"));
        voice.bandpass = b.Frequency("frequency", 0);
        // The width defaults to half the centre frequency, so a band at 1000 Hz is 500 Hz wide.
        voice.bandwidth = b.Number("width", voice.bandpass / 2, 1, 20000);
        // A written frequency is at least 1 Hz, or about 15 Hz as a note, so 0 can only mean it
        // was left out.
        if (voice.bandpass == 0) Members::Fail(members.Where("bandpass.frequency"), "is required");
        b.Finish();
    }
}

// Accepts bends only in time order and without overlap, which FrequencyAt depends on. The voice
// length must have been read already.
void ReadBends(Members& members, SynthVoice& voice) {
    const json* bends = members.Take("bend");
    if (!bends) return;
    if (!bends->is_array()) Members::Fail(members.Where("bend"), "must be a list of {at, cents, length}");
    double end = 0;
    for (std::size_t i = 0; i < bends->size(); ++i) {
        Members b((*bends)[i], fmt::format("{}[{}]", members.Where("bend"), i));
        PitchBend bend;
        bend.at = b.Number("at", 0, 0, MaxSeconds);
        bend.cents = b.Number("cents", 0, -4800, 4800);
        bend.length = b.Number("length", 0.05, 0.001, MaxSeconds);
        b.Finish();
        if (bend.at < end) Members::Fail(b.Where("at"), "overlaps the bend before it");
        // The small tolerance absorbs rounding: 0.1 + 0.2 comes out slightly above 0.3 in doubles
        // and would otherwise be refused in a voice of 0.3 seconds.
        if (bend.at + bend.length > voice.length + 1e-9)
            Members::Fail(b.Where("length"), "the bend runs past the end of the voice");
        end = bend.at + bend.length;
        voice.bends.push_back(bend);
    }
}

SynthVoice ReadVoice(const json& value, const std::string& where) {
    Members members(value, where);
    SynthVoice voice;
    voice.wave = members.Name(
        "wave", "sine", [](std::string_view w) { return OneOf(w, Waves); },
        Join(Waves.begin(), Waves.end(), [](const char* w) { return w; }));
    voice.at = members.Number("at", 0, 0, MaxSeconds);
    voice.length = members.Number("length", 0, 0.001, MaxSeconds);
    if (voice.length == 0) Members::Fail(members.Where("length"), "is required (seconds)");
    voice.pitch = members.Frequency("pitch", 440);
    voice.to = members.Frequency("to", 0);
    voice.sweep = members.Name(
        "sweep", "exponential", [](std::string_view s) { return OneOf(s, Sweeps); },
        Join(Sweeps.begin(), Sweeps.end(), [](const char* s) { return s; }));
    // The pitch has already fallen back to 440 by now, so its value cannot tell whether the recipe
    // set one. Taking the member again does.
    if (IsNoise(voice.wave) && (members.Take("pitch") || voice.to > 0))
        Members::Fail(where, fmt::format("{} has no pitch to set or sweep", voice.wave));
    voice.volumeDb = members.Number("volume", 0, -60, 0);
    // Every voice fades in over at least a millisecond, so none starts with a pop.
    voice.attack = std::max(members.Number("attack", 0, 0, MaxSeconds), 0.001);
    voice.release = members.Number("release", 0, 0, MaxSeconds);
    // The attack has already been raised to a millisecond, so a voice of 0.5 seconds has room for
    // a release of at most 0.499.
    if (voice.attack + voice.release > voice.length + 1e-9)
        Members::Fail(where, "attack and release together are longer than the voice");
    voice.curve = members.Name(
        "curve", "linear", [](std::string_view c) { return Curves.contains(c); },
        Join(Curves.begin(), Curves.end(), [](const auto& c) { return c.first; }));
    ReadFilters(members, voice);
    ReadBends(members, voice);
    if (!voice.bends.empty() && !OneOf(voice.wave, BendableWaves))
        Members::Fail(members.Where("bend"),
                      fmt::format("works on sine, square, triangle and sawtooth, not {}", voice.wave));
    // Accepted speeds start at 0.1 and the default is 10, so even an empty tremolo object turns
    // the effect on; SoxVoiceCommand tests for a speed above 0.
    if (const json* tremolo = members.Take("tremolo")) {
        Members t(*tremolo, members.Where("tremolo"));
        voice.tremoloSpeed = t.Number("speed", 10, 0.1, 100);
        voice.tremoloDepth = t.Number("depth", 50, 0, 100);
        t.Finish();
    }
    voice.overdrive = members.Number("overdrive", 0, 0, 100);
    members.Finish();
    return voice;
}

std::string Seconds(double s) { return fmt::format("{:.4f}", s); }

}  // namespace

// An explicit length wins. Otherwise the voice that ends last decides: one at 0 for 0.3 and one at
// 0.2 for 0.25 give 0.45 seconds.
double SynthRecipe::Seconds() const {
    if (length > 0) return length;
    double end = 0;
    for (const auto& voice : voices) end = std::max(end, voice.at + voice.length);
    return end;
}

double NoteFrequency(std::string_view note) {
    // Semitones from the A of the same octave. Octave numbers change at C, so C to G lie below
    // that A and only B lies above.
    static const std::map<char, int> Steps = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                              {'G', -2}, {'A', 0},  {'B', 2}};
    const std::string text(note);
    if (text.size() < 2 || !Steps.contains(static_cast<char>(std::toupper(text[0]))))
        throw RecipeError(fmt::format("\"{}\" is not a note such as A4, C#5 or Bb3", text));
    int semitones = Steps.at(static_cast<char>(std::toupper(text[0])));
    std::size_t i = 1;
    // Only the first letter may be in either case; a lower-case b in second place is a flat, so
    // "bb3" reads as Bb3.
    if (text[i] == '#')
        semitones += 1, ++i;
    else if (text[i] == 'b')
        semitones -= 1, ++i;
    // The length test comes first and stops "A#" before its missing octave digit is looked at.
    // Just one digit may follow, so octaves run from 0 to 9.
    if (i + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        throw RecipeError(fmt::format("\"{}\" is not a note such as A4, C#5 or Bb3", text));
    // C#5 gives -9 + 1 + 12 = 4 semitones above A4, or about 554.37 Hz.
    semitones += (text[i] - '4') * 12;
    return 440.0 * std::pow(2.0, semitones / 12.0);
}

SynthRecipe ParseRecipe(std::string_view text) {
    json root;
    try {
        // The last argument lets recipes contain comments; the one before it makes syntax errors
        // throw.
        root = json::parse(text, nullptr, true, true);
    } catch (const json::parse_error& error) {
        throw RecipeError(std::string("malformed JSON: ") + error.what());
    }
    // An empty path keeps top-level errors free of a prefix, so they read "gain: ..." rather than
    // ".gain: ...".
    Members members(root, "");
    SynthRecipe recipe;
    recipe.length = members.Number("length", 0, 0.01, MaxSeconds);
    recipe.gainDb = members.Number("gain", 0, -40, 0);
    const json* voices = members.Take("voices");
    if (!voices || !voices->is_array() || voices->empty()) Members::Fail("voices", "needs at least one voice");
    for (std::size_t i = 0; i < voices->size(); ++i)
        recipe.voices.push_back(ReadVoice((*voices)[i], fmt::format("voices[{}]", i)));
    members.Finish();
    return recipe;
}

bool HasBends(const SynthVoice& voice) { return !voice.bends.empty(); }

// Builds the argument list without running it. Effects apply in the order they are added: drive,
// tremolo and filters, then the fade over their result, then the trim. With bends, bentInput must
// name a file that already holds the wave, and rate goes unused.
std::vector<std::string> SoxVoiceCommand(const SynthVoice& voice, const std::string& out, int rate,
                                         const std::string& bentInput) {
    // Repeatable: noise voices come out the same at every bake.
    std::vector<std::string> args = {"sox", "-q", "-R"};
    if (HasBends(voice)) {
        args.insert(args.end(), {bentInput, "-e", "floating-point", "-b", "32", out});
    } else {
        args.insert(args.end(), {"-n", "-r", std::to_string(rate), "-c", "1", "-e", "floating-point", "-b", "32", out,
                                 "synth", Seconds(voice.length), voice.wave});
        if (!IsNoise(voice.wave)) {
            static const std::map<std::string_view, char> Joins = {
                {"linear", ':'}, {"exponential", '-'}, {"square", '+'}};
            std::string frequency = fmt::format("{:.3f}", voice.pitch);
            // The joining character selects the sweep: 880 to 220 Hz exponential becomes
            // "880.000-220.000".
            if (voice.to > 0) frequency += Joins.at(voice.sweep) + fmt::format("{:.3f}", voice.to);
            args.push_back(frequency);
        }
        // Headroom for filters and drive; the mix is levelled afterwards.
        args.insert(args.end(), {"vol", "0.5"});
    }
    if (voice.overdrive > 0) args.insert(args.end(), {"overdrive", fmt::format("{:.1f}", voice.overdrive)});
    if (voice.tremoloSpeed > 0)
        args.insert(args.end(),
                    {"tremolo", fmt::format("{:.2f}", voice.tremoloSpeed), fmt::format("{:.1f}", voice.tremoloDepth)});
    if (voice.highpass > 0) args.insert(args.end(), {"highpass", fmt::format("{:.1f}", voice.highpass)});
    if (voice.lowpass > 0) args.insert(args.end(), {"lowpass", fmt::format("{:.1f}", voice.lowpass)});
    if (voice.bandpass > 0)
        args.insert(args.end(),
                    {"bandpass", fmt::format("{:.1f}", voice.bandpass), fmt::format("{:.1f}", voice.bandwidth)});
    if (voice.attack > 0 || voice.release > 0) {
        // The fade ends exactly at the voice length. The release is passed even when it is 0,
        // because sox would otherwise reuse the attack time for the fade-out.
        args.insert(args.end(), {"fade", std::string(1, Curves.at(voice.curve)[0]), Seconds(voice.attack),
                                 Seconds(voice.length), Seconds(voice.release)});
    }
    // Filters ring on a little; keep the voice exactly as long as asked.
    args.insert(args.end(), {"trim", "0", Seconds(voice.length)});
    return args;
}

// Gives the pitch in Hz at t seconds into the voice: the sweep first, then the bends on top.
// Halfway from 880 to 220 Hz, linear gives 550, square 715 and exponential 440.
double FrequencyAt(const SynthVoice& voice, double t) {
    double hz = voice.pitch;
    if (voice.to > 0) {
        const double x = std::clamp(t / voice.length, 0.0, 1.0);
        if (voice.sweep == "linear")
            hz = voice.pitch + (voice.to - voice.pitch) * x;
        else if (voice.sweep == "square")
            hz = voice.pitch + (voice.to - voice.pitch) * x * x;
        else
            hz = voice.pitch * std::pow(voice.to / voice.pitch, x);
    }
    double cents = 0;
    for (const PitchBend& bend : voice.bends) {
        // Bends are in time order, so none after this one can have begun either.
        if (t <= bend.at) break;
        // A finished bend keeps its full amount, so later bends add to it: 200 cents followed by
        // -200 returns to the swept pitch.
        cents += bend.cents * std::min(1.0, (t - bend.at) / bend.length);
    }
    return hz * std::pow(2.0, cents / 1200.0);
}

// Draws one channel of samples by adding up phase step by step. Computing the phase as frequency
// times time would make the wave jump whenever the pitch moves.
std::vector<float> RenderBentWave(const SynthVoice& voice, int rate) {
    const auto frames = static_cast<std::size_t>(std::lround(voice.length * rate));
    std::vector<float> samples(frames);
    double phase = 0;  // in cycles, kept continuous through sweeps and bends
    for (std::size_t i = 0; i < frames; ++i) {
        // Only the fraction of a cycle matters, so p stays from 0 up to but not including 1.
        const double p = phase - std::floor(phase);
        double value = 0;
        if (voice.wave == "sine")
            value = std::sin(2 * std::numbers::pi * p);
        else if (voice.wave == "square")
            value = p < 0.5 ? 1 : -1;
        else if (voice.wave == "triangle")
            value = p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        else
            value = 2 * p - 1;
        // Half scale matches the "vol 0.5" that SoxVoiceCommand gives unbent voices, so both kinds
        // reach the overdrive at the same level.
        samples[i] = static_cast<float>(0.5 * value);
        // Advances by the share of a cycle one sample covers: 441 Hz at a rate of 44100 adds 0.01.
        phase += FrequencyAt(voice, static_cast<double>(i) / rate) / rate;
    }
    return samples;
}

}  // namespace bake
