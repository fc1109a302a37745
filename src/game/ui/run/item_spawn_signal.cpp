/*
 * Chest spawns announced by ItemSpawner become UI signals here. While the component is enabled it
 * listens to two spawn events, and both handlers take a fresh copy of signalPrefab, parented to
 * this object, and hand it the chest. With no prefab assigned, a spawn passes without a signal.
 */
#include "game/ui/run/item_spawn_signal.h"

#include "game/enemies/item_spawner.h"
#include "game/ui/run/item_signal.h"

namespace Drovenix::UI {

namespace {
const auto registered = RegisterClass<ItemSpawnSignal>("ItemSpawnSignal");
using Gameplay::ItemSpawner;
}  // namespace

void ItemSpawnSignal::Describe(Schema<ItemSpawnSignal>& schema) {
    schema.Field("signalPrefab", &ItemSpawnSignal::signalPrefab);
}

void ItemSpawnSignal::OnEnable() {
    ItemSpawner::OnWheelChestSpawn.Add(this, &ItemSpawnSignal::OnWheelChestSpawn);
    ItemSpawner::OnTreasureChestSpawn.Add(this, &ItemSpawnSignal::OnTreasureChestSpawn);
}

// Mirrors OnEnable pair by pair; a handler left behind would still be called on a disabled
// component.
void ItemSpawnSignal::OnDisable() {
    ItemSpawner::OnWheelChestSpawn.Remove(this, &ItemSpawnSignal::OnWheelChestSpawn);
    ItemSpawner::OnTreasureChestSpawn.Remove(this, &ItemSpawnSignal::OnTreasureChestSpawn);
}

ItemSignal* ItemSpawnSignal::NewSignal() { return signalPrefab ? &Instantiate(*signalPrefab, &Object()) : nullptr; }

void ItemSpawnSignal::OnWheelChestSpawn(Loot::ChestWheel& chest) {
    if (ItemSignal* signal = NewSignal()) signal->Setup(chest);
}

void ItemSpawnSignal::OnTreasureChestSpawn(Loot::ChestTreasure& chest) {
    if (ItemSignal* signal = NewSignal()) signal->Setup(chest);
}

}  // namespace Drovenix::UI
