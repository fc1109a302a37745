#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "svg_figure.h"

namespace bake {

enum class Ease { Linear, Smooth };
enum class Channel { Translate, Rotate, Scale, Opacity };

/// Keys of one channel of one group over the clip's normalised time. Each
/// key is {t, a, b}: translate uses a and b (figure units, y up), rotate a
/// (degrees, counter-clockwise), scale a and b, opacity a.
struct Track {
    Channel channel = Channel::Translate;
    Ease ease = Ease::Linear;
    std::vector<std::array<double, 3>> keys;
    double phase = 0;   ///< Head start, as a fraction of one run through the keys.
    double repeat = 1;  ///< Times the keys run through in one clip.
};

/// A group's pose at one moment, all tracks on it combined.
struct Pose {
    double x = 0, y = 0;
    double rotation = 0;
    double scaleX = 1, scaleY = 1;
    double opacity = 1;
};

struct Clip {
    std::string name;
    int frames = 1;
    bool loop = true;
    std::map<std::string, std::vector<Track>, std::less<>> groups;
};

/// The clips of one animated figure, read from its `.clips.json`, with the
/// shared moves it names already expanded into tracks.
struct ClipSet {
    std::filesystem::path file;
    int fps = 12;
    std::map<std::string, std::array<double, 2>, std::less<>> pivots;  ///< Figure coordinates, y down.
    std::vector<Clip> clips;

    /// `moves` is the folder of shared moves. Throws BakeError naming the file.
    static ClipSet Load(const std::filesystem::path& file, const std::filesystem::path& moves);
    static ClipSet Parse(const std::string& text, const std::filesystem::path& file,
                         const std::filesystem::path& moves);

    /// Time in [0, 1] of a frame: a looping clip never shows its end, which is its start.
    static double FrameTime(const Clip& clip, int frame);
    static std::map<std::string, Pose, std::less<>> PoseAt(const Clip& clip, double time);

    /// First and last frame index of each clip, in order, when the frames of
    /// all clips follow one another.
    std::vector<std::pair<std::string, std::array<int, 2>>> FrameRanges() const;
    int FrameCount() const;

    /// The edits that put `figure`'s groups into their poses at `time`.
    GroupEdits EditsAt(const Clip& clip, double time, const Figure& figure) const;
};

/// Evaluates a designer's number: a plain number or a short formula over
/// named parameters ("1+squash", "-angle*0.5"). Throws std::invalid_argument.
double EvaluateFormula(const std::string& text, const std::map<std::string, double, std::less<>>& params);

}  // namespace bake
