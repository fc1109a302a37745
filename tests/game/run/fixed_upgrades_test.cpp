/*
 * Checks which upgrade cards a chapter table forces at a given run level, and where they stand
 * among the cards on offer. Both tests share one small table made by Fill. Forced cards come back
 * as positions in the weapon, item and power-up pools laid end to end, with -1 for a place that
 * stays free.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/random.h"
#include "game/run/tables/so_fixed_upgrades.h"

namespace Drovenix::Gameplay {
namespace {

using Brackenspire::ItemType;
using Brackenspire::PowerUpType;
using Brackenspire::WeaponType;

/// Level 2 forces, at run level 1, the heat shield, the mower blades and an energy drink.
void Fill(SOFixedUpgradesByChapter& table) {
    // Chapters count from one but run levels index directly: chapter 2 is element 1, while run
    // level 1 is element 1 and run level 7 is element 7.
    table.chaptersUpgrades.resize(2);
    table.chaptersUpgrades[1].levelsUpgrades.resize(8);
    table.chaptersUpgrades[1].levelsUpgrades[1] = {{ItemType::HeatShield, ItemType::MowerBlade},
                                                   {PowerUpType::EnergyDrink}};
    table.chaptersUpgrades[1].levelsUpgrades[7] = {{ItemType::Laser}, {}};
}

// With one weapon at 0, three items fill 1 to 3 and the two power-ups 4 and 5, so the shield, the
// blades and the drink are 2, 3 and 5. Without the shield the later cards move down: the blades
// are 2, the drink is 4, and one place stays -1.
TEST(FixedUpgrades, ForcedCardsTakeTheirPlacesWhileTheyStandInThePools) {
    Random::Seed(1);
    SOFixedUpgradesByChapter table;
    Fill(table);
    const std::vector<WeaponType> weapons{WeaponType::MachineGun};
    const std::vector<PowerUpType> powerUps{PowerUpType::Manual, PowerUpType::EnergyDrink};
    struct Case {
        std::vector<ItemType> items;
        int chapter, level;
        std::vector<int> fixed;  // sorted
    };
    const std::vector<Case> cases{
        {{ItemType::Rubberball, ItemType::HeatShield, ItemType::MowerBlade}, 2, 1, {2, 3, 5}},
        {{ItemType::Rubberball, ItemType::MowerBlade}, 2, 1, {-1, 2, 4}},    // the shield is not in the pools
        {{ItemType::HeatShield, ItemType::MowerBlade}, 0, 1, {-1, -1, -1}},  // a map without a number
        {{ItemType::HeatShield, ItemType::MowerBlade}, 2, 9, {-1, -1, -1}},  // no entry for that run level
        {{ItemType::HeatShield, ItemType::MowerBlade}, 3, 1, {-1, -1, -1}},  // beyond the table
    };
    for (const Case& c : cases) {
        // The result is sorted before comparing, so the test checks which cards are forced and not
        // which place each one got.
        auto fixed = table.GetFixedUpgrades(weapons, c.items, powerUps, 3, c.chapter, c.level);
        std::sort(fixed.begin(), fixed.end());
        EXPECT_EQ(fixed, c.fixed) << "level " << c.chapter << ", run level " << c.level;
    }
    // Only two places are asked for here. The shield and the blades take positions 1 and 2, which
    // leaves none for the drink at 4.
    const auto two = table.GetFixedUpgrades(weapons, {ItemType::HeatShield, ItemType::MowerBlade}, powerUps, 2, 2, 1);
    EXPECT_EQ(two.size(), 2u);
    EXPECT_EQ(std::count(two.begin(), two.end(), 4), 0) << "the power-up comes after the items and finds no place";
}

// The last argument does not narrow the answer: the laser is forced at run level 7 yet is marked
// when asked at 1. Chapter 0 marks nothing, even at the laser's own run level.
TEST(FixedUpgrades, ACardIsMarkedWhenItsLevelForcesItAtAnyRunLevel) {
    SOFixedUpgradesByChapter table;
    Fill(table);
    EXPECT_TRUE(table.IsFixed(ItemType::Laser, 2, 1));
    EXPECT_TRUE(table.IsFixed(PowerUpType::EnergyDrink, 2, 5));
    EXPECT_FALSE(table.IsFixed(ItemType::Rubberball, 2, 1));
    EXPECT_FALSE(table.IsFixed(ItemType::Laser, 0, 7));
}

}  // namespace
}  // namespace Drovenix::Gameplay
