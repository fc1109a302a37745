/*
 * Puts a chest into the world when the map pickup is taken: after the base reward it picks a
 * random angle, walks `chestDistance` from the player, clamps that point on each bounded axis,
 * then instantiates the chest there and passes it to the event's subscribers.
 */
#include "game/loot/loot_treasure_map.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "game/loot/chest.h"
#include "game/run/player.h"
#include "game/run/run_context.h"

namespace Drovenix::Loot {

namespace {
const bool registered = RegisterClasses<LootTreasureMap>();
}

void LootTreasureMap::Describe(Schema<LootTreasureMap>& schema) {
    schema.Base<LootObject>()
        .Field("chest", &LootTreasureMap::chest)
        .Field("chestDistance", &LootTreasureMap::chestDistance);
}

// The chest keeps 5 units inside a bounded map's edges, and under its top
// margin; where the bounds cross, the lower one wins.
void LootTreasureMap::ApplyReward() {
    LootObject::ApplyReward();
    if (!Gameplay::RunContext::StartedIn(*this) || !chest) return;
    const Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this);
    // Without a player the pickup's own position is the centre.
    const Vec2 from = player ? player->Object().Position2D() : Object().Position2D();
    const float angle = Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    Vec2 at = from + Vec2{std::cos(angle), std::sin(angle)} * chestDistance;
    if (const auto* map = Gameplay::RunContext::MapDataOf(*this)) {
        // With MapSize.y 50 and MapTopMargin 10, y stays within -45 and 35. With size 3 and no
        // margin the bounds are 2 and -2, and the outer max gives 2.
        if (!map->InfiniteVerticalMap)
            at.y = std::max(5 - map->MapSize.y, std::min(at.y, map->MapSize.y - 5 - map->MapTopMargin));
        if (!map->InfiniteHorizontalMap) at.x = std::max(5 - map->MapSize.x, std::min(at.x, map->MapSize.x - 5));
    }
    ChestTreasure& treasure = Instantiate(*chest, nullptr);
    treasure.Object().SetPosition(Vec3{at.x, at.y, 0});
    if (OnTreasureMapTake.HasSubscribers()) OnTreasureMapTake(treasure);
}

}  // namespace Drovenix::Loot
