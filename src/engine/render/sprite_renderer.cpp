/*
 * Turns a component's sprite, transform and material values into quads for the world draw list.
 * The setters keep derived state in step: the sheet's cells, the sorting layer index and a
 * material pointer that Draw looks up again after it is cleared. Draw builds one complete quad
 * from Corners and either submits it or hands it to AppendSliced as the pattern for nine pieces.
 * Both paths sort under the same Key.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/scene/scene_object.h"

namespace eng {

namespace {
const bool registered = RegisterClasses<SpriteRenderer>();
}

void SpriteRenderer::Describe(Schema<SpriteRenderer>& schema) {
    schema.Property("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Property("sortingLayer", &SpriteRenderer::SortingLayerName, &SpriteRenderer::SetSortingLayerName)
        .Field("order", &SpriteRenderer::order)
        .Property("material", &SpriteRenderer::MaterialName, &SpriteRenderer::SetMaterial)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size);
}

// The cells must be copied along with the sprite, because Draw takes them from values_ and not
// from the sprite. An empty sprite resets them to 1 by 1.
void SpriteRenderer::SetSprite(const Sprite& sprite) {
    sprite_ = sprite;
    Vec2i cells = sprite.Cells();
    values_.quad.cells = {static_cast<float>(cells.x), static_cast<float>(cells.y)};
}

void SpriteRenderer::SetMaterial(std::string name) {
    materialName_ = std::move(name);
    // Dropping the cached pointer makes the next Draw look the new name up.
    material_ = nullptr;
}

void SpriteRenderer::SetSortingLayerName(std::string name) {
    sortingLayerName_ = std::move(name);
    // Resolved once here so that Key, used for each submitted quad, needs no lookup by name.
    sortingLayer_ = SortingLayers::Index(sortingLayerName_);
}

std::array<Vec2, 4> SpriteRenderer::Corners() const {
    // The size field counts in Sliced mode alone; AppendSliced relies on the same extent when it
    // divides the corners back into units.
    Vec2 extent = drawMode == SpriteDrawMode::Sliced && size != Vec2{0, 0} ? size : sprite_.WorldSize();
    // Places the pivot at the object's origin: an extent of 2 by 1 with pivot (0.5, 0.5) runs from
    // (-1, -0.5) to (1, 0.5).
    Vec2 low = -sprite_.Pivot() * extent;
    Vec2 high = low + extent;
    const SceneObject& object = Object();
    Vec2 origin = object.TransformPoint({0, 0});
    Vec2 ax = object.TransformVector({1, 0}), ay = object.TransformVector({0, 1});
    auto at = [&](float x, float y) { return origin + ax * x + ay * y; };
    return {at(low.x, low.y), at(high.x, low.y), at(high.x, high.y), at(low.x, high.y)};
}

void SpriteRenderer::Draw(DrawFrame& frame) {
    if (!sprite_) return;
    if (!material_) material_ = &Material::Find(materialName_);
    Quad quad;
    quad.corners = Corners();
    quad.origin = Object().Position2D();
    quad.texture = sprite_.GetTexture();
    quad.material = material_;
    // The quad points at this component's own values_, so they must stay in place until the list
    // has been drawn. With no extra values it stays null.
    quad.uniforms = values_.extra.empty() ? nullptr : &values_;
    quad.values = values_.quad;
    // Must follow the copy of values_.quad, which would overwrite the sheet.
    quad.values.sheet = sprite_.TextureRect();
    quad.SetColor(color * values_.baseColor);
    // Flips swap texture coordinates and leave the corners alone, so the picture mirrors inside
    // its own rectangle and not about the pivot.
    if (flipX) quad.uv = {quad.uv[1], quad.uv[0], quad.uv[3], quad.uv[2]};
    if (flipY) quad.uv = {quad.uv[3], quad.uv[2], quad.uv[1], quad.uv[0]};
    // Without a border there is nothing to keep unstretched, so a single quad is enough.
    if (drawMode == SpriteDrawMode::Sliced && sprite_.Border() != Vec4{0, 0, 0, 0})
        AppendSliced(frame.world, quad);
    else
        frame.world.Submit(quad, Key());
}

void SpriteRenderer::AppendSliced(DrawList& list, const Quad& base) const {
    Vec2 pixels = sprite_.PixelSize();
    Vec4 border = sprite_.Border();
    float ppu = sprite_.Frame()->pixelsPerUnit;
    Vec2 extent = size != Vec2{0, 0} ? size : sprite_.WorldSize();
    // Border widths in world units, shrunk when the size is smaller than both borders.
    float left = border.x / ppu, bottom = border.y / ppu, right = border.z / ppu, top = border.w / ppu;
    // Borders of 0.3 on both sides of a width of 0.4 scale by 0.4 / 0.6 to 0.2 each. They then
    // meet in the middle instead of crossing.
    float fx = left + right > extent.x ? extent.x / (left + right) : 1;
    float fy = bottom + top > extent.y ? extent.y / (bottom + top) : 1;
    const float xs[4] = {0, left * fx, extent.x - right * fx, extent.x};
    const float ys[4] = {0, bottom * fy, extent.y - top * fy, extent.y};
    // Texture cuts use the full border in pixels even when the drawn border was shrunk, so a
    // corner is squeezed rather than cropped.
    const float us[4] = {0, border.x / pixels.x, 1 - border.z / pixels.x, 1};
    // Texture y runs down while rows go up, hence 1 to 0: a bottom border of 16 in 64 pixels cuts
    // at 0.75.
    const float vs[4] = {1, 1 - border.y / pixels.y, border.w / pixels.y, 0};
    Vec2 c0 = base.corners[0];
    // World vectors for one unit along the sprite's sides. Taken from the finished corners, they
    // carry the object's rotation and scale into each piece.
    Vec2 ax = (base.corners[1] - base.corners[0]) / extent.x;
    Vec2 ay = (base.corners[3] - base.corners[0]) / extent.y;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Quad piece = base;
            auto at = [&](int i, int j) { return c0 + ax * xs[i] + ay * ys[j]; };
            piece.corners = {at(column, row), at(column + 1, row), at(column + 1, row + 1), at(column, row + 1)};
            piece.uv = {Vec2{us[column], vs[row]}, Vec2{us[column + 1], vs[row]}, Vec2{us[column + 1], vs[row + 1]},
                        Vec2{us[column], vs[row + 1]}};
            list.Submit(piece, Key());
        }
    }
}

}  // namespace eng
