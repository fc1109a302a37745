/*
 * Rolls a drop table: the run's mode picks one of three entry lists, each entry is tested against
 * its own reduced chance, and the templates taken are returned. A null run means the normal list
 * without reduction. Each roll overwrites `loot`, so the member holds only the latest result.
 */
#include "game/loot/so_loot_drop.h"

#include "engine/core/random.h"
#include "game/loot/chest.h"
#include "game/loot/loot_object.h"
#include "game/run/game_manager.h"
#include "game/run/gameplay_stats.h"
#include "game/run/run_context.h"

namespace Drovenix::Loot {

namespace {
const bool registered = RegisterClasses<SOLootDrop>();
using Brackenspire::Data::GameMode;
}  // namespace

void SOLootDrop::LootItem::Describe(Schema<LootItem>& schema) {
    schema.Field("Probability", &LootItem::Probability).Field("Item", &LootItem::Item);
}

void SOLootDrop::Describe(Schema<SOLootDrop>& schema) {
    schema.Field("Items", &SOLootDrop::Items)
        .Field("NoRewardMulti", &SOLootDrop::NoRewardMulti)
        .Field("HaveAlwaysLoot", &SOLootDrop::HaveAlwaysLoot)
        .Field("BeaconItems", &SOLootDrop::BeaconItems)
        .Field("HarvestItems", &SOLootDrop::HarvestItems)
        .Field("ChestWheel", &SOLootDrop::ChestWheel)
        .Field("wheelX5Prob", &SOLootDrop::wheelX5Prob)
        .Field("wheelX3Prob", &SOLootDrop::wheelX3Prob)
        .Field("prestigeFirstProb", &SOLootDrop::prestigeFirstProb)
        .Field("ChestTreasure", &SOLootDrop::ChestTreasure);
}

const std::vector<SOLootDrop::LootItem>& SOLootDrop::ItemsOfMode(const Gameplay::RunContext* run) const {
    switch (run ? run->Manager().Mode() : GameMode::Normal) {
        case GameMode::Beacon:
            return BeaconItems;
        case GameMode::Harvest:
            return HarvestItems;
        default:
            return Items;
    }
}

std::vector<Ref<LootObject>> SOLootDrop::GetLoot(const Gameplay::RunContext* run) {
    loot.clear();
    // The + 1 keeps a reduction of 0 neutral. A reduction of 3 divides by 4, so a probability of
    // 0.4 becomes 0.1.
    const float reduction = 1.0f / static_cast<float>((run ? run->Sheet().LootReduction : 0) + 1);
    const auto& entries = ItemsOfMode(run);
    for (const LootItem& entry : entries) {
        if (!(Random::Value() <= entry.Probability * reduction)) continue;
        loot.push_back(entry.Item);
        if (NoRewardMulti) return loot;
    }
    // The fallback ignores the first entry's probability. A list of one entry gets no such
    // guarantee: its own chance still decides.
    if (HaveAlwaysLoot && entries.size() >= 2 && loot.empty()) loot.push_back(entries.front().Item);
    return loot;
}

}  // namespace Drovenix::Loot
