/*
 * Covers a level's ground with copies of one tile, snapped to a world grid and cut down to what
 * the main camera sees.
 */
#include "game/run/tiled_ground.h"

#include <cmath>

#include "engine/render/camera.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<TiledGround>();
}

void TiledGround::Describe(Schema<TiledGround>& schema) {
    schema.Field("tile", &TiledGround::tile)
        .Field("halfExtent", &TiledGround::halfExtent)
        .Field("order", &TiledGround::order);
}

void TiledGround::Draw(DrawFrame& frame) {
    Camera* camera = Camera::Main();
    if (!tile || !camera) return;
    const Vec2 size = tile.WorldSize();
    // An empty tile would make the divisions below divide by zero.
    if (size.x <= 0 || size.y <= 0) return;
    // Tiles sit on a world grid, so a ground that follows the player (an
    // endless map) slides under the figures instead of dragging its pattern.
    const Vec2 low = Object().Position2D() - halfExtent;
    // Floor, not truncation, keeps the grid even below zero: with a tile 4 wide and low.x at -41,
    // -10.25 becomes -11 and the origin -44.
    const Vec2 origin{std::floor(low.x / size.x) * size.x, std::floor(low.y / size.y) * size.y};
    const Rect view = camera->VisibleRect();
    // Indices count from the origin, so a view starting left of it is clamped to tile 0.
    const int firstX = std::max(0, static_cast<int>(std::floor((view.x - origin.x) / size.x)));
    const int firstY = std::max(0, static_cast<int>(std::floor((view.y - origin.y) / size.y)));
    const int lastX = static_cast<int>(std::ceil((view.x + view.width - origin.x) / size.x));
    const int lastY = static_cast<int>(std::ceil((view.y + view.height - origin.y) / size.y));
    // Rounded up to cover the far edge: from -44 to 39 is 20.75 tiles, so 21 columns.
    const int columns = static_cast<int>(std::ceil((low.x + 2 * halfExtent.x - origin.x) / size.x));
    const int rows = static_cast<int>(std::ceil((low.y + 2 * halfExtent.y - origin.y) / size.y));
    for (int y = firstY; y < std::min(lastY, rows); ++y)
        for (int x = firstX; x < std::min(lastX, columns); ++x) {
            Quad quad;
            quad.SetRect(Rect{origin.x + x * size.x, origin.y + y * size.y, size.x, size.y});
            quad.texture = tile.GetTexture();
            quad.values.sheet = tile.TextureRect();
            frame.world.Submit(quad, SortKey{0, order});
        }
}

}  // namespace Drovenix::Gameplay
