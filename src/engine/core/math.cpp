/*
 * Implements the vector, angle, rounding, colour and rectangle helpers as functions that keep no
 * state. Angles are in degrees outside and become radians only around the trigonometric calls.
 * WrapDegrees is the base of the other angle results, and RoundToInt combines the rounding and
 * saturating steps.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

namespace eng {

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

Vec2 Normalized(Vec2 v) {
    float length = Length(v);
    // Also keeps the division below away from zero.
    if (length < DirectionEpsilon) return {0, 0};
    return v / length;
}

// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 by the addition. For a tiny
// negative input such as -1e-9 the addition rounds to 360 itself, which the last check turns into
// 0 to keep the range half-open.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped = 0;
    return wrapped;
}

float AngleOf(Vec2 v) { return WrapDegrees(std::atan2(v.y, v.x) * Rad2Deg); }

// Positive angles turn from the x axis towards the y axis: (1, 0) by 90 gives about (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    float c = std::cos(degrees * Deg2Rad), s = std::sin(degrees * Deg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 FromAngle(float degrees) { return {std::cos(degrees * Deg2Rad), std::sin(degrees * Deg2Rad)}; }

// From 350 to 10 the difference -340 wraps to 20. From 10 to 350 it is 340, which becomes -20. A
// half turn stays 180.
float DeltaAngle(float from, float to) {
    float delta = WrapDegrees(to - from);
    return delta > 180.0f ? delta - 360.0f : delta;
}

// t is not clamped, so values outside 0 to 1 extrapolate.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDistance) {
    Vec2 delta = to - from;
    float distance = Length(delta);
    // Returning the target itself avoids overshoot and rounding error. The zero test matters for a
    // negative maxDistance, where the division below would otherwise be by zero.
    if (distance <= maxDistance || distance == 0) return to;
    return from + delta / distance * maxDistance;
}

// nearbyint follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double value) { return std::nearbyint(value); }

// Converting an out-of-range double to an integer is undefined, so the limits are tested first.
// The upper literal is 2^63, as the largest int64 has no exact double. Values in range are cut
// towards zero.
std::int64_t SaturateToInt64(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::int32_t SaturateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

int RoundToInt(double value) { return SaturateToInt(RoundHalfEven(value)); }

// Being within a tolerance is not transitive: reds of 0, 0.000008 and 0.000016 are equal pairwise
// in sequence, yet the first and last differ.
bool Color::operator==(const Color& o) const {
    float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names must be in lower case, because the parser lowers its input and then compares exactly. Some
// differ from the Color constants: "green" here is half as bright as Color::Green.
constexpr NamedColor namedColors[] = {
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 0.627451f, 1}},
    {"lightblue", {0.678431f, 0.847059f, 0.901961f, 1}},
    {"purple", {0.501961f, 0, 0.501961f, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", {0.752941f, 0.752941f, 0.752941f, 1}},
    {"grey", {0.501961f, 0.501961f, 0.501961f, 1}},
    {"gray", {0.501961f, 0.501961f, 0.501961f, 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, 0.647059f, 0, 1}},
    {"brown", {0.647059f, 0.164706f, 0.164706f, 1}},
    {"maroon", {0.501961f, 0, 0, 1}},
    {"green", {0, 0.501961f, 0, 1}},
    {"olive", {0.501961f, 0.501961f, 0, 1}},
    {"navy", {0, 0, 0.501961f, 1}},
    {"teal", {0, 0.501961f, 0.501961f, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Leaves out unchanged when it returns false.
bool ParseHtmlColor(const char* text, std::size_t length, Color& out) {
    std::string_view s(text, length);
    if (s.empty()) return false;
    if (s[0] == '#') {
        s.remove_prefix(1);
        // Checks all digits up front, so the helpers below never compute with -1.
        for (char c : s)
            if (HexDigit(c) < 0) return false;
        auto byte = [&](std::size_t i) { return (HexDigit(s[i]) * 16 + HexDigit(s[i + 1])) / 255.0f; };
        // Multiplying by 17 repeats the digit: 8 becomes 0x88, or 136, and f becomes 255.
        auto nibble = [&](std::size_t i) { return HexDigit(s[i]) * 17 / 255.0f; };
        switch (s.size()) {
            case 3:
                out = {nibble(0), nibble(1), nibble(2), 1};
                return true;
            case 4:
                out = {nibble(0), nibble(1), nibble(2), nibble(3)};
                return true;
            case 6:
                out = {byte(0), byte(2), byte(4), 1};
                return true;
            case 8:
                out = {byte(0), byte(2), byte(4), byte(6)};
                return true;
            default:
                return false;
        }
    }
    std::string lower(s);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& named : namedColors) {
        if (named.name == lower) {
            out = named.color;
            return true;
        }
    }
    return false;
}

Rect Rect::Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Without overlap the size is clamped to zero: spans 0 to 2 and 5 to 7 give a start of 5 and a
    // width of 0, not -3.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace eng
