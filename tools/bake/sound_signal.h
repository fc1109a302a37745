#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace bake {

/// Interleaved float samples in [-1, 1] (louder until levelled).
struct Signal {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;

    std::size_t Frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double Seconds() const { return rate ? static_cast<double>(Frames()) / rate : 0; }
};

/// Loudness figures of a signal, in dBFS (-inf for silence).
struct Loudness {
    double peakDb = 0;
    double rmsDb = 0;  ///< Over the whole signal.
    /// The loudest stretch of `window` seconds: how loud a short effect
    /// sounds, independent of its silent tail.
    double windowRmsDb = 0;
};

inline constexpr double LoudnessWindow = 0.05;

double ToDb(double linear);
double FromDb(double db);

Loudness Measure(const Signal& signal, double window = LoudnessWindow);

/// Scales the signal so its short-window RMS meets `targetRmsDb`, never
/// letting a peak pass `ceilingDb`, then applies `trimDb` on top (again
/// within the ceiling). Returns the gain applied, in dB.
double Level(Signal& signal, double targetRmsDb, double ceilingDb, double trimDb, bool useWindow);

/// Makes a loop of exactly `frames` frames: what rings on after the cut
/// (reverb, releases) is added onto the start, as it would be when the loop
/// plays again, so the seam is continuous.
void FoldTailIntoHead(Signal& signal, std::size_t frames);

/// Largest step between neighbouring samples across the loop seam compared
/// with the largest step anywhere inside the signal (1 means the seam is as
/// smooth as the music itself).
double SeamJumpRatio(const Signal& signal);

/// Reads any file libsndfile knows; throws std::runtime_error with the reason.
Signal ReadSound(const std::filesystem::path& file);

enum class SoundFormat { Wav16, WavFloat, OggVorbis };
/// Writes with clipping (not wrap-around) at full scale; throws on failure.
void WriteSound(const std::filesystem::path& file, const Signal& signal, SoundFormat format);

}  // namespace bake
