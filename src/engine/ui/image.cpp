/*
 * Draws a sprite as one quad, fitted, cropped, tinted and flagged according to the image's
 * settings. Draw takes the fitted rectangle, cuts it for a linear fill, colours the corners and
 * hands the quad to the context, which adds clipping and order. Slices, radial fills and greying
 * are only recorded on the quad here.
 */
#include "engine/ui/image.h"

#include "engine/scene/scene_object.h"

namespace eng {

static const auto registered = RegisterClass<Image>("Image");

void Image::Describe(Schema<Image>& schema) {
    schema.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("gradient", &Image::gradient)
        .Field("gradientColor", &Image::gradientColor)
        .Field("greyed", &Image::greyed);
}

eng::Rect Image::DrawnRect() const {
    eng::Rect rect = Rect().LocalRect();
    if (!preserveAspect || !SpriteSize) return rect;
    Vec2 natural = SpriteSize(sprite);
    if (natural.x <= 0 || natural.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    // The smaller ratio keeps the whole sprite inside: 50 x 50 in 200 x 100 scales by 2 to 100 x
    // 100, centred with 50 free on either side.
    float scale = std::min(rect.width / natural.x, rect.height / natural.y);
    Vec2 size = natural * scale;
    Vec2 center = rect.Center();
    return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

void Image::Draw(DrawContext& context) const {
    eng::Rect rect = DrawnRect();
    eng::Rect uv{0, 0, 1, 1};
    float radial = 1;
    if (type == ImageType::Filled) {
        if (fillAmount_ <= 0) return;
        if (fillMethod == FillMethod::Radial360) {
            radial = fillAmount_;
        } else {
            int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
            float* position = axis == 0 ? &rect.x : &rect.y;
            float* length = axis == 0 ? &rect.width : &rect.height;
            float* uvPosition = axis == 0 ? &uv.x : &uv.y;
            float* uvLength = axis == 0 ? &uv.width : &uv.height;
            // Rectangle and uv are cut by the same share, so the sprite is cropped and not
            // squeezed. At 0.25 of a width of 200 with fillOrigin 1, x moves by 150, the width
            // becomes 50 and uv runs from 0.75 to 1.
            float kept = *length * fillAmount_;
            if (fillOrigin == 1) {
                *position += *length - kept;
                *uvPosition = 1 - fillAmount_;
            }
            *length = kept;
            *uvLength = fillAmount_;
        }
    }
    Color tint = color.WithAlpha(color.a * context.alpha);
    DrawQuad quad = QuadOf(rect, tint);
    if (gradient != GradientDirection::None) {
        Color other = gradientColor.WithAlpha(gradientColor.a * context.alpha);
        // Corners run bottom-left, bottom-right, top-right, top-left.
        if (gradient == GradientDirection::Vertical) {
            // Vertical blends from color at the bottom to gradientColor at the top; the other
            // direction runs left to right.
            quad.colors[2] = quad.colors[3] = other;
        } else {
            quad.colors[1] = quad.colors[2] = other;
        }
    }
    quad.sprite = sprite;
    quad.uv = uv;
    quad.sliced = type == ImageType::Sliced;
    quad.radialFill = radial;
    quad.greyed = greyed;
    context.Add(std::move(quad));
}

// An unnamed sprite, or one without a positive size, gives -1, so layouts don't take it for a wish
// of zero.
float Image::PreferredSize(int axis) const {
    if (!SpriteSize || sprite.empty()) return -1;
    Vec2 natural = SpriteSize(sprite);
    return natural[axis] > 0 ? natural[axis] : -1;
}

}  // namespace eng
