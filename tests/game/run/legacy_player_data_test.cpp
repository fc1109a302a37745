/*
 * Checks the older run data: its JSON form, its level-up rule and its gear lists. Experience goes
 * through SetExp, which either levels up and opens the cards or, while cards are open, hands the
 * value to the display to wait. Loading a document uses the same rule, so reading a save can
 * itself raise the level.
 */
#include <gtest/gtest.h>

#include "engine/core/json_io.h"
#include "game/run/legacy/legacy_player_data.h"

namespace Drovenix::PlayerData {
namespace {

/// A run display whose level-up cards may be open.
struct Cards final : Brackenspire::Data::Gameplay::LevelUpDisplay {
    bool open = false;
    bool queued = false;
    int total = 0;
    bool UpgradePopupOpen() const override { return open; }
    void QueueExperience(int value) override {
        // The first value sets the total and marks it as queued; later ones arrive through
        // AddQueuedExperience and add to it.
        queued = true;
        total = value;
    }
    void AddQueuedExperience(int reward) override { total += reward; }
    bool ExperienceQueued() const override { return queued; }
    void MarkUpgradePopupOpen() override { open = true; }
};

class LegacyRunData : public ::testing::Test {
protected:
    // The display is one pointer shared by all run data. It is set to this fixture's object and
    // cleared again in TearDown, because that object is gone after the test.
    void SetUp() override { SOPlayerData::Display() = &cards; }
    void TearDown() override { SOPlayerData::Display() = nullptr; }
    Cards cards;
};

TEST_F(LegacyRunData, TheDocumentWritesItsListsAsIdNumbersAndReadsBackThroughTheLevelRule) {
    SOPlayerData data;
    data.SetGold(12);
    data.SetLevel(2);
    data.ExpByLevel = {10, 20, 30, 40};
    data.SetExp(29);  // below the threshold of level 2
    // The id is written as the bare number 107, as the check on the document below shows.
    data.SetWeapons({{static_cast<WeaponEnum>(107), 3}});
    const std::string json = DataSerlializer::ToJson(data);
    const eng::JsonDocument document = eng::JsonDocument::Parse(json);
    const eng::JsonIn weapons = *document.Root().Find("Weapons");
    ASSERT_EQ(weapons.Size(), 1u);
    EXPECT_EQ(weapons[0].Find("Weapon")->Integer(), 107);
    EXPECT_EQ(weapons[0].Find("Level")->Integer(), 3);
    EXPECT_EQ(document.Root().Find("Items")->Size(), 0u);
    EXPECT_EQ(document.Root().Find("PowerUps")->Size(), 0u);

    // Read into fresh data whose threshold for level 2 is 29: the loaded experience levels up.
    SOPlayerData loaded;
    loaded.ExpByLevel = {10, 20, 29, 40};
    int golds = 0, levels = 0;
    loaded.OnGoldUpdated.Add(this, [&] { ++golds; });
    loaded.OnLevelUpdated.Add(this, [&] { ++levels; });
    DataSerlializer::FromJson(loaded, json);
    EXPECT_EQ(loaded.Gold(), 12);
    EXPECT_EQ(golds, 1);
    // 29 reaches the lower threshold, so the stored level 2 becomes 3 with no experience left
    // over, and the level event is heard once in the whole load.
    EXPECT_EQ(loaded.Level(), 3);
    EXPECT_EQ(loaded.Exp(), 0);
    EXPECT_EQ(levels, 1);
    EXPECT_TRUE(cards.open);
    EXPECT_EQ(loaded.GetWeaponLevel(static_cast<WeaponEnum>(107)), 3);
    // An item that is not held reads -1, since 0 could be a real level.
    EXPECT_EQ(loaded.GetItemLevel(ItemEnum::HeatShield), -1);
}

// Both values pass the threshold of 10, but with the cards open neither is applied. The level's
// experience stays 0, so the second value adds all of its 15 and the total is 27.
TEST_F(LegacyRunData, ExperienceWaitsBehindOpenCards) {
    SOPlayerData data;
    data.ExpByLevel = {10, 10};
    cards.open = true;
    data.SetExp(12);
    EXPECT_TRUE(cards.queued);
    EXPECT_EQ(cards.total, 12);
    data.SetExp(15);
    EXPECT_EQ(cards.total, 12 + 15) << "a further value adds what it holds above the level's experience";
    EXPECT_EQ(data.Level(), 0);
    EXPECT_EQ(data.Exp(), 0);
}

// Members are applied as they are read and nothing is rolled back: gold 5 and experience 3 stay
// after the error. A value of the wrong type raises the same error as an absent list.
TEST_F(LegacyRunData, ADamagedDocumentStopsAtItsMemberAndKeepsWhatCameBefore) {
    SOPlayerData data;
    data.ExpByLevel = {100};
    EXPECT_THROW(DataSerlializer::FromJson(data, R"({"Gold": 5, "Level": 1, "Exp": 3, "Items": []})"),
                 eng::ContentError);
    EXPECT_EQ(data.Gold(), 5);
    EXPECT_EQ(data.Exp(), 3);
    EXPECT_THROW(DataSerlializer::FromJson(data, R"({"Gold": "lots"})"), eng::ContentError);
}

// Setting a level changes every entry with that id, so both shields go to 5, while removing takes
// only the first match and leaves the second shield behind the blade.
TEST_F(LegacyRunData, ListsChangeByIdFirstOrEvery) {
    SOPlayerData data;
    data.SetItems({{ItemEnum::HeatShield, 1}, {ItemEnum::MowerBlade, 2}, {ItemEnum::HeatShield, 3}});
    data.SetItemLevel(ItemEnum::HeatShield, 5);
    EXPECT_EQ(data.Items()[0].Level, 5);
    EXPECT_EQ(data.Items()[2].Level, 5);
    data.RemoveItem(ItemEnum::HeatShield);
    ASSERT_EQ(data.Items().size(), 2u);
    EXPECT_EQ(data.Items()[0].Item, ItemEnum::MowerBlade);
    data.RemoveItem(ItemEnum::Jalapeno);  // none: nothing happens
    EXPECT_EQ(data.Items().size(), 2u);
}

}  // namespace
}  // namespace Drovenix::PlayerData
