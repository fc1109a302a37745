/*
 * Puts TextLayout behind the TextEngine interface: settings become a TextStyle, a layout is built
 * from it, and its quads or its size are handed back. Each call builds a new layout and keeps
 * nothing. Initialising this source installs the engine as the current one.
 */
#include "engine/ui/rendered_text.h"

#include "engine/render/text_layout.h"

namespace eng {

namespace {

TextStyle StyleOf(const TextSettings& settings, bool wrap) {
    TextStyle style;
    style.size = settings.size;
    style.richText = settings.rich;
    style.wrap = wrap;
    // Alignments are numbered row by row, three to a row. MiddleRight is 5: 5 % 3 = 2 is the right
    // column, 5 / 3 = 1 the middle row.
    int index = static_cast<int>(settings.align);
    style.align = index % 3 == 0 ? TextAlign::Left : index % 3 == 1 ? TextAlign::Center : TextAlign::Right;
    style.verticalAlign = index / 3 == 0   ? TextVerticalAlign::Top
                          : index / 3 == 1 ? TextVerticalAlign::Middle
                                           : TextVerticalAlign::Bottom;
    style.color = settings.color;
    style.outlineWidth = settings.outlineWidth;
    style.outlineColor = settings.outlineColor;
    return style;
}

class RenderedTextEngine final : public TextEngine {
public:
    void Layout(std::string_view text, const TextSettings& settings, Vec2 box,
                std::vector<TextGlyph>& out) const override {
        TextLayout layout = TextLayout::Build(text, StyleOf(settings, settings.wrap), box);
        for (const GlyphQuad& quad : layout.quads) {
            // The codepoint and sprite keep their defaults; the texture and its rectangle say what
            // to draw.
            TextGlyph glyph;
            glyph.rect = quad.rect;
            glyph.color = quad.color;
            glyph.size = layout.fontSize;
            glyph.texture = quad.texture;
            glyph.textureRect = quad.uv;
            out.push_back(glyph);
        }
    }

    Vec2 Measure(std::string_view text, const TextSettings& settings, float wrapWidth) const override {
        constexpr float Unbounded = 1e6f;
        // Wrapping follows wrapWidth here, not settings.wrap.
        return TextLayout::Build(text, StyleOf(settings, wrapWidth > 0),
                                 {wrapWidth > 0 ? wrapWidth : Unbounded, Unbounded})
            .size;
    }
};

// Install reaches a function-local static, so this works whichever source is initialised first.
const bool installed = [] {
    TextEngine::Install(MakeRenderedTextEngine());
    return true;
}();

}  // namespace

std::unique_ptr<TextEngine> MakeRenderedTextEngine() {
    (void)installed;
    return std::make_unique<RenderedTextEngine>();
}

}  // namespace eng
