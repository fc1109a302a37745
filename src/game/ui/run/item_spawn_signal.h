#pragma once

#include "game/common/engine.h"

namespace Drovenix::Loot {
class ChestTreasure;
class ChestWheel;
}  // namespace Drovenix::Loot

namespace Drovenix::UI {

class ItemSignal;

/// Gives every chest that appears in the run an arrow at the rim of the
/// display.
class ItemSpawnSignal final : public Component {
public:
    static void Describe(Schema<ItemSpawnSignal>& schema);

    void OnWheelChestSpawn(Loot::ChestWheel& chest);
    void OnTreasureChestSpawn(Loot::ChestTreasure& chest);

    Ref<ItemSignal> signalPrefab;

private:
    void OnEnable() override;
    void OnDisable() override;
    ItemSignal* NewSignal();
};

}  // namespace Drovenix::UI
