#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enum.h"
#include "engine/core/math.h"

namespace eng {

class Texture;

BRACKEN_ENUM(CanvasSpace, int, Screen, World)
BRACKEN_ENUM(FillMethod, int, Horizontal, Vertical, Radial360)

/// One textured quad of the interface, in the order it is drawn. Corners run
/// bottom-left, bottom-right, top-right, top-left, in the canvas's space (layout
/// units of the picture for screen canvases, world units otherwise).
struct UiQuad {
    enum class Kind { Sprite, Glyph };
    Kind kind = Kind::Sprite;
    /// Sprite name ("ui/kit/button_blue"); empty is plain white.
    std::string sprite;
    /// Glyph quads: the code point and the size of type it was laid out at.
    char32_t glyph = 0;
    float glyphSize = 0;
    float outlineWidth = 0;
    Color outlineColor = Color::Black();

    std::array<Vec2, 4> corners;
    /// Where each corner falls in the sprite, 0 to 1 with y up (fills and slices show part of it).
    std::array<Vec2, 4> uv{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    /// Glyphs laid out by the drawing layer: their texture and place in it (x, y, width, height, y down).
    const Texture* texture = nullptr;
    Vec4 textureRect{0, 0, 1, 1};
    bool greyed = false;
    std::array<Color, 4> colors;
    bool clipped = false;
    Rect clip;
    CanvasSpace space = CanvasSpace::Screen;
    /// Sort key: canvases by their order, then tree order within one.
    std::int64_t order = 0;

    Rect Bounds() const;
};

/// Everything the interface draws in one frame, back to front.
struct UiDrawList {
    std::vector<UiQuad> quads;

    void Clear() { quads.clear(); }
    /// The quads of one sprite, for tests and tools.
    std::vector<const UiQuad*> WithSprite(const std::string& sprite) const;
};

}  // namespace eng
