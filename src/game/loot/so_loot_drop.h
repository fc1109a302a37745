#pragma once

#include <vector>

#include "game/common/engine.h"

namespace Drovenix::Gameplay {
class RunContext;
}

namespace Drovenix::Loot {

class ChestTreasure;
class ChestWheel;
class LootObject;

/// A drop table: what a defeated enemy or an opened chest leaves behind, with
/// one list of entries per game mode. Each unit rolls its own copy when it
/// dies; a chest rolls its table when it starts. Every entry is rolled on its
/// own, so a roll may give several pickups, also several of one template.
class SOLootDrop : public DataAsset {
public:
    struct LootItem {
        float Probability = 0;  ///< Chance in [0, 1].
        Ref<LootObject> Item;
        static void Describe(Schema<LootItem>& schema);
    };

    static void Describe(Schema<SOLootDrop>& schema);

    /// One roll in the mode of `run` (the normal mode without one); also kept in `loot`.
    virtual std::vector<Ref<LootObject>> GetLoot(const Gameplay::RunContext* run);

    std::vector<LootItem> Items;
    /// The roll stops at the first entry taken.
    bool NoRewardMulti = false;
    /// A roll of a list of two or more entries that took nothing takes the first.
    bool HaveAlwaysLoot = false;
    std::vector<LootItem> BeaconItems;
    std::vector<LootItem> HarvestItems;
    Ref<Loot::ChestWheel> ChestWheel;
    float wheelX5Prob = 0;
    float wheelX3Prob = 0;
    float prestigeFirstProb = 0;
    Ref<Loot::ChestTreasure> ChestTreasure;
    std::vector<Ref<LootObject>> loot;

private:
    const std::vector<LootItem>& ItemsOfMode(const Gameplay::RunContext* run) const;
};

}  // namespace Drovenix::Loot
