#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/enum.h"
#include "engine/core/math.h"

namespace eng {

BRACKEN_ENUM(Alignment, int, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
             LowerCenter, LowerRight)

/// How a text is set.
struct TextSettings {
    float size = 36;
    Color color = Color::White();
    Alignment align = Alignment::MiddleCenter;
    bool wrap = true;
    /// Tags such as `<color=red>`, `<size=150%>` and `<sprite=3>` take effect; off, they show as typed.
    bool rich = true;
    float outlineWidth = 0;
    Color outlineColor = Color::Hex(0x231a3a);
};

class Texture;

/// One laid-out glyph, or an inline sprite when `sprite` is not negative.
struct TextGlyph {
    char32_t codepoint = 0;
    int sprite = -1;
    /// In the box's space: the box's bottom-left corner is the origin.
    Rect rect;
    Color color = Color::White();
    float size = 0;
    /// Set by a text engine that rasterises: the glyph's texture and place in it (y down).
    const Texture* texture = nullptr;
    Vec4 textureRect{0, 0, 1, 1};
};

/// Lays text out into glyphs and measures it. The drawing layer installs the
/// real one (fonts, rich-text tags); until then an estimate of even advances
/// keeps layouts and tests going.
class TextEngine {
public:
    virtual ~TextEngine() = default;

    /// The glyphs of `text` in a box of the given size (wrapping at its width).
    virtual void Layout(std::string_view text, const TextSettings& settings, Vec2 box,
                        std::vector<TextGlyph>& out) const = 0;
    /// The size the text takes; `wrapWidth` <= 0 means no wrapping.
    virtual Vec2 Measure(std::string_view text, const TextSettings& settings, float wrapWidth) const = 0;

    static const TextEngine& Current();
    static void Install(std::unique_ptr<TextEngine> engine);
    /// The estimate of even advances, whatever the fonts: for tests of layout.
    static std::unique_ptr<TextEngine> Estimate();
};

}  // namespace eng
