// The sound baker: renders effect recipes with SoX and tunes with abc2midi
// and FluidSynth, levels them all to one loudness, and cuts tunes into
// seamless loops.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "baker.h"
#include "sound_midi.h"
#include "sound_process.h"
#include "sound_recipe.h"
#include "sound_signal.h"

namespace bake {

namespace {

namespace fs = std::filesystem;

// Voices, mix and FluidSynth share this rate, so that times turn into sample positions the same
// way for all.
constexpr int SampleRate = 44100;
// Effects are levelled on their loudest 50 ms, music on the whole loop, a
// few dB under the effects so that hits and pickups read over it.
constexpr double EffectRmsDb = -16;
constexpr double MusicRmsDb = -22;
constexpr double CeilingDb = -1;
// Part of every stamp: change it when rendering changes, to redo everything.
constexpr std::string_view RenderVersion = "sound-7";
constexpr std::string_view DefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

/// A failure that concerns one source file; reported as "FILE: message".
class BakeError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Like the other errors here, this one leaves out the file name, because BakeOne prints the
// source's path in front.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BakeError("cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Hashes the version, a newline and the source text byte by byte into 16 hex digits. The cast
// keeps bytes above 127 from being sign-extended into the upper bits, and the multiplication
// simply wraps, as unsigned arithmetic does.
std::string Stamp(const std::string& source) {
    std::uint64_t hash = 1469598103934665603ull;
    for (char c : std::string(RenderVersion) + '\n' + source)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return fmt::format("{:016x}\n", hash);
}

// Appends rather than replaces, so hit.wav gets hit.wav.stamp, and RemoveOrphans finds the output
// again by dropping the last extension.
fs::path StampFile(const fs::path& output) { return fs::path(output).concat(".stamp"); }

// Needs both the output and a matching stamp. A missing stamp file reads as empty text, which
// cannot equal the 17 characters Stamp returns.
bool UpToDate(const fs::path& output, const std::string& stamp) {
    std::error_code error;
    if (!fs::exists(output, error)) return false;
    std::ifstream in(StampFile(output));
    std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == stamp;
}

void WriteStamp(const fs::path& output, const std::string& stamp) {
    std::ofstream out(StampFile(output), std::ios::binary | std::ios::trunc);
    out << stamp;
}

/// A scratch folder for one source's intermediate files, removed afterwards.
class Scratch final {
public:
    // Clears whatever an interrupted run left, so that an old file cannot pass for a tool's fresh
    // output.
    Scratch(const fs::path& out, const std::string& name) : dir_(out / ".sound-work" / name) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // Uses the non-throwing form, since an exception leaving a destructor ends the program.
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    fs::path File(const std::string& name) const { return dir_ / name; }

private:
    fs::path dir_;
};

// Runs a tool that must succeed and tells three failures apart: not installed, not started, and a
// bad exit, for which the last line of output serves as the reason. The purpose completes the
// phrase "needed ...".
void Run(const std::vector<std::string>& command, const char* purpose) {
    if (!ProgramExists(command[0]))
        throw BakeError(fmt::format("{} is not installed (needed {})", command[0], purpose));
    const ProcessResult result = RunProgram(command);
    if (!result.started) throw BakeError(fmt::format("{} could not be started: {}", command[0], result.output));
    if (!result.Succeeded())
        throw BakeError(fmt::format("{} failed (exit {}): {}", command[0], result.exitCode, LastLine(result.output)));
}

/// Writes beside the target and renames, so a failed bake never leaves half a file.
void Publish(const fs::path& output, const Signal& signal, SoundFormat format) {
    fs::create_directories(output.parent_path());
    const fs::path partial = fs::path(output).concat(".partial");
    try {
        WriteSound(partial, signal, format);
    } catch (const std::runtime_error& error) {
        fs::remove(partial);
        throw BakeError(fmt::format("cannot write {}: {}", output.string(), error.what()));
    }
    // The partial sits in the output's own folder, so the rename stays on one file system and
    // replaces an old file in one step.
    fs::rename(partial, output);
}

std::string Figures(const Signal& signal) {
    const Loudness l = Measure(signal);
    return fmt::format("{:.2f} s, peak {:.1f} dB, rms {:.1f} dB, loudest 50 ms {:.1f} dB", signal.Seconds(), l.peakDb,
                       l.rmsDb, l.windowRmsDb);
}

// Adds the voices one after another into a buffer as long as the recipe, then levels the sum.
// Levelling waits for the full mix because overlapping voices change its loudness.
Signal RenderEffect(const SynthRecipe& recipe, const Scratch& scratch) {
    Signal mix;
    mix.rate = SampleRate;
    mix.samples.assign(static_cast<std::size_t>(std::lround(recipe.Seconds() * SampleRate)), 0.0f);
    for (std::size_t i = 0; i < recipe.voices.size(); ++i) {
        const SynthVoice& voice = recipe.voices[i];
        const fs::path file = scratch.File(fmt::format("voice{}.wav", i));
        const fs::path bent = scratch.File(fmt::format("bent{}.wav", i));
        // A voice with bends needs its wave written before SoX runs. The path goes into the
        // command either way, though the file exists just for such voices.
        if (HasBends(voice)) {
            Signal wave;
            wave.rate = SampleRate;
            wave.samples = RenderBentWave(voice, SampleRate);
            WriteSound(bent, wave, SoundFormat::WavFloat);
        }
        Run(SoxVoiceCommand(voice, file.string(), SampleRate, bent.string()), "to render effects");
        Signal rendered;
        try {
            rendered = ReadSound(file);
        } catch (const std::runtime_error& error) {
            throw BakeError(fmt::format("voices[{}]: SoX wrote no readable sound ({})", i, error.what()));
        }
        const auto gain = static_cast<float>(FromDb(voice.volumeDb));
        // A voice at 0.25 s starts at sample 11025. Whatever would run past the recipe's end is
        // dropped by the second loop condition.
        const auto offset = static_cast<std::size_t>(std::lround(voice.at * SampleRate));
        for (std::size_t s = 0; s < rendered.samples.size() && offset + s < mix.samples.size(); ++s)
            mix.samples[offset + s] += gain * rendered.samples[s];
    }
    if (!std::isfinite(Measure(mix).peakDb)) throw BakeError("the effect is silent");
    Level(mix, EffectRmsDb, CeilingDb, recipe.gainDb, true);
    return mix;
}

/// abc2midi exits 0 on most mistakes, so its messages are read instead. A
/// bar of the wrong length is a mistake here too: every voice must fill
/// whole bars, or the voices drift apart and the loop stumbles.
std::optional<std::string> TuneFault(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Error") || line.find("time units while the time signature") != std::string::npos ||
            line.find("quarter notes long not") != std::string::npos)
            return line;
    }
    return std::nullopt;
}

// Takes the loop length from the MIDI timing rather than from the rendered audio, which may also
// hold the ringing after the last note.
Signal RenderTune(const fs::path& source, const Scratch& scratch) {
    const char* font = std::getenv("BRACKEN_SOUNDFONT");
    // A variable that is set but empty counts as unset.
    const fs::path soundFont = font && *font ? fs::path(font) : fs::path(DefaultSoundFont);
    if (!fs::exists(soundFont))
        throw BakeError(fmt::format("the sound font {} is missing (package timgm6mb-soundfont)", soundFont.string()));

    const fs::path midi = scratch.File("tune.mid");
    if (!ProgramExists("abc2midi")) throw BakeError("abc2midi is not installed (needed to render music)");
    // Called without Run because the messages matter even on exit 0. The checks go from exit code
    // to messages to the file itself, so a missing file is reported only when abc2midi gave no
    // clearer reason.
    const ProcessResult abc = RunProgram({"abc2midi", source.string(), "-o", midi.string()});
    if (!abc.Succeeded()) throw BakeError("abc2midi failed: " + LastLine(abc.output));
    if (const auto fault = TuneFault(abc.output)) throw BakeError("abc2midi: " + *fault);
    if (!fs::exists(midi)) throw BakeError("abc2midi wrote no MIDI file: " + LastLine(abc.output));
    const std::string midiBytes = ReadFile(midi);
    MidiTiming timing;
    try {
        timing = ReadMidiTiming(std::vector<std::uint8_t>(midiBytes.begin(), midiBytes.end()));
    } catch (const std::runtime_error& error) {
        throw BakeError(fmt::format("abc2midi wrote a MIDI file that cannot be read: {}", error.what()));
    }

    const fs::path rendered = scratch.File("tune.wav");
    Run({"fluidsynth", "-n", "-i", "-q", "-F", rendered.string(), "-r", std::to_string(SampleRate), "-T", "wav", "-O",
         "float", "-g", "0.5", soundFont.string(), midi.string()},
        "to render music");
    Signal tune;
    try {
        tune = ReadSound(rendered);
    } catch (const std::runtime_error& error) {
        throw BakeError(fmt::format("FluidSynth wrote no readable sound ({})", error.what()));
    }
    const auto loopFrames = static_cast<std::size_t>(std::lround(timing.seconds * tune.rate));
    // Up to a second of shortfall is let through: for a 32 s loop, 31.5 s passes and 30.9 s does
    // not. Adding on the left avoids an unsigned subtraction that could wrap.
    if (tune.Frames() + tune.rate < loopFrames) throw BakeError("FluidSynth stopped before the end of the tune");
    // The renderer stops while the reverb may still ring: ease out its last
    // 50 ms so that folding it onto the head adds no edge.
    const std::size_t channels = static_cast<std::size_t>(tune.channels);
    const std::size_t fade = std::min<std::size_t>(tune.Frames(), static_cast<std::size_t>(tune.rate / 20));
    for (std::size_t f = 0; f < fade; ++f) {
        const float g = static_cast<float>(f) / static_cast<float>(fade);
        // Samples are interleaved, so frame n starts at n * channels, and all channels of a frame
        // get the same factor. At 44100 Hz fade is 2205 frames, and the factor falls from 1 at f =
        // 0 to 1 / 2205 at the last one.
        for (std::size_t c = 0; c < channels; ++c) tune.samples[(tune.Frames() - fade + f) * channels + c] *= 1.0f - g;
    }
    // Comes after the fade, which has to act on the tail while it is still at the end, and before
    // Level, since folding changes the loudness.
    FoldTailIntoHead(tune, loopFrames);
    if (!std::isfinite(Measure(tune).peakDb)) throw BakeError("the tune is silent");
    Level(tune, MusicRmsDb, CeilingDb, 0, false);
    return tune;
}

struct Job {
    fs::path source;
    fs::path output;  ///< Under OUT.
    bool music = false;
};

// Collects sources from the content folder and the piece folders, which all write under the same
// OUT/audio. The final sort gives a steady order of work and messages, as directory order is
// unspecified.
std::vector<Job> FindJobs(const Options& options) {
    std::vector<Job> jobs;
    std::vector<fs::path> roots = {options.content};
    for (auto& piece : PieceRoots(options.content)) roots.push_back(std::move(piece));
    const auto scan = [&](const fs::path& root, const char* folder, std::string_view suffix, const char* extension,
                          bool music) {
        const fs::path dir = root / "audio" / folder;
        std::error_code error;
        if (!fs::is_directory(dir, error)) return;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || !name.ends_with(suffix)) continue;
            const fs::path relative = fs::relative(entry.path(), dir);
            // For example, content/audio/sfx/ui/click.sfx.json loses its 9-character suffix and
            // becomes OUT/audio/sfx/ui/click.wav.
            fs::path output = options.out / "audio" / folder / relative.parent_path() /
                              (name.substr(0, name.size() - suffix.size()) + extension);
            jobs.push_back({entry.path(), std::move(output), music});
        }
    };
    for (const auto& root : roots) {
        scan(root, "sfx", ".sfx.json", ".wav", false);
        scan(root, "music", ".abc", ".ogg", true);
    }
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.source < b.source; });
    return jobs;
}

// Bakes one source unless its stamp shows it is up to date. A failure is printed and returned as
// false, so that the caller can go on with the others. The rendered count goes up for files really
// made, not for skipped ones.
bool BakeOne(const Job& job, const Options& options, int& rendered) {
    try {
        const std::string text = ReadFile(job.source);
        const std::string stamp = Stamp(text);
        if (!options.force && UpToDate(job.output, stamp)) return true;
        // Sources with the same stem in different subfolders share this name. That works because
        // jobs run one at a time and Scratch empties the folder first.
        const Scratch scratch(options.out, job.output.stem().string() + (job.music ? ".music" : ".sfx"));
        Signal signal;
        if (job.music) {
            signal = RenderTune(job.source, scratch);
        } else {
            SynthRecipe recipe;
            try {
                recipe = ParseRecipe(text);
            } catch (const RecipeError& error) {
                throw BakeError(error.what());
            }
            signal = RenderEffect(recipe, scratch);
        }
        Publish(job.output, signal, job.music ? SoundFormat::OggVorbis : SoundFormat::Wav16);
        // Written once the output is in place, since a stamp ahead of it would make an interrupted
        // bake look up to date.
        WriteStamp(job.output, stamp);
        ++rendered;
        if (options.verbose)
            std::fprintf(stdout, "sound: %s (%s)\n", fs::relative(job.output, options.out).c_str(),
                         Figures(signal).c_str());
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", job.source.c_str(), error.what());
        std::error_code ignored;
        // A forced bake can fail while the old stamp still matches; removing it makes the next run
        // try again. An earlier output stays in place.
        fs::remove(StampFile(job.output), ignored);
        return false;
    }
}

/// Removes what earlier bakes made from sources that are gone, so that a
/// deleted sound cannot linger in the game. Only stamped files are ours.
void RemoveOrphans(const Options& options, const std::vector<Job>& jobs) {
    const fs::path audio = options.out / "audio";
    std::error_code error;
    if (!fs::is_directory(audio, error)) return;
    std::vector<fs::path> orphans;
    for (const auto& entry : fs::recursive_directory_iterator(audio)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".stamp") continue;
        // Turns hit.wav.stamp into hit.wav. A job that failed this time still counts as wanted, so
        // its earlier output is kept.
        const fs::path output = fs::path(entry.path()).replace_extension();
        const bool wanted = std::any_of(jobs.begin(), jobs.end(), [&](const Job& job) { return job.output == output; });
        if (!wanted) orphans.push_back(output);
    }
    // Removal waits until the walk is over, so that the iterator does not run over folders that
    // change under it.
    for (const fs::path& output : orphans) {
        fs::remove(output, error);
        fs::remove(StampFile(output), error);
        if (options.verbose) std::fprintf(stdout, "sound: removed %s\n", fs::relative(output, options.out).c_str());
    }
}

int BakeSounds(const Options& options) {
    int failures = 0;
    int rendered = 0;
    const std::vector<Job> jobs = FindJobs(options);
    for (const Job& job : jobs) failures += BakeOne(job, options, rendered) ? 0 : 1;
    RemoveOrphans(options, jobs);
    std::error_code ignored;
    // fs::remove deletes a folder only when it is empty, so the work folder goes once the Scratch
    // folders in it are gone. An error here does not count as a failure.
    fs::remove(options.out / ".sound-work", ignored);
    if (rendered) std::fprintf(stdout, "sound: %d file(s) rendered\n", rendered);
    return failures;
}

// Returns 2 when called with no files and 1 when a file could not be read, after going through the
// rest.
int MeasureSounds(const std::vector<std::string>& files, const Options&) {
    if (files.empty()) {
        std::fprintf(stderr, "usage: bake measure FILE...\n");
        return 2;
    }
    int failures = 0;
    for (const auto& file : files) {
        try {
            const Signal signal = ReadSound(file);
            std::fprintf(stdout, "%s: %s, %d channel(s), %d Hz, loop seam %.2f\n", file.c_str(),
                         Figures(signal).c_str(), signal.channels, signal.rate, SeamJumpRatio(signal));
        } catch (const std::runtime_error& error) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error.what());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}

// These initialisers run before main looks at the lists. The name "sound" is what --only is
// compared with.
const bool registered = Register("sound", BakeSounds);
const bool measureRegistered = RegisterVerb("measure", "FILE... (length, peak and loudness of sounds)", MeasureSounds);

}  // namespace

}  // namespace bake
