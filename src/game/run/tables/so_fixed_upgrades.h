#pragma once

#include <vector>

#include "game/common/engine.h"
#include "game/common/gear_fwd.h"
#include "game/data/records/gear_types.h"
#include "game/items/item_type.h"
#include "game/power_ups/power_up_type.h"

namespace Drovenix::Gameplay {

/// The level-up cards forced at given player levels of given levels: the
/// items and power-ups that a card must offer while they can still be taken.
class SOFixedUpgradesByChapter final : public DataAsset {
public:
    struct LevelUpgrades {
        std::vector<ItemType> Items;
        std::vector<PowerUpType> PowerUps;
        static void Describe(Schema<LevelUpgrades>& schema);
    };
    struct ChapterUpgrades {
        std::vector<LevelUpgrades> levelsUpgrades;
        static void Describe(Schema<ChapterUpgrades>& schema);
    };

    /// Entry n - 1 belongs to the level numbered n; within it, entry k to player level k.
    std::vector<ChapterUpgrades> chaptersUpgrades;

    /// One place per card: -1 for a free draw, or the fixed thing's index in
    /// the pools taken as one (weapons, then items, then power-ups), shuffled.
    std::vector<int> GetFixedUpgrades(const std::vector<WeaponType>& weaponPool, const std::vector<ItemType>& itemPool,
                                      const std::vector<PowerUpType>& powerUpPool, int cardCount, int chapter,
                                      int level) const;
    /// Whether the level's cards force it at any player level.
    bool IsFixed(ItemType item, int chapter, int level) const;
    bool IsFixed(PowerUpType powerUp, int chapter, int level) const;

    static void Describe(Schema<SOFixedUpgradesByChapter>& schema);

private:
    const ChapterUpgrades* Chapter(int chapter) const;
};

}  // namespace Drovenix::Gameplay
