/*
 * Measures, levels, loops, reads and writes interleaved float audio, with failures reported as
 * exceptions. Level relies on Measure for its figures and works in decibels until ToDb and FromDb
 * have settled one linear gain for the whole signal. FoldTailIntoHead cuts a signal to its loop
 * length, after which SeamJumpRatio can judge the join. ReadSound and WriteSound move samples
 * through libsndfile, which counts in frames, so buffer offsets are multiplied by the channel
 * count.
 */
#include "sound_signal.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace bake {

// Amplitude rather than power, hence the factor 20: 0.5 gives about -6.02 dB. Zero becomes
// -infinity, which Level tests for to recognise silence.
double ToDb(double linear) { return linear > 0 ? 20.0 * std::log10(linear) : -std::numeric_limits<double>::infinity(); }

double FromDb(double db) { return std::pow(10.0, db / 20.0); }

// Runs two passes: one over all samples for peak and overall RMS, then a sliding window whose sum
// of squares is updated frame by frame instead of being added up afresh.
Loudness Measure(const Signal& signal, double window) {
    Loudness loudness;
    double peak = 0;
    double sum = 0;
    for (float s : signal.samples) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
        sum += static_cast<double>(s) * s;
    }
    const std::size_t count = signal.samples.size();
    loudness.peakDb = ToDb(peak);
    loudness.rmsDb = ToDb(count ? std::sqrt(sum / static_cast<double>(count)) : 0);

    const std::size_t channels = static_cast<std::size_t>(std::max(signal.channels, 1));
    const std::size_t frames = signal.Frames();
    // At 44100 Hz a window of 0.05 s spans 2205 frames. The clamp makes a shorter signal its own
    // window and keeps the divisor below above zero when there are no frames.
    const std::size_t span =
        std::clamp<std::size_t>(static_cast<std::size_t>(window * signal.rate), 1, std::max<std::size_t>(frames, 1));
    double windowSum = 0;
    double loudest = 0;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        for (std::size_t c = 0; c < channels; ++c) {
            const double s = signal.samples[frame * channels + c];
            windowSum += s * s;
        }
        // Drops the frame that has just left the window, so the sum covers exactly `span` frames.
        if (frame >= span) {
            for (std::size_t c = 0; c < channels; ++c) {
                const double s = signal.samples[(frame - span) * channels + c];
                windowSum -= s * s;
            }
        }
        // Windows that are still filling are not compared.
        if (frame + 1 >= span) loudest = std::max(loudest, windowSum);
    }
    // Repeated subtraction can leave a tiny negative sum, so it is held at zero before the root.
    loudness.windowRmsDb = ToDb(std::sqrt(std::max(loudest, 0.0) / static_cast<double>(span * channels)));
    return loudness;
}

double Level(Signal& signal, double targetRmsDb, double ceilingDb, double trimDb, bool useWindow) {
    const Loudness before = Measure(signal);
    // Silence would need an infinite gain, so it is left untouched.
    if (!std::isfinite(before.peakDb)) return 0;
    const double rms = useWindow ? before.windowRmsDb : before.rmsDb;
    // The smaller gain wins: with RMS -30, peak -12, target -18, no trim and ceiling -1, the
    // target asks for 12 dB but the ceiling allows 11.
    const double gainDb = std::min(targetRmsDb + trimDb - rms, ceilingDb - before.peakDb);
    const auto gain = static_cast<float>(FromDb(gainDb));
    for (float& s : signal.samples) s *= gain;
    return gainDb;
}

void FoldTailIntoHead(Signal& signal, std::size_t frames) {
    const std::size_t channels = static_cast<std::size_t>(signal.channels);
    const std::size_t loop = frames * channels;
    // Must come before the modulo below, which would divide by zero.
    if (frames == 0) throw std::runtime_error("the loop is empty");
    // A signal shorter than the loop is padded with silence.
    if (signal.samples.size() < loop) signal.samples.resize(loop, 0.0f);
    // A tail longer than the loop wraps more than once; fold it all.
    for (std::size_t i = loop; i < signal.samples.size(); ++i) signal.samples[i % loop] += signal.samples[i];
    signal.samples.resize(loop);
}

// Steps are taken between samples of the same channel, one frame apart. A largest inner step of
// 0.1 and a seam step of 0.3 give 3.
double SeamJumpRatio(const Signal& signal) {
    const std::size_t channels = static_cast<std::size_t>(signal.channels);
    const std::size_t frames = signal.Frames();
    if (frames < 2) return 0;
    double inside = 0;
    for (std::size_t i = channels; i < signal.samples.size(); ++i)
        inside = std::max(inside, static_cast<double>(std::fabs(signal.samples[i] - signal.samples[i - channels])));
    double seam = 0;
    for (std::size_t c = 0; c < channels; ++c)
        seam = std::max(
            seam, static_cast<double>(std::fabs(signal.samples[c] - signal.samples[(frames - 1) * channels + c])));
    // With no inner step the channels are constant, so the seam has no step either and 0 is the
    // true answer.
    return inside > 0 ? seam / inside : 0;
}

Signal ReadSound(const std::filesystem::path& file) {
    // libsndfile expects a zeroed info when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (!sound) throw std::runtime_error(sf_strerror(nullptr));
    Signal signal;
    signal.rate = info.samplerate;
    signal.channels = info.channels;
    signal.samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_float(sound, signal.samples.data(), info.frames);
    sf_close(sound);
    // Keeps only the frames really decoded, which may be fewer than the header promised.
    signal.samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)) *
                          static_cast<std::size_t>(info.channels));
    return signal;
}

void WriteSound(const std::filesystem::path& file, const Signal& signal, SoundFormat format) {
    SF_INFO info{};
    info.samplerate = signal.rate;
    info.channels = signal.channels;
    info.format =
        format == SoundFormat::Wav16 ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!sound) throw std::runtime_error(sf_strerror(nullptr));
    // Has to be set before samples are written, as does the encoding quality below.
    sf_command(sound, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    if (format == SoundFormat::OggVorbis) {
        double quality = 0.6;
        sf_command(sound, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    // In blocks: the Vorbis encoder crashes when handed a couple of minutes of music in one call.
    constexpr sf_count_t Block = 4096;
    const auto frames = static_cast<sf_count_t>(signal.Frames());
    sf_count_t written = 0;
    while (written < frames) {
        const sf_count_t count = std::min(Block, frames - written);
        // The offset is in samples, the count in frames.
        const sf_count_t done = sf_writef_float(sound, signal.samples.data() + written * signal.channels, count);
        written += done;
        if (done != count) break;
    }
    // The message is copied before closing, because the handle it belongs to is gone afterwards.
    const std::string error = sf_strerror(sound);
    sf_close(sound);
    if (written != frames) throw std::runtime_error(error);
}

}  // namespace bake
