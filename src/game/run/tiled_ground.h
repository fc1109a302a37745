#pragma once

#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// The ground of a level: one seamless tile repeated over the map's extent,
/// drawn only where the camera looks, beneath everything that stands on it.
class TiledGround final : public Drawable {
public:
    static void Describe(Schema<TiledGround>& schema);

    void Draw(DrawFrame& frame) override;

    Sprite tile;
    /// Half extent of the covered area, world units.
    Vec2 halfExtent{40, 40};
    int order = -100000;
};

}  // namespace Drovenix::Gameplay
