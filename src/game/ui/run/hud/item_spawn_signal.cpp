/*
 * Turns spawn, pick-up and delivery events into ItemSignal arrows made from one prefab. Chests,
 * beacon parts and crates get an arrow of their own, which this class then lets go, as ItemSignal
 * removes itself with its target. The arrows to the drop zone and the beacon are kept in members
 * instead, made at the first need and then switched on and off. The drop zone's arrow follows
 * events, while the beacon's is decided by polling in Update.
 */
#include "game/ui/run/hud/item_spawn_signal.h"

#include <typeinfo>

#include "game/enemies/item_spawner.h"
#include "game/enemies/modes/beacon_part.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/enemies/modes/drop_zone.h"
#include "game/enemies/modes/harvest_droppable.h"
#include "game/loot/loot_treasure_map.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/ui/kit/names.h"
#include "game/ui/run/hud/item_signal.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<ItemSpawnSignal>();
using Gameplay::HarvestDroppable;
using Gameplay::ItemSpawner;
}  // namespace

void ItemSpawnSignal::Describe(Schema<ItemSpawnSignal>& schema) {
    schema.Field("signalPrefab", &ItemSpawnSignal::signalPrefab).Field("beaconIcon", &ItemSpawnSignal::beaconIcon);
}

void ItemSpawnSignal::OnEnable() {
    listening += ItemSpawner::OnItemSpawn.Subscribe(this, &ItemSpawnSignal::OnItemSpawn);
    listening += ItemSpawner::OnWheelChestSpawn.Subscribe(this, &ItemSpawnSignal::OnWheelChestSpawn);
    listening += ItemSpawner::OnTreasureChestSpawn.Subscribe(this, &ItemSpawnSignal::OnTreasureChestSpawn);
    // Taking a treasure map leads to a treasure chest too, so it shares the handler of a spawned
    // one.
    listening += Loot::LootTreasureMap::OnTreasureMapTake.Subscribe(this, &ItemSpawnSignal::OnTreasureChestSpawn);
    listening += HarvestDroppable::OnHarvesDroppableSpawned.Subscribe(this, &ItemSpawnSignal::OnDroppableSpawn);
    listening += HarvestDroppable::OnHarvesDroppableTook.Subscribe(this, &ItemSpawnSignal::OnDroppableTook);
    listening += DropZone::OnDropped.Subscribe(this, &ItemSpawnSignal::OnDroppableDropped);
}

void ItemSpawnSignal::OnDisable() { listening.Clear(); }

// Parents the arrow to this object. Without a prefab it returns null, which the callers check
// before Setup.
ItemSignal* ItemSpawnSignal::NewSignal() { return signalPrefab ? &Instantiate(*signalPrefab, &Object()) : nullptr; }

// Of plain chests only the beacon's parts are worth a detour.
void ItemSpawnSignal::OnItemSpawn(Loot::Chest& item) {
    if (typeid(item) != typeid(Gameplay::BeaconPart)) return;
    if (ItemSignal* signal = NewSignal()) signal->Setup(item);
}

void ItemSpawnSignal::OnWheelChestSpawn(Loot::ChestWheel& chest) {
    if (ItemSignal* signal = NewSignal()) signal->Setup(chest);
}

void ItemSpawnSignal::OnTreasureChestSpawn(Loot::ChestTreasure& chest) {
    if (ItemSignal* signal = NewSignal()) signal->Setup(chest);
}

void ItemSpawnSignal::OnDroppableSpawn(HarvestDroppable& droppable) {
    // With no drop zone there are no limits to compare, and the crate gets its arrow regardless.
    const DropZone* zone = DropZone::Instance();
    if (zone &&
        (zone->CurrentDroppables() > zone->MaxDroppables || zone->CompletedDroppables() > zone->DroppablesToGet))
        return;
    ItemSignal* signal = NewSignal();
    if (!signal) return;
    // Must come before Setup, which places the arrow straight away and reads this flag to decide
    // whether to show it.
    signal->HideWhenCarryDroppable = true;
    signal->Setup(droppable.Object(), std::string(droppable.DroppableSprite().Name()));
}

void ItemSpawnSignal::OnDroppableTook(HarvestDroppable&) {
    // One arrow serves all deliveries: the first pick-up makes it, a drop hides it and later
    // pick-ups show it again.
    if (dropZoneSignal) {
        dropZoneSignal->Object().SetActive(true);
        return;
    }
    DropZone* zone = DropZone::Instance();
    if (!zone) return;
    dropZoneSignal = NewSignal();
    if (dropZoneSignal) dropZoneSignal->Setup(zone->Object(), std::string(zone->DropZoneIcon.Name()));
}

void ItemSpawnSignal::OnDroppableDropped() {
    if (dropZoneSignal) dropZoneSignal->Object().SetActive(false);
}

// The beacon is the way home with a part, and the thing to mend once smashed.
void ItemSpawnSignal::Update() {
    BeaconZone* beacon = BeaconZone::Instance();
    const Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this);
    // Carrying a part or a destroyed beacon is enough. If the beacon or the player is missing this
    // is false, so an existing arrow is hidden and beacon is not dereferenced below.
    const bool wanted = beacon && player && (player->CarriedBeaconPart != 0 || beacon->Destroyed());
    if (wanted && !beaconSignal) {
        beaconSignal = NewSignal();
        if (beaconSignal) beaconSignal->Setup(beacon->Object(), beaconIcon);
    }
    // Switches the object only when its state differs from what is wanted, not on each frame.
    if (beaconSignal && beaconSignal->Object().ActiveSelf() != wanted) beaconSignal->Object().SetActive(wanted);
}

}  // namespace Drovenix::UI
