#pragma once

#include <vector>

#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Loot {
class Chest;
class ChestTreasure;
class ChestWheel;
class SOLootDrop;
}  // namespace Drovenix::Loot

namespace Drovenix::Gameplay {

/// The chest schedule of one map, in time order.
class SOItemSpawnData final : public DataAsset {
public:
    struct TimedItem {
        float Time = 0;  ///< Seconds of schedule time.
        Ref<Loot::Chest> item;
        /// Given to the chest; when it names a treasure chest, that comes instead.
        Loot::SOLootDrop* itemData = nullptr;
        float DistanceToPlayer = 10;
        static void Describe(Schema<TimedItem>& schema);
    };

    static void Describe(Schema<SOItemSpawnData>& schema);

    std::vector<TimedItem> Data;
};

/// Drops the level's timed chests at a distance from the player, on the
/// same schedule time as the waves, skipping some when the run reduces its
/// loot; and drops a wheel chest where a character dies whose table names one.
class ItemSpawner final : public Component {
public:
    using TimedItem = SOItemSpawnData::TimedItem;

    static void Describe(Schema<ItemSpawner>& schema);

    static inline Event<Loot::Chest&> OnItemSpawn;
    static inline Event<Loot::ChestTreasure&> OnTreasureChestSpawn;
    static inline Event<Loot::ChestWheel&> OnWheelChestSpawn;

    /// A fresh copy of the schedule; a resumed run skips chests before the clock.
    void StartRun(bool resume);
    void SpawnItem(const TimedItem& item);
    const std::vector<TimedItem>& Pending() const { return data; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void HandlePlayerSpawned(Player& player);
    void OnCharacterDie(Character& character);

    std::vector<TimedItem> data;
    Subscriptions listening;  ///< While enabled.
};

}  // namespace Drovenix::Gameplay
