#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Texture;
class Material;
class MaterialValues;

/// The per-quad values of the sprite shader. They travel as vertex data, so
/// quads that differ only here still share one draw call.
struct QuadValues {
    /// The frame (or whole sheet) in its texture: x, y, width, height in
    /// texture coordinates, y down from the top-left.
    Vec4 sheet{0, 0, 1, 1};
    /// Cells across and down of a sheet; (1, 1) for a single frame.
    Vec2 cells{1, 1};
    float frame = 0;
    float endFrame = 0;
    /// Seconds per frame; 0 shows `frame` only.
    float frameTime = 0;
    float elapsed = 0;
    Color stateColor = Color::White();
    float stateDuration = 1;
    float stateTime = 0;
    float deformation = 0;
    float deformationAspect = 0.75f;
};

/// A rectangle that clips nothing.
inline constexpr Rect NoClip{-1e30f, -1e30f, 2e30f, 2e30f};

/// One textured quad. Corners run bottom-left, bottom-right, top-right,
/// top-left; `uv` is the place of each corner inside the frame (0 to 1, y
/// down), so a sliced piece or a glyph can show part of it.
struct Quad {
    std::array<Vec2, 4> corners{};
    std::array<Vec2, 4> uv{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};
    /// One colour per corner: a two-colour gradient is two of each.
    std::array<Color, 4> colors{Color::White(), Color::White(), Color::White(), Color::White()};
    /// The point the squash deformation scales about.
    Vec2 origin{0, 0};
    /// In the units of the list (world or layout units).
    Rect clip = NoClip;
    const Texture* texture = nullptr;
    /// Null draws with the plain sprite material.
    const Material* material = nullptr;
    /// Named values beyond the per-quad ones, set as uniforms; quads with
    /// different ones cannot share a draw call.
    const MaterialValues* uniforms = nullptr;
    QuadValues values;

    void SetColor(Color color) { colors = {color, color, color, color}; }
    /// An axis-aligned rectangle.
    void SetRect(const Rect& rect);
};

/// Sort key of a quad: sorting layer first, then order. Quads with equal
/// keys keep their submission order.
struct SortKey {
    int layer = 0;
    int order = 0;

    std::int64_t Packed() const {
        return (static_cast<std::int64_t>(layer) << 32) | static_cast<std::uint32_t>(order ^ INT32_MIN);
    }
};

/// The quads of one pass (the world, seen through the camera, or the screen
/// in layout units), gathered each frame and sorted before drawing.
class DrawList final {
public:
    void Submit(const Quad& quad, SortKey key);
    void Clear();
    /// Stable sort by key.
    void Sort();

    std::size_t Size() const { return quads_.size(); }
    const Quad& At(std::size_t index) const { return quads_[order_[index]]; }

private:
    std::vector<Quad> quads_;
    std::vector<std::int64_t> keys_;
    std::vector<std::uint32_t> order_;
    std::vector<std::pair<std::int64_t, std::uint32_t>> sorting_;
};

/// Sorting layers by name, drawn in the order they were defined. A name not
/// yet defined is added after the others.
class SortingLayers final {
public:
    static int Index(std::string_view name);
    /// Replaces the order of the layers (content does this once at start).
    static void Define(const std::vector<std::string>& names);
    static const std::vector<std::string>& Names();
};

}  // namespace eng
