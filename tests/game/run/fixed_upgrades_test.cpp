#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/random.h"
#include "game/run/so_fixed_upgrades_by_chapter.h"

namespace Drovenix::Gameplay {
namespace {

using Brackenspire::ItemType;
using Brackenspire::PowerUpType;
using Brackenspire::WeaponType;

class FixedUpgrades : public ::testing::Test {
protected:
    void SetUp() override {
        Random::Seed(7);
        table.chaptersUpgrades.resize(2);
        auto& levels = table.chaptersUpgrades[1].levelsUpgrades;
        levels.resize(8);
        levels[2] = {{ItemType::HeatShield, ItemType::MowerBlade}, {PowerUpType::Manual}};
        levels[3] = {{ItemType::HeatShield, ItemType::MowerBlade, ItemType::Rubberball, ItemType::Laser}, {}};
        levels[7] = {{ItemType::Lightning}, {}};
    }
    static std::vector<int> Sorted(std::vector<int> slots) {
        std::sort(slots.begin(), slots.end());
        return slots;
    }
    SOFixedUpgradesByChapter table;
    const std::vector<WeaponType> weapons{WeaponType::Sword};
    std::vector<ItemType> items{ItemType::HeatShield, ItemType::MowerBlade, ItemType::Rubberball, ItemType::Laser};
    const std::vector<PowerUpType> powerUps{PowerUpType::BulletAmplifier, PowerUpType::Manual};
};

TEST_F(FixedUpgrades, ForcedCardsTakeSlotsWhileTheyCanStillBeTaken) {
    EXPECT_EQ(Sorted(table.GetFixedUpgrades(weapons, items, powerUps, 3, 2, 2)), (std::vector<int>{1, 2, 6}))
        << "items after the weapon, power-ups after the items";
    items.erase(items.begin());
    EXPECT_EQ(Sorted(table.GetFixedUpgrades(weapons, items, powerUps, 3, 2, 2)), (std::vector<int>{-1, 1, 5}))
        << "a card out of the pool is skipped";
    items.insert(items.begin(), ItemType::HeatShield);
    EXPECT_EQ(Sorted(table.GetFixedUpgrades(weapons, items, powerUps, 3, 2, 3)), (std::vector<int>{1, 2, 3}))
        << "no more than the cards";
    for (auto [chapter, level] : {std::pair{0, 2}, std::pair{3, 2}, std::pair{2, 8}, std::pair{1, 2}})
        EXPECT_EQ(table.GetFixedUpgrades(weapons, items, powerUps, 3, chapter, level), (std::vector<int>{-1, -1, -1}))
            << chapter << " " << level;
}

TEST_F(FixedUpgrades, TheForcedCardsComeInEveryOrder) {
    std::vector<std::vector<int>> seen;
    for (int i = 0; i < 60; ++i) {
        std::vector<int> slots = table.GetFixedUpgrades(weapons, items, powerUps, 3, 2, 2);
        if (std::find(seen.begin(), seen.end(), slots) == seen.end()) seen.push_back(slots);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(FixedUpgrades, ACardIsFixedForItsChapterAtEveryLevel) {
    EXPECT_TRUE(table.IsFixed(ItemType::Lightning, 2, 0));
    EXPECT_TRUE(table.IsFixed(PowerUpType::Manual, 2, 30));
    EXPECT_FALSE(table.IsFixed(ItemType::Lightning, 1, 7));
    EXPECT_FALSE(table.IsFixed(ItemType::Lightning, 0, 7));
    EXPECT_FALSE(table.IsFixed(PowerUpType::BulletAmplifier, 2, 2));
}

}  // namespace
}  // namespace Drovenix::Gameplay
