/*
 * Turns a clips file into tracks of keys, and those tracks into SVG transforms for a figure's
 * groups at a given time. Parse opens the shared moves, works out their formulas with the
 * parameters of each use, and stores plain numbers next to the clip's own keys, so posing reads
 * neither files nor formulas. For a frame, FrameTime gives the time, PoseAt combines the tracks of
 * each group into one pose, and EditsAt writes that pose as a transform about the group's pivot.
 * The figure itself enters only in that last step.
 */
#include "clips.h"

#include <nlohmann/json.hpp>

#include "json_member.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace bake {
namespace {

using Json = nlohmann::ordered_json;

using Params = std::map<std::string, double, std::less<>>;

/// Recursive descent over + - * / and parentheses.
class FormulaReader {
public:
    // Keeps references to both arguments, so they must outlive the reader. EvaluateFormula uses it
    // up within a single expression.
    FormulaReader(const std::string& text, const Params& params) : text_(text), params_(params) {}

    // Anything left after a complete sum is an error: "2 3" reads 2 and then fails on "3" instead
    // of dropping it.
    double Read() {
        double value = Sum();
        Skip();
        if (at_ != text_.size()) throw std::invalid_argument("unexpected '" + text_.substr(at_) + "'");
        return value;
    }

private:
    void Skip() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    // Skips blanks even when the character is not there, which is harmless because blanks mean
    // nothing between tokens. The position moves past `c` only on a match.
    bool Take(char c) {
        Skip();
        if (at_ < text_.size() && text_[at_] == c) return ++at_, true;
        return false;
    }
    // Lowest precedence, grouping from the left: "8-3-2" is (8-3)-2 = 3. Each operand is a whole
    // Product, so "1+2*3" gives 7.
    double Sum() {
        double value = Product();
        while (true) {
            if (Take('+'))
                value += Product();
            else if (Take('-'))
                value -= Product();
            else
                return value;
        }
    }
    double Product() {
        double value = Factor();
        while (true) {
            if (Take('*'))
                value *= Factor();
            else if (Take('/'))
                value /= Factor();
            else
                return value;
        }
    }
    // A minus sign binds to the factor right after it, so "2*-3" and "--2" are both valid.
    // Parentheses start again at Sum.
    double Factor() {
        if (Take('-')) return -Factor();
        if (Take('(')) {
            double value = Sum();
            if (!Take(')')) throw std::invalid_argument("missing ')'");
            return value;
        }
        Skip();
        std::size_t start = at_;
        if (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.')) {
            std::size_t used = 0;
            // stod finds the end of the number itself, exponent included, so "1e2*x" reads 100 and
            // goes on at '*'.
            double value = std::stod(text_.substr(at_), &used);
            at_ += used;
            return value;
        }
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) ++at_;
        std::string name = text_.substr(start, at_ - start);
        if (name.empty()) throw std::invalid_argument("expected a number or a parameter");
        auto found = params_.find(name);
        if (found == params_.end()) throw std::invalid_argument("unknown parameter '" + name + "'");
        return found->second;
    }

    const std::string& text_;
    const Params& params_;
    std::size_t at_ = 0;
};

Json ReadJson(const std::filesystem::path& file) { return ParseJson(ReadText(file), file); }

// A null value means that no ease was given, and the caller's fallback holds. Any other value has
// to be one of the two names.
Ease ReadEase(const Json& value, const std::filesystem::path& file, Ease fallback) {
    if (value.is_null()) return fallback;
    if (value == "linear") return Ease::Linear;
    if (value == "smooth") return Ease::Smooth;
    throw BakeError(file, "ease must be \"linear\" or \"smooth\", got " + value.dump());
}

// The limits count a key's values without its time, so a scale key has two or three entries in
// all. ReadTracks stores a key in an array of three, so maxValues must not exceed 2.
struct ChannelName {
    const char* name;
    Channel channel;
    std::size_t minValues, maxValues;
};
constexpr ChannelName kChannels[] = {{"translate", Channel::Translate, 2, 2},
                                     {"rotate", Channel::Rotate, 1, 1},
                                     {"scale", Channel::Scale, 1, 2},
                                     {"opacity", Channel::Opacity, 1, 1}};

/// Reads {"rotate": [[t, v]...], "ease": ..., "phase": ..., "repeat": ...}.
std::vector<Track> ReadTracks(const Json& spec, const Params& params, const std::filesystem::path& file,
                              const std::string& where, Ease ease, double phase, double repeat) {
    std::vector<Track> tracks;
    if (!spec.is_object()) throw BakeError(file, where + " must be an object of channels");
    // Settings in the object itself override those passed in, and hold for all of its channels.
    // The loop below has to skip their names, or they would be refused as unknown channels.
    ease = ReadEase(spec.value("ease", Json()), file, ease);
    phase = spec.value("phase", phase);
    repeat = spec.value("repeat", repeat);
    for (const auto& [key, keys] : spec.items()) {
        if (key == "ease" || key == "phase" || key == "repeat") continue;
        const ChannelName* channel = nullptr;
        for (const auto& known : kChannels) {
            if (key == known.name) channel = &known;
        }
        if (!channel) {
            throw BakeError(file,
                            where + " has unknown channel '" + key + "' (known: translate, rotate, scale, opacity)");
        }
        if (!keys.is_array() || keys.empty()) throw BakeError(file, where + "." + key + " must be a list of keys");
        Track track{channel->channel, ease, {}, phase, repeat};
        double last = -1;
        for (const auto& entry : keys) {
            if (!entry.is_array() || entry.size() < 1 + channel->minValues || entry.size() > 1 + channel->maxValues) {
                throw BakeError(file, where + "." + key + " key " + entry.dump() + " must be [t, " +
                                          (channel->maxValues == 2 ? "x, y]" : "value]"));
            }
            std::array<double, 3> values{};
            for (std::size_t i = 0; i < entry.size(); ++i) {
                try {
                    // A string is a formula over `params`. A clip's own keys come with no
                    // parameters, so their formulas can hold only numbers. The throw is caught
                    // just below, where the file and the key are added to the message.
                    values[i] = entry[i].is_number()   ? entry[i].get<double>()
                                : entry[i].is_string() ? EvaluateFormula(entry[i].get<std::string>(), params)
                                                       : throw std::invalid_argument("not a number");
                } catch (const std::invalid_argument& error) {
                    throw BakeError(file, where + "." + key + " key " + entry.dump() + ": " + error.what());
                }
            }
            // A single scale value applies to both axes: [0.5, 2] is stored as {0.5, 2, 2}. Left
            // at 0, the second value would flatten the group.
            if (channel->channel == Channel::Scale && entry.size() == 2) values[2] = values[1];
            // Equal times are allowed and make a jump: with keys at 0, 0.5, 0.5 and 1, the value
            // changes at once just after 0.5. Keys need not reach 0 or 1, as ValuesAt holds the
            // end values. ValuesAt relies on this order.
            if (values[0] < 0 || values[0] > 1 || values[0] < last) {
                throw BakeError(file, where + "." + key + " times must rise from 0 to 1, got " + entry.dump());
            }
            last = values[0];
            track.keys.push_back(values);
        }
        tracks.push_back(std::move(track));
    }
    return tracks;
}

/// Expands {"move": "hop", "group": "body", "height": 12} from the shared moves.
std::vector<Track> ExpandMove(const Json& use, const std::filesystem::path& file, const std::filesystem::path& moves,
                              const std::string& where, std::string& group) {
    if (!use.is_object() || !use.contains("move") || !use["move"].is_string() || !use.contains("group") ||
        !use["group"].is_string()) {
        throw BakeError(file, where + " must name a \"move\" and a \"group\"");
    }
    std::string name = use["move"];
    group = use["group"];
    auto moveFile = moves / (name + ".json");
    if (!std::filesystem::exists(moveFile)) throw BakeError(file, where + " uses unknown move '" + name + "'");
    Json move = ReadJson(moveFile);
    // Start from the move's defaults, then let the use override them. Only names the move declares
    // are accepted, so a misspelt parameter is reported with the list of those it takes.
    Params params;
    for (const auto& [key, value] : Member(move, "params").items()) {
        if (!value.is_number()) throw BakeError(moveFile, "parameter '" + key + "' needs a number as default");
        params[key] = value.get<double>();
    }
    for (const auto& [key, value] : use.items()) {
        // These names are settings of the use itself, so a move's parameter with one of them could
        // not be set from a clip.
        if (key == "move" || key == "group" || key == "phase" || key == "repeat" || key == "ease") continue;
        if (!params.contains(key)) {
            std::string known;
            for (const auto& [param, unused] : params) known += (known.empty() ? "" : ", ") + param;
            throw BakeError(file, where + " sets '" + key + "', which move '" + name +
                                      "' does not take (it takes: " + (known.empty() ? "nothing" : known) + ")");
        }
        if (!value.is_number()) throw BakeError(file, where + "." + key + " must be a number");
        params[key] = value.get<double>();
    }
    if (!move.contains("tracks")) throw BakeError(moveFile, "needs \"tracks\"");
    // The ease of the use wins over the move's, and linear is the last resort. An ease inside
    // "tracks" is erased below, because ReadTracks would let it override this choice.
    Ease ease = ReadEase(use.value("ease", move.value("ease", Json())), file, Ease::Linear);
    Json tracks = move["tracks"];
    tracks.erase("ease");
    // Errors in the tracks are reported against the move's file, where the keys are written, and
    // not against the clips file that uses it.
    return ReadTracks(tracks, params, moveFile, "tracks", ease, use.value("phase", 0.0), use.value("repeat", 1.0));
}

/// The channel's values at time u of the track, interpolated between keys.
std::array<double, 2> ValuesAt(const Track& track, double u) {
    const auto& keys = track.keys;
    if (u <= keys.front()[0]) return {keys.front()[1], keys.front()[2]};
    if (u >= keys.back()[0]) return {keys.back()[1], keys.back()[2]};
    std::size_t next = 1;
    while (keys[next][0] < u) ++next;
    // The tests above and the loop leave a[0] < u <= b[0], so `f` is the share of the way from `a`
    // to `b`.
    const auto& a = keys[next - 1];
    const auto& b = keys[next];
    double span = b[0] - a[0];
    double f = span > 0 ? (u - a[0]) / span : 1;
    // Starts and ends each span at zero speed: a quarter of the way in time, f = 0.25, becomes
    // 0.0625 * 2.5 = 0.15625.
    if (track.ease == Ease::Smooth) f = f * f * (3 - 2 * f);
    return {a[1] + (b[1] - a[1]) * f, a[2] + (b[2] - a[2]) * f};
}

// Writes a number for a transform with six significant digits. Rounding leftovers such as 1e-17,
// and the negative zero that comes from negating 0, are written as plain "0".
std::string Number(double value) {
    std::ostringstream out;
    out.precision(6);
    out << (std::abs(value) < 1e-9 ? 0.0 : value);
    return out.str();
}

}  // namespace

double EvaluateFormula(const std::string& text, const Params& params) { return FormulaReader(text, params).Read(); }

ClipSet ClipSet::Load(const std::filesystem::path& file, const std::filesystem::path& moves) {
    return Parse(ReadText(file), file, moves);
}

ClipSet ClipSet::Parse(const std::string& text, const std::filesystem::path& file, const std::filesystem::path& moves) {
    Json root = ParseJson(text, file);
    if (!root.is_object() || !root.contains("clips") || !root["clips"].is_object() || root["clips"].empty()) {
        throw BakeError(file, "needs \"clips\": an object of named clips");
    }
    ClipSet set;
    set.file = file;
    set.fps = root.value("fps", 12);
    if (set.fps <= 0 || set.fps > 120) throw BakeError(file, "fps must lie in 1..120");
    for (const auto& [group, point] : Member(root, "pivots").items()) {
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
            throw BakeError(file, "pivot of '" + group + "' must be [x, y] in figure coordinates");
        }
        set.pivots[group] = {point[0].get<double>(), point[1].get<double>()};
    }
    for (const auto& [name, spec] : root["clips"].items()) {
        std::string where = "clip '" + name + "'";
        if (!spec.is_object()) throw BakeError(file, where + " must be an object");
        Clip clip;
        clip.name = name;
        clip.frames = spec.value("frames", 8);
        clip.loop = spec.value("loop", true);
        if (clip.frames < 1 || clip.frames > 256) throw BakeError(file, where + " frames must lie in 1..256");
        // Unknown fields are refused so that a misspelt "loop" or "keys" does not pass silently.
        for (const auto& [key, unused] : spec.items()) {
            if (key != "frames" && key != "loop" && key != "moves" && key != "keys") {
                throw BakeError(file, where + " has unknown field '" + key + "' (known: frames, loop, moves, keys)");
            }
        }
        int index = 0;
        for (const auto& use : Member(spec, "moves")) {
            std::string group;
            auto tracks = ExpandMove(use, file, moves, where + " move " + std::to_string(index++), group);
            // Tracks are appended, so several moves and the clip's own keys can act on the same
            // group. PoseAt adds or multiplies them together, and none replaces another.
            auto& list = clip.groups[group];
            list.insert(list.end(), tracks.begin(), tracks.end());
        }
        for (const auto& [group, channels] : Member(spec, "keys").items()) {
            auto tracks = ReadTracks(channels, {}, file, where + " keys." + group, Ease::Linear, 0, 1);
            auto& list = clip.groups[group];
            list.insert(list.end(), tracks.begin(), tracks.end());
        }
        set.clips.push_back(std::move(clip));
    }
    return set;
}

// With 8 frames, the last one of a looping clip is at 7/8 = 0.875 and the next pass begins at 0.
// In a clip that plays once it is at 7/7 = 1, so the final pose is shown. A single frame stays at
// 0, which avoids dividing by zero.
double ClipSet::FrameTime(const Clip& clip, int frame) {
    if (clip.loop) return static_cast<double>(frame) / clip.frames;
    return clip.frames > 1 ? static_cast<double>(frame) / (clip.frames - 1) : 0;
}

// A fresh Pose changes nothing: offsets and rotation start at 0, scales and opacity at 1. Tracks
// therefore combine by adding or multiplying, and their order does not matter.
std::map<std::string, Pose, std::less<>> ClipSet::PoseAt(const Clip& clip, double time) {
    std::map<std::string, Pose, std::less<>> poses;
    for (const auto& [group, tracks] : clip.groups) {
        Pose& pose = poses[group];
        for (const auto& track : tracks) {
            double u = time * track.repeat + track.phase;
            // A loop wraps, also below zero: -0.25 becomes 0.75. Otherwise the time is clamped, so
            // at time 0.75 with repeat 2, u is 0.5 in a loop but 1 in a clip that plays once. A
            // whole-number repeat brings a loop back to its starting u at time 1.
            u = clip.loop ? u - std::floor(u) : std::clamp(u, 0.0, 1.0);
            auto [a, b] = ValuesAt(track, u);
            switch (track.channel) {
                case Channel::Translate:
                    pose.x += a;
                    pose.y += b;
                    break;
                case Channel::Rotate:
                    pose.rotation += a;
                    break;
                case Channel::Scale:
                    pose.scaleX *= a;
                    pose.scaleY *= b;
                    break;
                case Channel::Opacity:
                    pose.opacity *= a;
                    break;
            }
        }
    }
    return poses;
}

// Both ends are inclusive: clips of 8 and 4 frames give {0, 7} and {8, 11}. The frames have to be
// laid out in the order of `clips` for these indices to hold.
std::vector<std::pair<std::string, std::array<int, 2>>> ClipSet::FrameRanges() const {
    std::vector<std::pair<std::string, std::array<int, 2>>> ranges;
    int first = 0;
    for (const auto& clip : clips) {
        ranges.push_back({clip.name, {first, first + clip.frames - 1}});
        first += clip.frames;
    }
    return ranges;
}

int ClipSet::FrameCount() const {
    int count = 0;
    for (const auto& clip : clips) count += clip.frames;
    return count;
}

GroupEdits ClipSet::EditsAt(const Clip& clip, double time, const Figure& figure) const {
    GroupEdits edits;
    for (const auto& [group, pose] : PoseAt(clip, time)) {
        // Parse does not see the figure, so a wrong group name comes to light here, when the clip
        // is first posed.
        if (!figure.HasGroup(group)) {
            throw BakeError(file, "clip '" + clip.name + "' moves group '" + group + "', which " +
                                      figure.File().filename().string() + " does not have");
        }
        auto pivot = pivots.contains(group) ? pivots.find(group)->second : figure.PivotPoint();
        auto [cx, cy] = pivot;
        // SVG applies the list from right to left: the pivot goes to the origin, the group is
        // scaled and then rotated, the pivot goes back, and the pose's offset comes last. Scale
        // and rotation thus leave the pivot in place. The y offset and the angle are negated
        // because poses have y up and SVG has y down: a rotation of 30 is written as rotate(-30).
        std::string transform = "translate(" + Number(pose.x) + " " + Number(-pose.y) + ") translate(" + Number(cx) +
                                " " + Number(cy) + ") rotate(" + Number(-pose.rotation) + ") scale(" +
                                Number(pose.scaleX) + " " + Number(pose.scaleY) + ") translate(" + Number(-cx) + " " +
                                Number(-cy) + ")";
        edits[group] = GroupEdit{transform, pose.opacity, false};
    }
    return edits;
}

}  // namespace bake
