#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_engine.h"

namespace eng {

/// A string set in the element's rectangle: size, colour, alignment, wrapping
/// and an outline. Shrink to fit picks the largest size in [minSize, maxSize]
/// at which the text fits the box. Rich text can be switched off, so tags show
/// as typed.
class Text final : public Graphic {
public:
    static void Describe(Schema<Text>& schema);

    std::string text;
    float fontSize = 36;
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = true;
    bool shrinkToFit = false;
    float minSize = 30;
    float maxSize = 72;
    float outlineWidth = 0;
    Color outlineColor = Color::Hex(0x231a3a);
    bool richText = true;

    void SetText(std::string value) { text = std::move(value); }
    /// The size the text is set at after shrinking to fit.
    float ShownSize() const;
    TextSettings Settings(float size) const;

    void Draw(DrawContext& context) const override;
    float PreferredSize(int axis) const override;

private:
    /// What a measure or a layout was worked out from. Texts are set every
    /// frame, by layouts and drawing, and change seldom: each answer is kept
    /// with what it came from and given again while that stays the same.
    struct Asked {
        const TextEngine* engine = nullptr;
        std::string text;
        TextSettings settings;
        Vec2 box{0, 0};
        /// The smallest and largest size when shrinking to fit.
        Vec2 bounds{0, 0};
        bool operator==(const Asked& other) const;
    };
    const Asked& Ask(const TextSettings& settings, Vec2 box, Vec2 bounds = {0, 0}) const;
    Vec2 Measured(const TextSettings& settings, float wrapWidth) const;
    static TextSettings Uncoloured(TextSettings settings);

    mutable Asked asking_;
    struct Measure {
        Asked asked;
        Vec2 size;
    };
    /// The last few measures: both axes, and the sizes shrinking to fit tries.
    mutable std::vector<Measure> measures_;
    mutable std::size_t nextMeasure_ = 0;
    mutable Asked laidOut_;
    mutable std::vector<TextGlyph> glyphs_;
    mutable Asked shrunk_;
    mutable float shrunkSize_ = 0;
};

}  // namespace eng
