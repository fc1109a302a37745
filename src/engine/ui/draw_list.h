#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enum.h"
#include "engine/core/math.h"

namespace eng {

BRACKEN_ENUM(CanvasSpace, int, Screen, World)
BRACKEN_ENUM(FillMethod, int, Horizontal, Vertical, Radial360)

/// One textured quad of the interface, in the order it is drawn. Corners run
/// bottom-left, bottom-right, top-right, top-left, in the canvas's space (layout
/// units of the picture for screen canvases, world units otherwise).
struct DrawQuad {
    enum class Kind { Sprite, Glyph };
    Kind kind = Kind::Sprite;
    /// Sprite name ("ui/kit/button_blue"); empty is plain white.
    std::string sprite;
    /// Glyph quads: the code point and the size of type it was laid out at.
    char32_t glyph = 0;
    float glyphSize = 0;
    float outlineWidth = 0;
    Color outlineColor = Color::Black();

    Vec2 corners[4];
    /// The part of the sprite shown, in fractions of it (linear fills crop it).
    Rect uv{0, 0, 1, 1};
    /// Drawn as nine slices with the sprite's own borders.
    bool sliced = false;
    /// Radial fill: the share of a full turn shown, clockwise from the top.
    float radialFill = 1;
    bool greyed = false;
    Color colors[4];
    bool clipped = false;
    Rect clip;
    CanvasSpace space = CanvasSpace::Screen;
    /// Sort key: canvases by their order, then tree order within one.
    std::int64_t order = 0;

    Rect Bounds() const;
};

/// Everything the interface draws in one frame, back to front.
struct DrawList {
    std::vector<DrawQuad> quads;

    void Clear() { quads.clear(); }
    /// The quads of one sprite, for tests and tools.
    std::vector<const DrawQuad*> WithSprite(const std::string& sprite) const;
};

}  // namespace eng
