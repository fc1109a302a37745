#pragma once

#include <vector>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/items/item_type.h"
#include "game/loot/power_up_type.h"

namespace Drovenix::Gameplay {

/// The level-up cards a chapter forces at given player levels: entry n - 1
/// belongs to the level numbered n, and within it entry k to player level k.
/// A forced card is offered only while it can still be taken.
class SOFixedUpgradesByChapter final : public DataAsset {
public:
    struct LevelUpgrades {
        std::vector<Brackenspire::ItemType> Items;
        std::vector<Brackenspire::PowerUpType> PowerUps;
        static void Describe(Schema<LevelUpgrades>& schema);
    };
    struct ChapterUpgrades {
        std::vector<LevelUpgrades> levelsUpgrades;
        static void Describe(Schema<ChapterUpgrades>& schema);
    };

    static void Describe(Schema<SOFixedUpgradesByChapter>& schema);

    /// One slot per card: -1 for a card the popup draws itself, else an index
    /// into the offer (weapons first, then items, then power-ups), in random order.
    std::vector<int> GetFixedUpgrades(const std::vector<Brackenspire::WeaponType>& weaponPool,
                                      const std::vector<Brackenspire::ItemType>& itemPool,
                                      const std::vector<Brackenspire::PowerUpType>& powerUpPool, int cardCount,
                                      int chapter, int level) const;
    /// Whether the chapter forces this card at any of its levels.
    bool IsFixed(Brackenspire::ItemType item, int chapter, int level) const;
    bool IsFixed(Brackenspire::PowerUpType powerUp, int chapter, int level) const;
    static void Swap(std::vector<int>& array, int a, int b);

    std::vector<ChapterUpgrades> chaptersUpgrades;

private:
    const ChapterUpgrades* Chapter(int chapter) const;
};

}  // namespace Drovenix::Gameplay
