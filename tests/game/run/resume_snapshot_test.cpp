#include <gtest/gtest.h>

#include "engine/storage/device_store.h"
#include "game/power_ups/power_up_factors.h"
#include "game/run/run_fixture.h"
#include "game/run/tables/so_player_data.h"
#include "game/run/tables/so_resume_gameplay_data.h"

namespace Drovenix::Gameplay {
namespace {

using Brackenspire::ItemType;
using Brackenspire::WeaponType;
using Brackenspire::Data::Rarity;
using Brackenspire::Data::Gameplay::SOPlayerData;

class ResumeSnapshot : public testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        DeviceStore::Install(KeyValueStore::Open((root / "device.sqlite").string()));
    }
    void TearDown() override {
        RunFixture::TearDown();
        DeviceStore::Uninstall();
    }

    /// What a player would see of the run: gear, level, life and counters.
    struct Seen {
        int level, exp, gold, kills, goldCount;
        float life, maxLife, speed, gameTime;
        std::vector<std::pair<WeaponType, int>> weapons;
        std::vector<std::pair<ItemType, int>> items;
    };
    Seen Look() {
        SOPlayerData& data = *Manager().PlayerData();
        Seen seen{data.Level(),
                  data.Exp(),
                  data.Gold(),
                  Manager().KillCount,
                  Manager().GoldCount,
                  ThePlayer().Life(),
                  ThePlayer().GetStat(Stat::StatType::life)->MaxValue(),
                  ThePlayer().GetStat(Stat::StatType::speed)->Value(),
                  GameNow(),
                  {},
                  {}};
        for (const auto& entry : data.Weapons()) seen.weapons.emplace_back(entry.Id, entry.Level);
        for (const auto& entry : data.Items()) seen.items.emplace_back(entry.Id, entry.Level);
        return seen;
    }
    void ExpectSame(const Seen& seen, const Seen& expected) {
        EXPECT_EQ(seen.level, expected.level);
        EXPECT_EQ(seen.exp, expected.exp);
        EXPECT_EQ(seen.gold, expected.gold);
        EXPECT_EQ(seen.kills, expected.kills);
        EXPECT_EQ(seen.goldCount, expected.goldCount);
        EXPECT_FLOAT_EQ(seen.life, expected.life);
        EXPECT_FLOAT_EQ(seen.maxLife, expected.maxLife);
        EXPECT_FLOAT_EQ(seen.speed, expected.speed);
        EXPECT_NEAR(seen.gameTime, expected.gameTime, 0.05f);
        EXPECT_EQ(seen.weapons, expected.weapons);
        EXPECT_EQ(seen.items, expected.items);
    }
    /// What a new run would hold, so that only the snapshot can bring the run back.
    void ForgetTheLiveRun() {
        auto& data = Assets::Load<SOPlayerData>("data/run/player");
        data.SetLevel(0);
        data.SetExp(0);
        data.SetGold(0);
        data.Weapons().clear();
        data.Items().clear();
    }
    void Kill(Character& unit) { ApplyHit(unit, Hit::Of(-100000)); }
};

TEST_F(ResumeSnapshot, ARunLeftByFocusLossResumesWithTheSameStateEvenWhenResumedTwice) {
    // A challenge that doubles the player's life is in force in every visit.
    const auto doubledLife = [](GameplayStats& stats) { stats.PlayerLifeFactor = 2; };
    Build([&](GameplayStats& stats) {
        doubledLife(stats);
        stats.MainChallengeTier = 2;
        stats.ChallengeIndex = 1;
    });
    SOPlayerData& data = *Manager().PlayerData();
    data.Weapons().push_back({WeaponType::Sword, Rarity::Rare, 2});
    data.Items().push_back({ItemType::MowerBlade, 1});
    data.AddExp(7);
    data.SetGold(12);
    Manager().GoldCount = 12;
    Kill(SpawnEnemy({3, 0}));
    Kill(SpawnEnemy({4, 0}));
    // A power-up took the maximum above what a new character of the run gets.
    Stat& life = *ThePlayer().GetStat(Stat::StatType::life);
    life.SetMaxValue(260);
    life.SetValue(260);
    ApplyHit(ThePlayer(), Hit::Of(-30));
    Loot::LootExperience::Count = 3;
    Runtime::Advance(60 * 6);
    const Seen before = Look();
    ASSERT_EQ(before.level, 1);
    ASSERT_EQ(before.kills, 2);
    ASSERT_LT(before.life, before.maxLife);
    ASSERT_FLOAT_EQ(before.maxLife, 260);

    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        Runtime::NotifyFocus(false);
        ASSERT_TRUE(DeviceStore::Get().HasKey("ResumeData0"));
        Runtime::ResetActive();
        ForgetTheLiveRun();
        Build(doubledLife);
        ASSERT_TRUE(Manager().Resumed());
        ExpectSame(Look(), before);
        EXPECT_EQ(Manager().GameStats()->MainChallengeTier, 2);
        EXPECT_EQ(Manager().GameStats()->ChallengeIndex, 1);
        EXPECT_EQ(Loot::LootExperience::Count, 0) << "no saved pickup lies on the resumed map";
    }
}

TEST_F(ResumeSnapshot, AnUnreadableSnapshotIsDroppedAndANewRunStarts) {
    DeviceStore::Get().SetString("ResumeData0", "{\"Life\": ");
    Build();
    EXPECT_FALSE(Manager().Resumed());
    EXPECT_TRUE(Manager().IsGameStarted());
    EXPECT_FALSE(DeviceStore::Get().HasKey("ResumeData0"));
    EXPECT_FLOAT_EQ(ThePlayer().Life(), 100);
}

TEST_F(ResumeSnapshot, NoSnapshotIsWrittenInTheFirstFiveSeconds) {
    Build();
    Runtime::Advance(60 * 4);
    Runtime::NotifyFocus(false);
    EXPECT_FALSE(DeviceStore::Get().HasKey("ResumeData0"));
}

// The factors of pickups and power-ups are run values: a new run puts them
// back to neutral in one loop, the snapshot keeps each under the member name
// it has always had, and a snapshot written before reads back the same.
TEST_F(ResumeSnapshot, RunValuesResetTogetherAndASnapshotOfOldStillGivesThemBack) {
    using namespace PowerUps;
    auto& snapshot = Assets::Load<SOResumeGameplayData>("data/run/resume");
    snapshot.FromJson(R"({"NeodimioDistanceFactor": 2, "LootExperienceCount": 7, "PunchoutDamageBonusPercent": 1.25,
        "LootExperienceExperienceFactor": 1.5, "LootGoldLootGoldFactor": 3, "SmokeBombSmokeBombDodgeProb": 0.25})");
    snapshot.ResetItems();
    EXPECT_EQ(Neodimio::DistanceFactor, 2);
    EXPECT_EQ(Punchout::DamageBonusPercent, 1.25f);
    EXPECT_EQ(Loot::LootExperience::ExperienceFactor, 1.5f);
    EXPECT_EQ(Loot::LootGold::LootGoldFactor, 3);
    EXPECT_EQ(SmokeBomb::SmokeBombDodgeProb, 0.25f);
    EXPECT_EQ(Loot::LootExperience::Count, 0) << "the pickups are not saved: their count starts again";

    const std::string saved = snapshot.ToJson();
    for (const char* member : {"\"NeodimioDistanceFactor\": 2", "\"PunchoutDamageBonusPercent\": 1.25",
                               "\"LootGoldLootGoldFactor\": 3", "\"SmokeBombSmokeBombDodgeProb\": 0.25"})
        EXPECT_NE(saved.find(member), std::string::npos) << member << " in " << saved;

    Loot::ResetClassWideFactors();
    EXPECT_EQ(Neodimio::DistanceFactor, 1);
    EXPECT_EQ(Punchout::DamageBonusPercent, 1);
    EXPECT_EQ(SmokeBomb::SmokeBombDodgeProb, 0);
    EXPECT_EQ(Loot::LootExperience::Count, 0);
    snapshot.FromJson("{}");
    snapshot.ResetItems();
    EXPECT_EQ(Loot::LootGold::LootGoldFactor, 3) << "a member the document lacks keeps what the snapshot held";
}

TEST(ResumeTime, GoesBackToTheWaveUnderWayOrTenSecondsIntoABossFight) {
    const std::vector<float> waves{0, 60, 120, 240};
    struct Case {
        float now;
        bool boss;
        std::vector<float> waves;
        float expected;
    };
    for (const Case& c : {Case{200, false, waves, 120}, Case{300, true, waves, 290}, Case{30, false, {60, 120}, 60},
                          Case{50, false, {}, 50}}) {
        SCOPED_TRACE(c.now);
        EXPECT_FLOAT_EQ(GameManager::ResumeTime(c.now, c.boss, c.waves), c.expected);
    }
}

}  // namespace
}  // namespace Drovenix::Gameplay
