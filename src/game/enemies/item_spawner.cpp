/*
 * Feeds a map's chest schedule into the running game. The player's spawning makes `StartRun` copy
 * the list; `Update` then takes at most one due entry per frame from its front and hands it to
 * `SpawnItem`. Wheel chests bypass the list and come straight from the death event. Reading from
 * the front relies on the entries being sorted by time.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/enemies/item_spawner.h"

#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/loot/chest.h"
#include "game/loot/so_loot_drop.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/run_context.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<ItemSpawner, SOItemSpawnData>();
}  // namespace

void SOItemSpawnData::TimedItem::Describe(Schema<TimedItem>& schema) {
    schema.Field("Time", &TimedItem::Time)
        .Field("item", &TimedItem::item)
        .Field("itemData", &TimedItem::itemData)
        .Field("DistanceToPlayer", &TimedItem::DistanceToPlayer);
}

void SOItemSpawnData::Describe(Schema<SOItemSpawnData>& schema) { schema.Field("Data", &SOItemSpawnData::Data); }

void ItemSpawner::Describe(Schema<ItemSpawner>&) {}

void ItemSpawner::OnEnable() {
    listening += GameManager::OnPlayerSpawned.Subscribe(this, &ItemSpawner::HandlePlayerSpawned);
    listening += Character::OnCharacterDied.Subscribe(this, &ItemSpawner::OnCharacterDie);
}

void ItemSpawner::OnDisable() { listening.Clear(); }

void ItemSpawner::HandlePlayerSpawned(Player&) {
    const GameManager* manager = RunContext::ManagerOf(*this);
    StartRun(manager && manager->ResumeStored());
}

void ItemSpawner::StartRun(bool resume) {
    const auto* map = RunContext::MapDataOf(*this);
    // `Update` erases entries as it goes, so it works on a copy and leaves the shared asset whole.
    // A map without a schedule gives an empty list.
    data = map && map->itemSpawnData ? map->itemSpawnData->Data : std::vector<TimedItem>{};
    if (!resume) return;
    const float now = GameNow();
    // At a clock of 120, entries at 60, 120 and 180 lose the first; one exactly on time is kept.
    // When all are past, the search returns the end and the list is emptied.
    const auto kept =
        std::find_if(data.begin(), data.end(), [now](const TimedItem& item) { return !(now > item.Time); });
    data.erase(data.begin(), kept);
}

void ItemSpawner::Update() {
    if (!RunContext::StartedIn(*this) || data.empty()) return;
    const GameTime* clock = GameTime::Instance();
    const float bossTime = clock ? clock->BossTime() : 0;
    // Time spent on bosses pushes the schedule back: an entry at 60 with 20 seconds of boss time
    // falls due after 80.
    if (!(GameNow() > data.front().Time + bossTime)) return;
    // Copied, because the erasure below moves the next entry into the front slot.
    const TimedItem due = data.front();
    data.erase(data.begin());
    // The count left shrinks with each skip, so at most half of what is left goes.
    const GameplayStats* stats = RunContext::SheetOf(*this);
    const int reduction = stats ? stats->LootReduction : 0;
    // With 5 left, a reduction of 2 drops two, while a reduction of 10 drops three and then stops.
    // The due chest is already out of the list and still appears.
    for (int i = 0; i < std::min(reduction, static_cast<int>(data.size())); ++i) data.erase(data.begin());
    SpawnItem(due);
}

void ItemSpawner::SpawnItem(const TimedItem& item) {
    Player* player = RunContext::PlayerOf(*this);
    const Vec2 from = player ? player->Object().Position2D() : Vec2{0, 0};
    const float angle = Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    Vec2 at = from + item.DistanceToPlayer * Vec2{std::cos(angle), std::sin(angle)};
    if (const auto* map = RunContext::MapDataOf(*this)) {
        // Clamping can bring a chest closer than its distance: with a height of 50 and a margin of
        // 3, a point at 50 moves to 42. `std::clamp` needs its lower bound no greater than its
        // upper, so a finite axis must be large enough for both strips.
        if (!map->InfiniteVerticalMap)
            at.y = std::clamp(at.y, 5 - map->MapSize.y, map->MapSize.y - 5 - map->MapTopMargin);
        if (!map->InfiniteHorizontalMap) at.x = std::clamp(at.x, 5 - map->MapSize.x, map->MapSize.x - 5);
    }
    const Vec3 place{at.x, at.y, 0};
    if (item.itemData && item.itemData->ChestTreasure) {
        Loot::ChestTreasure& treasure = Instantiate(*item.itemData->ChestTreasure, nullptr);
        treasure.Object().SetPosition(place);
        if (OnTreasureChestSpawn.HasSubscribers()) OnTreasureChestSpawn(treasure);
        return;
    }
    if (!item.item) return;
    Loot::Chest& chest = Instantiate(*item.item, nullptr);
    // Contents and position are set before the event, so listeners receive a chest that is filled
    // and in place.
    chest.Drop = item.itemData;
    chest.Object().SetPosition(place);
    if (OnItemSpawn.HasSubscribers()) OnItemSpawn(chest);
}

void ItemSpawner::OnCharacterDie(Character& character) {
    const Loot::SOLootDrop* table = character.Loot();
    if (!table || !table->ChestWheel) return;
    Loot::ChestWheel& wheel = Instantiate(*table->ChestWheel, nullptr);
    wheel.X3Prob = table->wheelX3Prob;
    wheel.X5Prob = table->wheelX5Prob;
    wheel.PrestigeFirstProb = table->prestigeFirstProb;
    wheel.Object().SetPosition(character.Object().Position());
    if (OnWheelChestSpawn.HasSubscribers()) OnWheelChestSpawn(wheel);
}

}  // namespace Drovenix::Gameplay
