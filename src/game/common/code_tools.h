#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Drovenix {

/// Shorthands for the debug log and for colours written as hexadecimal text.
class CodeTools final {
public:
    CodeTools() = delete;

    static void Log(std::string_view message);
    /// The context only points an inspector at an object; the line is the same.
    static void Log(std::string_view message, const eng::Referent* context);
    /// Wraps the message in a colour tag. Cyan, yellow and green, which are
    /// hard to read on the log's background, become magenta, red and blue.
    static void Log(std::string_view message, eng::Color color);
    static void LogError(std::string_view message);

    /// "FF8000" (with `includeAlpha`, "FF8000FF"): each channel clamped to
    /// [0, 1], times 255, rounded half to even.
    static std::string RGBToHex(eng::Color color, bool includeAlpha = false);
    /// An HTML colour ("#RRGGBB", "#RRGGBBAA" or a name); transparent black
    /// when the text is none.
    static eng::Color HexToColor(std::string_view hex);
};

}  // namespace Drovenix
