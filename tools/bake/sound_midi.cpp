/*
 * Works out how long a MIDI file plays, in seconds and whole bars, without keeping its notes.
 * ReadMidiTiming checks the header and passes the track chunks to ReadTrack, which steps over the
 * events and records tempo changes, a bar length and the latest tick in one shared TrackFacts.
 * TicksToSeconds runs only after the last track, because a tempo change found in one track applies
 * to the others too.
 */
#include "sound_midi.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

namespace bake {

namespace {

// A bounds-checked cursor over borrowed bytes, which must outlive it. pos_ never passes size_, so
// the subtraction in Skip cannot wrap.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool AtEnd() const { return pos_ >= size_; }
    std::uint8_t Byte() {
        if (pos_ >= size_) throw std::runtime_error("the MIDI data ends early");
        return data_[pos_++];
    }
    std::uint8_t Peek() const {
        if (pos_ >= size_) throw std::runtime_error("the MIDI data ends early");
        return data_[pos_];
    }
    std::uint32_t BigEndian(int bytes) {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value = (value << 8) | Byte();
        return value;
    }
    // Seven bits come from each byte, and a set high bit means more follow: 0x83 0x60 gives (3 <<
    // 7) | 96 = 480.
    std::uint32_t VarLen() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t b = Byte();
            value = (value << 7) | (b & 0x7fu);
            if (!(b & 0x80u)) return value;
        }
        throw std::runtime_error("a MIDI length runs past four bytes");
    }
    void Skip(std::size_t count) {
        if (count > size_ - pos_) throw std::runtime_error("a MIDI event runs past its chunk");
        pos_ += count;
    }
    std::size_t Position() const { return pos_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

struct TrackFacts {
    std::int64_t endTick = 0;
    std::map<std::int64_t, std::uint32_t> tempos;  ///< Tick -> microseconds per quarter note.
    std::int64_t barTicks = 0;                     ///< 0 until a time signature is seen.
};

void ReadTrack(Reader track, int ticksPerQuarter, TrackFacts& facts) {
    std::int64_t tick = 0;
    std::uint8_t status = 0;
    while (!track.AtEnd()) {
        tick += track.VarLen();
        // A byte below 0x80 here is already event data, so the previous status stays in force and
        // the byte is left unread.
        if (track.Peek() & 0x80u) status = track.Byte();
        if (status == 0) throw std::runtime_error("a MIDI event has no status");
        if (status == 0xff) {
            const std::uint8_t type = track.Byte();
            const std::uint32_t length = track.VarLen();
            const std::size_t start = track.Position();
            if (type == 0x51 && length == 3)
                facts.tempos[tick] = track.BigEndian(3);
            else if (type == 0x58 && length >= 2 && facts.barTicks == 0) {
                const int numerator = track.Byte();
                const int denominatorPower = track.Byte();
                // The denominator is stored as a power of two: 6/8 at 480 ticks per quarter gives
                // 6 * 480 * 4 >> 3 = 1440 ticks.
                facts.barTicks = static_cast<std::int64_t>(numerator) * ticksPerQuarter * 4 >> denominatorPower;
            }
            // Steps over whatever the branches above left unread, so the next delta time is read
            // from the right place.
            track.Skip(length - (track.Position() - start));
            if (type == 0x2f) break;
        } else if (status == 0xf0 || status == 0xf7) {
            track.Skip(track.VarLen());
        } else {
            const std::uint8_t kind = status & 0xf0u;
            track.Skip(kind == 0xc0 || kind == 0xd0 ? 1 : 2);
        }
        facts.endTick = std::max(facts.endTick, tick);
    }
    // The end-of-track event breaks out before the update above, so its delta time is counted
    // here.
    facts.endTick = std::max(facts.endTick, tick);
}

// Sums the stretches between tempo changes. At 480 ticks per quarter, 960 ticks with a change to
// 250000 at tick 480 take 0.5 + 0.25 = 0.75 seconds.
double TicksToSeconds(std::int64_t ticks, int ticksPerQuarter, const std::map<std::int64_t, std::uint32_t>& tempos) {
    double seconds = 0;
    std::int64_t at = 0;
    std::uint32_t tempo = 500000;  // 120 beats a minute until told otherwise.
    for (const auto& [change, microseconds] : tempos) {
        if (change >= ticks) break;
        seconds += static_cast<double>(change - at) * tempo / (1e6 * ticksPerQuarter);
        at = change;
        tempo = microseconds;
    }
    return seconds + static_cast<double>(ticks - at) * tempo / (1e6 * ticksPerQuarter);
}

}  // namespace

MidiTiming ReadMidiTiming(const std::vector<std::uint8_t>& bytes) {
    Reader file(bytes.data(), bytes.size());
    if (bytes.size() < 14 || file.BigEndian(4) != 0x4d546864u) throw std::runtime_error("not a MIDI file");
    const std::uint32_t headerLength = file.BigEndian(4);
    file.BigEndian(2);  // format
    const std::uint32_t trackCount = file.BigEndian(2);
    const std::uint32_t division = file.BigEndian(2);
    if (division & 0x8000u) throw std::runtime_error("MIDI files timed in frames are not supported");
    const int ticksPerQuarter = static_cast<int>(division);
    if (ticksPerQuarter == 0) throw std::runtime_error("the MIDI file has no time division");
    file.Skip(headerLength - 6);

    TrackFacts facts;
    for (std::uint32_t t = 0; t < trackCount && !file.AtEnd(); ++t) {
        const std::uint32_t id = file.BigEndian(4);
        const std::uint32_t length = file.BigEndian(4);
        const std::size_t start = file.Position();
        file.Skip(length);
        if (id == 0x4d54726bu) ReadTrack(Reader(bytes.data() + start, length), ticksPerQuarter, facts);
    }
    if (facts.barTicks <= 0) facts.barTicks = 4LL * ticksPerQuarter;
    // An end at tick 3850 with bars of 1920 ticks rounds to 2 bars; an empty tune still counts as
    // one.
    const auto bars =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::llround(static_cast<double>(facts.endTick) /
                                                                         static_cast<double>(facts.barTicks))));
    return {TicksToSeconds(bars * facts.barTicks, ticksPerQuarter, facts.tempos), bars};
}

}  // namespace bake
