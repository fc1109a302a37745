/*
 * Turns a string into quads: ShownSize chooses the type size, the current text engine lays the
 * glyphs out in the element's box, and Draw moves each one into the object's space. Measuring and
 * drawing both take their style from Settings, so they differ only in the size passed in. The
 * engine is looked up on each call, so a newly installed one is used from the next call on.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/scene/scene_object.h"

namespace eng {

static const auto registered = RegisterClass<Text>("Text");

void Text::Describe(Schema<Text>& schema) {
    schema.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("shrinkToFit", &Text::shrinkToFit)
        .Field("minSize", &Text::minSize)
        .Field("maxSize", &Text::maxSize)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("outlineColor", &Text::outlineColor)
        .Field("richText", &Text::richText)
        .Method("SetText", &Text::SetText);
}

TextSettings Text::Settings(float size) const {
    TextSettings settings;
    settings.size = size;
    settings.color = color;
    settings.align = alignment;
    settings.wrap = wrap;
    settings.rich = richText;
    settings.outlineWidth = outlineWidth;
    settings.outlineColor = outlineColor;
    return settings;
}

float Text::ShownSize() const {
    if (!shrinkToFit) return fontSize;
    Vec2 box = Rect().Size();
    const TextEngine& engine = TextEngine::Current();
    auto fits = [&](float size) {
        // A width of 0 tells the engine not to wrap, so an unwrapped text has to fit on its own
        // lines.
        Vec2 needed = engine.Measure(text, Settings(size), wrap ? box.x : 0);
        // The small margin lets a text that fills the box exactly pass despite float rounding.
        return needed.x <= box.x + 0.01f && needed.y <= box.y + 0.01f;
    };
    if (fits(maxSize)) return maxSize;
    // Whole sizes keep the type crisp; the search ends at the smallest allowed size.
    float low = std::ceil(minSize), high = std::floor(maxSize);
    // Halves the range on the assumption that a text which fits at one size fits at smaller ones.
    // From 30 to 72 the first try is 51; if it fits the next is 61, otherwise 40. Once the bounds
    // are neighbours, middle equals low and the loop stops.
    while (high - low > 0.5f) {
        float middle = std::floor((low + high) / 2);
        if (middle <= low) break;
        if (fits(middle))
            low = middle;
        else
            high = middle;
    }
    // The upper bound may still be untried: with a maxSize of 40.5, 40 has not been measured. If
    // nothing fits, the lower bound is returned and the text overflows.
    return fits(high) ? high : low;
}

void Text::Draw(DrawContext& context) const {
    if (text.empty()) return;
    eng::Rect box = Rect().LocalRect();
    std::vector<TextGlyph> glyphs;
    TextEngine::Current().Layout(text, Settings(ShownSize()), box.Size(), glyphs);
    for (const TextGlyph& glyph : glyphs) {
        // Glyphs count from the box's bottom-left corner, the object's space from the pivot. In a
        // box 100 wide with a centred pivot, a glyph at 10 lands at -40.
        eng::Rect local{box.x + glyph.rect.x, box.y + glyph.rect.y, glyph.rect.width, glyph.rect.height};
        Color tint = glyph.color.WithAlpha(glyph.color.a * context.alpha);
        UiQuad quad = QuadOf(local, tint);
        quad.kind = UiQuad::Kind::Glyph;
        quad.glyph = glyph.codepoint;
        quad.glyphSize = glyph.size;
        quad.texture = glyph.texture;
        quad.textureRect = glyph.textureRect;
        // Inline sprite 3 is drawn as the sprite "ui/inline/3".
        if (glyph.sprite >= 0) {
            quad.kind = UiQuad::Kind::Sprite;
            quad.sprite = "ui/inline/" + std::to_string(glyph.sprite);
        }
        quad.outlineWidth = outlineWidth;
        quad.outlineColor = outlineColor.WithAlpha(outlineColor.a * context.alpha);
        context.Add(std::move(quad));
    }
}

float Text::PreferredSize(int axis) const {
    // The preferred height of wrapped text depends on the current width, so the width has to be
    // settled first. Both axes use fontSize, not the shrunken size.
    float wrapWidth = axis == 1 && wrap ? Rect().Size().x : 0;
    return TextEngine::Current().Measure(text, Settings(fontSize), wrapWidth)[axis];
}

}  // namespace eng
