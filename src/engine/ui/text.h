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
};

}  // namespace eng
