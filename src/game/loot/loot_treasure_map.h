#pragma once

#include "game/loot/loot_object.h"

namespace Drovenix::Loot {

class ChestTreasure;

/// A map that flies to the player like any pickup and, once taken, puts a
/// guarded treasure chest somewhere at `chestDistance` from them.
class LootTreasureMap final : public LootObject {
public:
    static void Describe(Schema<LootTreasureMap>& schema);

    /// The chest the map leads to, for its arrow on the display.
    static inline Event<ChestTreasure&> OnTreasureMapTake;

    Ref<ChestTreasure> chest;
    float chestDistance = 15;

private:
    void ApplyReward() override;
};

}  // namespace Drovenix::Loot
