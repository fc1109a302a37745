#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace eng {

class Texture;
class Material;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// How a text is set. Sizes and widths are in the units of its box
/// (layout units in the interface).
struct TextStyle {
    float size = 36;
    /// Shrink (or grow) to fit the box, between `minSize` and `maxSize`.
    bool autoSize = false;
    float minSize = 18;
    float maxSize = 72;
    /// False shows tags as plain text.
    bool richText = true;
    bool wrap = true;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    Color color = Color::White();
    float outlineWidth = 0;
    Color outlineColor = Color::Hex(0x231a3a);
    float lineSpacing = 1;
};

/// One glyph, outline or inline sprite, placed in its box (origin at the
/// box's bottom-left, y up). `uv` is its place in `texture`, y down.
struct GlyphQuad {
    Rect rect;
    Vec4 uv{0, 0, 1, 1};
    const Texture* texture = nullptr;
    Color color = Color::White();
};

/// Rich text set into a box: tags `<color=red>`, `<color="green">`,
/// `<color=#RRGGBB>`, `<size=52>`, `<size=150%>` (each closed by its
/// `</...>`, or running to the end), `<sprite=N>` (the inline sprite
/// "ui/inline/N"); words wrap at spaces within the box's width; lines align;
/// outlines lie under every fill.
class TextLayout final {
public:
    static TextLayout Build(std::string_view text, const TextStyle& style, Vec2 box);

    /// Outlines first, then fills and sprites.
    std::vector<GlyphQuad> quads;
    /// The space the text takes, in box units.
    Vec2 size{0, 0};
    /// The base size used (after shrinking to fit).
    float fontSize = 0;
    int lineCount = 0;
    /// False when even the smallest size overflows the box.
    bool fits = true;

    /// Sends the quads, the box's bottom-left at `origin` and scaled by `scale`.
    void Submit(DrawList& list, Vec2 origin, SortKey key, float scale = 1, const Rect& clip = NoClip,
                const Material* material = nullptr) const;
};

/// Number of code points in UTF-8 text (names are measured this way).
std::size_t CodePointCount(std::string_view text);

}  // namespace eng
