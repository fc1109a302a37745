/*
 * Turns a sprite, a rectangle and a fill into quads for the draw context. `Draw` first settles the
 * rectangle, then chooses by type: one piece, nine slices, a strip cut along an axis, or wedges
 * round the centre. Rectangular parts all go through `Piece`, which maps them to the sheet and
 * colours their corners. Sprite sizes and borders come from the shared `Metrics` function, and a
 * size of zero makes the code fall back to plain stretching.
 */
#include "engine/ui/widgets/image.h"

#include <cmath>

#include "engine/scene/scene_object.h"

namespace eng {

static const bool registered = RegisterClasses<Image>();

void Image::Describe(Schema<Image>& schema) {
    schema.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("frame", &Image::frame)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("gradient", &Image::gradient)
        .Field("gradientColor", &Image::gradientColor)
        .Field("greyed", &Image::greyed);
}

Image::SpriteMetrics Image::MetricsOfSprite() const {
    // Without a `Metrics` function or a sprite name the size stays zero, which callers take as
    // unknown.
    return Metrics && !sprite.empty() ? Metrics(sprite) : SpriteMetrics{};
}

eng::Rect Image::DrawnRect() const {
    eng::Rect rect = Rect().LocalRect();
    if (!preserveAspect) return rect;
    Vec2 natural = MetricsOfSprite().size;
    if (natural.x <= 0 || natural.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    // The smaller ratio makes both sides fit: a 100 by 50 sprite in a 200 by 200 rectangle has
    // ratios 2 and 4, so it draws at 200 by 100, centred with 50 free above and below.
    float scale = std::min(rect.width / natural.x, rect.height / natural.y);
    Vec2 size = natural * scale;
    Vec2 center = rect.Center();
    return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

Color Image::ColorAt(const eng::Rect& rect, Vec2 point, float alpha) const {
    Color base = color.WithAlpha(color.a * alpha);
    if (gradient == GradientDirection::None) return base;
    Color other = gradientColor.WithAlpha(gradientColor.a * alpha);
    // Measured from the bottom or left edge, so 0 is `color` and 1 is `gradientColor`. A rectangle
    // without extent gives 0 instead of dividing by zero.
    float t = gradient == GradientDirection::Vertical ? (rect.height > 0 ? (point.y - rect.y) / rect.height : 0)
                                                      : (rect.width > 0 ? (point.x - rect.x) / rect.width : 0);
    return Lerp(base, other, Clamp01(t));
}

Vec2 Image::InSheet(Vec2 uv, Vec2i cells) const {
    if (cells.x <= 0 || cells.y <= 0) return uv;
    // Frames past the last cell wrap round. In a sheet of 4 by 2 cells, frame 5 is column 1 of the
    // lower row, and the middle of the cell, (0.5, 0.5), lands at (0.375, 0.25). The row is
    // flipped below because cells count from the top while v runs upwards.
    const int cell = frame % (cells.x * cells.y);
    const int column = cell % cells.x, rowFromTop = cell / cells.x;
    return {(static_cast<float>(column) + uv.x) / static_cast<float>(cells.x),
            (static_cast<float>(cells.y - 1 - rowFromTop) + uv.y) / static_cast<float>(cells.y)};
}

void Image::Piece(DrawContext& context, const eng::Rect& whole, const eng::Rect& local, const eng::Rect& uv) const {
    // Slices with no border on a side, or with no room left for the middle, arrive here empty.
    if (local.width <= 0 || local.height <= 0) return;
    UiQuad quad = QuadOf(local, Color::White());
    const Vec2 corners[4] = {
        local.Min(), {local.x + local.width, local.y}, local.Max(), {local.x, local.y + local.height}};
    quad.uv = {uv.Min(), Vec2{uv.x + uv.width, uv.y}, uv.Max(), Vec2{uv.x, uv.y + uv.height}};
    // Mapped after the part of the sprite was chosen, so slices and fills are cut from the cell
    // and not from the whole sheet.
    if (frame >= 0) {
        const Vec2i cells = MetricsOfSprite().cells;
        for (Vec2& corner : quad.uv) corner = InSheet(corner, cells);
    }
    // Colours are taken against the whole rectangle, not this piece, so a gradient runs on
    // unbroken across slices.
    for (int i = 0; i < 4; ++i) quad.colors[i] = ColorAt(whole, corners[i], context.alpha);
    quad.sprite = sprite;
    quad.greyed = greyed;
    context.Add(std::move(quad));
}

void Image::Sliced(DrawContext& context, const eng::Rect& rect) const {
    SpriteMetrics metrics = MetricsOfSprite();
    Vec4 border = metrics.border;
    // Also keeps the divisions by the sprite's size below from meeting a zero.
    if (metrics.size.x <= 0 || metrics.size.y <= 0 || border == Vec4{0, 0, 0, 0}) {
        Piece(context, rect, rect, {0, 0, 1, 1});
        return;
    }
    // Borders wider than the rectangle shrink together.
    float across = border.x + border.z, down = border.y + border.w;
    // Borders of 20 and 40 in a width of 30 are halved to 10 and 20, which leaves the middle
    // column no width. Each axis shrinks on its own.
    float fitX = across > rect.width ? rect.width / across : 1, fitY = down > rect.height ? rect.height / down : 1;
    const float xs[4] = {rect.x, rect.x + border.x * fitX, rect.x + rect.width - border.z * fitX, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + border.y * fitY, rect.y + rect.height - border.w * fitY,
                         rect.y + rect.height};
    // Texture cuts ignore that shrinking, so a squeezed border still shows all of its art: a left
    // border of 16 on a sprite 64 wide always cuts at 0.25.
    const float us[4] = {0, border.x / metrics.size.x, 1 - border.z / metrics.size.x, 1};
    const float vs[4] = {0, border.y / metrics.size.y, 1 - border.w / metrics.size.y, 1};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            Piece(context, rect, {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                  {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]});
}

void Image::Radial(DrawContext& context, const eng::Rect& rect) const {
    Vec2 center = rect.Center();
    Vec2 half = rect.Size() * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    // Where a ray from the centre, clockwise from straight up, leaves the rectangle.
    auto edge = [&](float degrees) {
        Vec2 direction{std::sin(degrees * Deg2Rad), std::cos(degrees * Deg2Rad)};
        // The nearer side stops the ray. A direction almost parallel to a side gets an infinite
        // distance to it, so the other side decides.
        float reach = std::min(std::fabs(direction.x) > 1e-6f ? half.x / std::fabs(direction.x) : Infinity,
                               std::fabs(direction.y) > 1e-6f ? half.y / std::fabs(direction.y) : Infinity);
        return center + direction * reach;
    };
    auto uvOf = [&](Vec2 point) { return (point - rect.Min()) / rect.Size(); };
    float end = fillAmount_ * 360;
    // Wedges span 45 degrees at most: a fill of 0.3 ends at 108 degrees and gives wedges 0 to 45,
    // 45 to 90 and 90 to 108.
    for (float from = 0; from < end; from += 45) {
        float to = std::min(from + 45, end);
        Vec2 a = edge(from), b = edge(to);
        // A triangle as a quad with its last corner doubled.
        const std::array<Vec2, 4> points{center, a, b, b};
        UiQuad quad = QuadOf(rect, Color::White());
        for (int i = 0; i < 4; ++i) {
            quad.corners[i] = Object().TransformPoint(points[i]);
            quad.uv[i] = uvOf(points[i]);
            quad.colors[i] = ColorAt(rect, points[i], context.alpha);
        }
        quad.sprite = sprite;
        quad.greyed = greyed;
        context.Add(std::move(quad));
    }
}

void Image::Draw(DrawContext& context) const {
    eng::Rect rect = DrawnRect();
    if (type == ImageType::Sliced) {
        Sliced(context, rect);
        return;
    }
    if (type != ImageType::Filled) {
        Piece(context, rect, rect, {0, 0, 1, 1});
        return;
    }
    if (fillAmount_ <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        // A full circle is simply the whole rectangle, so one piece replaces eight wedges.
        if (fillAmount_ >= 1)
            Piece(context, rect, rect, {0, 0, 1, 1});
        else
            Radial(context, rect);
        return;
    }
    int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    eng::Rect shown = rect, uv{0, 0, 1, 1};
    // The sprite is cut, not squeezed, because the texture shrinks by the same share. A width of
    // 200 filled to 0.25 shows 50 units and a quarter of the texture; from the right, both start
    // at three quarters, 150 units in.
    float length = rect.Size()[axis] * fillAmount_;
    // Origin 1 fills from the right (or the top).
    if (axis == 0) {
        shown.width = length;
        uv.width = fillAmount_;
        if (fillOrigin == 1) shown.x += rect.width - length, uv.x = 1 - fillAmount_;
    } else {
        shown.height = length;
        uv.height = fillAmount_;
        if (fillOrigin == 1) shown.y += rect.height - length, uv.y = 1 - fillAmount_;
    }
    Piece(context, rect, shown, uv);
}

float Image::PreferredSize(int axis) const {
    Vec2 natural = MetricsOfSprite().size;
    // An unknown size answers -1, which keeps it distinct from a real length.
    return natural[axis] > 0 ? natural[axis] : -1;
}

}  // namespace eng
