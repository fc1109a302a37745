#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
/// A vector shorter than this has no direction.
inline constexpr float DirectionEpsilon = 1e-5f;
/// Times (seconds, as doubles) this close count as the same moment.
inline constexpr double TimeSlack = 1e-9;

inline Vec3 ToVec3(Vec2 v, float z = 0) { return {v.x, v.y, z}; }
inline Vec2 ToVec2(Vec3 v) { return {v.x, v.y}; }

float Length(Vec2 v);
float Distance(Vec2 a, Vec2 b);
/// The unit vector along v, or zero for a (nearly) zero vector.
Vec2 Normalized(Vec2 v);
float Dot(Vec2 a, Vec2 b);
/// Angle of v in degrees, in [0, 360).
float AngleOf(Vec2 v);
Vec2 Rotate(Vec2 v, float degrees);
Vec2 FromAngle(float degrees);
/// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);
/// Signed shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);
float Lerp(float a, float b, float t);
Vec2 Lerp(Vec2 a, Vec2 b, float t);
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDistance);
float Clamp01(float value);

/// Rounds halves to the even integer, as every rounding in the game does.
double RoundHalfEven(double value);
/// Float to integer that saturates instead of overflowing (minus infinity
/// gives the lowest value, NaN gives 0).
std::int32_t SaturateToInt(double value);
std::int64_t SaturateToInt64(double value);
int RoundToInt(double value);

/// Colour with float channels in [0, 1] (values above 1 are kept for HDR tints).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }

    /// From 0xRRGGBB.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    /// Equal within the engine's tolerance (squared distance below 1e-10).
    bool operator==(const Color& o) const;
    Vec4 ToVec4() const { return {r, g, b, a}; }
};

Color Lerp(const Color& a, const Color& b, float t);

/// Parses "#RRGGBB", "#RRGGBBAA", "#RGB" or a colour name ("red", "white", ...).
bool ParseHtmlColor(const char* text, std::size_t length, Color& out);

/// Axis-aligned rectangle; y grows upward.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 Size() const { return {width, height}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    Rect Intersect(const Rect& o) const;
};

}  // namespace eng
