#pragma once

#include <functional>
#include <string>

#include "engine/ui/graphic.h"

namespace eng {

BRACKEN_ENUM(ImageType, int, Simple, Sliced, Filled)
BRACKEN_ENUM(GradientDirection, int, None, Vertical, Horizontal)

/// A sprite in a rectangle: stretched, nine-sliced with the sprite's borders,
/// or filled along an axis or round the centre. The fill is clamped to [0, 1].
/// A gradient runs from `color` to `gradientColor` (bottom to top, or left to
/// right); greyed images draw with the grey-out material.
class Image final : public Graphic {
public:
    static void Describe(Schema<Image>& schema);

    /// What the drawing layer knows of a sprite, in layout units: its natural
    /// size (zero when unknown) and its nine-slice border (left, bottom, right, top).
    struct SpriteMetrics {
        Vec2 size{0, 0};
        Vec4 border{0, 0, 0, 0};
        Vec2i cells{1, 1};
    };
    static inline std::function<SpriteMetrics(const std::string&)> Metrics;

    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 fills from the left, 1 from the right; vertical: 0 from the bottom, 1 from the top.
    int fillOrigin = 0;
    bool preserveAspect = false;
    GradientDirection gradient = GradientDirection::None;
    Color gradientColor = Color::White();
    bool greyed = false;
    /// A cell of an animated sheet, counted row by row from the top left;
    /// -1 shows the whole sprite.
    int frame = -1;

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

    void Draw(DrawContext& context) const override;
    float PreferredSize(int axis) const override;

private:
    eng::Rect DrawnRect() const;
    SpriteMetrics MetricsOfSprite() const;
    Color ColorAt(const eng::Rect& rect, Vec2 point, float alpha) const;
    /// Where a point of the sprite (0 to 1, y up) lies in the whole sheet.
    Vec2 InSheet(Vec2 uv, Vec2i cells) const;
    /// One piece: a part of the rectangle showing a part of the sprite.
    void Piece(DrawContext& context, const eng::Rect& whole, const eng::Rect& local, const eng::Rect& uv) const;
    void Sliced(DrawContext& context, const eng::Rect& rect) const;
    void Radial(DrawContext& context, const eng::Rect& rect) const;
    float fillAmount_ = 1;
};

}  // namespace eng
