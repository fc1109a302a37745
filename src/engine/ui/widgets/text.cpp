/*
 * Measures, shrinks and draws a string, repeating the costly steps only when their inputs change.
 * Ask gathers the inputs into one key, which is compared with the key kept beside each earlier
 * answer: a short list of measures, the last shrunk size and the last layout. Draw first settles
 * the size through ShownSize, then lays out if needed and turns the glyphs into quads.
 */
#include "engine/ui/widgets/text.h"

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

bool Text::Asked::operator==(const Asked& other) const {
    const TextSettings& a = settings;
    const TextSettings& b = other.settings;
    // The text is compared last, so a changed size or box is found without reading the string.
    return engine == other.engine && box.x == other.box.x && box.y == other.box.y && bounds.x == other.bounds.x &&
           bounds.y == other.bounds.y && a.size == b.size && a.color == b.color && a.align == b.align &&
           a.wrap == b.wrap && a.rich == b.rich && a.outlineWidth == b.outlineWidth &&
           a.outlineColor == b.outlineColor && text == other.text;
}

// Fills the shared asking_ and returns a reference to it, so the next call overwrites the result.
// A default Asked has a null engine and never equals a key made here, so the first lookup misses.
const Text::Asked& Text::Ask(const TextSettings& settings, Vec2 box, Vec2 bounds) const {
    asking_.engine = &TextEngine::Current();
    asking_.text.assign(text);
    asking_.settings = settings;
    asking_.box = box;
    asking_.bounds = bounds;
    return asking_;
}

// Colours take no room: a fading text is not measured again.
TextSettings Text::Uncoloured(TextSettings settings) {
    settings.color = Color::White();
    settings.outlineColor = Color::White();
    return settings;
}

Vec2 Text::Measured(const TextSettings& settings, float wrapWidth) const {
    const Asked& asked = Ask(Uncoloured(settings), Vec2{wrapWidth, 0});
    for (const Measure& measure : measures_)
        if (measure.asked == asked) return measure.size;
    const Vec2 size = asked.engine->Measure(text, settings, wrapWidth);
    // Once 12 answers are held they are replaced in turn: the thirteenth takes the place of the
    // first.
    constexpr std::size_t Kept = 12;
    if (measures_.size() < Kept)
        measures_.push_back({asked, size});
    else
        measures_[nextMeasure_++ % Kept] = {asked, size};
    return size;
}

float Text::ShownSize() const {
    if (!shrinkToFit) return fontSize;
    Vec2 box = Rect().Size();
    // The answer depends on the text, the box, the bounds and the settings but for the size.
    if (Ask(Uncoloured(Settings(0)), box, Vec2{minSize, maxSize}) == shrunk_) return shrunkSize_;
    // Must be copied before the search, as the fits calls go through Measured and overwrite
    // asking_.
    shrunk_ = asking_;
    auto fits = [&](float size) {
        Vec2 needed = Measured(Settings(size), wrap ? box.x : 0);
        return needed.x <= box.x + 0.01f && needed.y <= box.y + 0.01f;
    };
    shrunkSize_ = [&] {
        if (fits(maxSize)) return maxSize;
        // Whole sizes keep the type crisp; the search ends at the smallest allowed size.
        float low = std::ceil(minSize), high = std::floor(maxSize);
        // If 50 is the largest size that fits between 30 and 72, the middles are 51, 40, 45, 48,
        // 49 and 50; then low and high are neighbours and the next middle no longer rises.
        while (high - low > 0.5f) {
            float middle = std::floor((low + high) / 2);
            if (middle <= low) break;
            if (fits(middle))
                low = middle;
            else
                high = middle;
        }
        // high may still be untried, as 72 is when maxSize is 72.5 and each middle fitted. If
        // nothing fitted, low is returned untested and the text can overflow the box.
        return fits(high) ? high : low;
    }();
    return shrunkSize_;
}

void Text::Draw(DrawContext& context) const {
    if (text.empty()) return;
    eng::Rect box = Rect().LocalRect();
    const TextSettings settings = Settings(ShownSize());
    if (!(Ask(settings, box.Size()) == laidOut_)) {
        laidOut_ = asking_;
        glyphs_.clear();
        laidOut_.engine->Layout(text, settings, box.Size(), glyphs_);
    }
    for (const TextGlyph& glyph : glyphs_) {
        eng::Rect local{box.x + glyph.rect.x, box.y + glyph.rect.y, glyph.rect.width, glyph.rect.height};
        // The context's alpha is not part of the layout key and is applied here, so a fading group
        // reuses its glyphs: 0.5 drawn at 0.5 gives 0.25.
        Color tint = glyph.color.WithAlpha(glyph.color.a * context.alpha);
        UiQuad quad = QuadOf(local, tint);
        quad.kind = UiQuad::Kind::Glyph;
        quad.glyph = glyph.codepoint;
        quad.glyphSize = glyph.size;
        quad.texture = glyph.texture;
        quad.textureRect = glyph.textureRect;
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
    // A wrapped text's height depends on its current width, so the width must be settled before
    // axis 1 is asked for.
    float wrapWidth = axis == 1 && wrap ? Rect().Size().x : 0;
    return Measured(Settings(fontSize), wrapWidth)[axis];
}

}  // namespace eng
