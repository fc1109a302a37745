#pragma once

#include <cstdint>
#include <vector>

namespace bake {

/// How long one pass of a standard MIDI file lasts, for cutting a loop.
struct MidiTiming {
    double seconds = 0;     ///< From the start to the end of the last bar.
    std::int64_t bars = 0;  ///< Whole bars in that span.
};

/// Reads the tempo map, the time signature and the end of every track, and
/// rounds the end to the nearest whole bar: tune writers leave a few ticks
/// of slack after the last note, which would make the loop stumble.
/// Throws std::runtime_error on a malformed file.
MidiTiming ReadMidiTiming(const std::vector<std::uint8_t>& bytes);

}  // namespace bake
