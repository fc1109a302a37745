#pragma once

#include "game/enemies/blackway_area.h"
#include "game/items/gadgets/area_spawner.h"

namespace Drovenix::Items {

/// Opens a black hole near the player. It has no level table: its level is
/// a number only.
class BlackwayItem final : public AreaSpawnerOf<Item> {
public:
    static void Describe(Schema<BlackwayItem>& schema);

    Ref<Gameplay::BlackwayArea> blackwayArea;

private:
    SceneObject* PlaceArea() override;
};

}  // namespace Drovenix::Items
