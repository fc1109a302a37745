#pragma once

#include <string>

#include "game/common/engine.h"
#include "game/ui/run/hud/item_signal.h"

namespace Drovenix::UI {

/// Gives what the player should reach in the run an arrow at the rim of the
/// display: every chest and beacon part that appears, every harvest crate
/// let onto the map, the drop zone while a crate is carried, and the beacon
/// while a part is carried or the beacon lies smashed.
class ItemSpawnSignal final : public Component {
public:
    static void Describe(Schema<ItemSpawnSignal>& schema);

    void OnItemSpawn(Loot::Chest& item);
    void OnWheelChestSpawn(Loot::ChestWheel& chest);
    void OnTreasureChestSpawn(Loot::ChestTreasure& chest);
    void OnDroppableSpawn(Gameplay::HarvestDroppable& droppable);
    void OnDroppableTook(Gameplay::HarvestDroppable& droppable);
    void OnDroppableDropped();

    ItemSignal* DropZoneSignal() const { return dropZoneSignal.Get(); }
    ItemSignal* BeaconSignal() const { return beaconSignal.Get(); }

    Ref<ItemSignal> signalPrefab;
    /// The beacon's badge on its arrow.
    std::string beaconIcon;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    ItemSignal* NewSignal();

    Ref<ItemSignal> dropZoneSignal;
    Ref<ItemSignal> beaconSignal;
    Subscriptions listening;
};

}  // namespace Drovenix::UI
