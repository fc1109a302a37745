/*
 * Checks that a run in progress survives being left: its state goes to the device store under the
 * key ResumeData0 and a later run is built from it. Most tests follow one cycle: Build starts a
 * run, Runtime::Advance plays it, NotifyFocus(false) writes the snapshot, ResetActive drops the
 * scene, and a second Build reads the store, after which Manager().Resumed() tells whether it was
 * accepted. Other tests plant the stored text by hand, in an earlier format or with damaged
 * content. Player data and pickup factors live outside the scene, so a reset alone does not clear
 * them.
 */
#include <gtest/gtest.h>

#include "engine/core/json_io.h"
#include "engine/storage/device_store.h"
#include "game/enemies/alien_spawner.h"
#include "game/power_ups/power_up_factors.h"
#include "game/run/run_fixture.h"
#include "game/run/tables/so_player_data.h"
#include "game/run/tables/so_resume_gameplay_data.h"

namespace Drovenix::Gameplay {
namespace {

using Brackenspire::ItemType;
using Brackenspire::WeaponType;
using Brackenspire::Data::GameMode;
using Brackenspire::Data::Rarity;
using Brackenspire::Data::Gameplay::SOPlayerData;

// Adds to the run scene a device store of its own, kept in a file under the test's folder. It has
// to be installed before the first Build, since a starting run looks there for a snapshot.
class ResumeSnapshot : public testing::RunFixture {
protected:
    // The base goes first because the database file is opened inside root, which the base
    // prepares.
    void SetUp() override {
        RunFixture::SetUp();
        DeviceStore::Install(KeyValueStore::Open((root / "device.sqlite").string()));
    }
    // The base resets the active scene while the store is still installed, so a run that touches
    // its snapshot on the way out still finds a store.
    void TearDown() override {
        RunFixture::TearDown();
        DeviceStore::Uninstall();
    }

    /// What a player would see of the run: gear, level, life and counters.
    struct Seen {
        // The values in Look are given by position, so the order of these members and of that list
        // must change together.
        int level, exp, gold, kills, goldCount;
        float life, maxLife, speed, gameTime;
        std::vector<std::pair<WeaponType, int>> weapons;
        std::vector<std::pair<ItemType, int>> items;
    };
    // Gathers the state from its three owners: the player data asset for level and gear, the
    // manager for the counters, the live character for life and speed. It therefore needs a built
    // scene.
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
        // Gear is reduced to id and level in inventory order, so a changed order fails the
        // comparison while a changed rarity goes unnoticed.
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
        // The clock gets a tolerance because Build ends with a step of its own. A step is about
        // 1/60 s, so two visits may add some 0.03 s, still within 0.05.
        EXPECT_NEAR(seen.gameTime, expected.gameTime, 0.05f);
        EXPECT_EQ(seen.weapons, expected.weapons);
        EXPECT_EQ(seen.items, expected.items);
    }
    /// What a new run would hold, so that only the snapshot can bring the run back.
    void ForgetTheLiveRun() {
        // This is the asset the scene names as its player data, and it outlives a scene reset.
        // Without the clearing, gear left in memory would pass for gear read back from the store.
        // The stats are not touched here.
        auto& data = Assets::Load<SOPlayerData>("data/run/player");
        data.SetLevel(0);
        data.SetExp(0);
        data.SetGold(0);
        data.Weapons().clear();
        data.Items().clear();
    }
    // A negative hit takes life; 100000 is far beyond the 20 of the fixture's enemies.
    void Kill(Character& unit) { ApplyHit(unit, Hit::Of(-100000)); }
};

TEST_F(ResumeSnapshot, ARunLeftByFocusLossResumesWithTheSameStateEvenWhenResumedTwice) {
    // A challenge that doubles the player's life is in force in every visit.
    const auto doubledLife = [](GameplayStats& stats) { stats.PlayerLife.factor = 2; };
    // The tier and the index are set for the first run only. The later builds pass just
    // doubledLife, so finding 2 and 1 again proves that they came from the snapshot.
    Build([&](GameplayStats& stats) {
        doubledLife(stats);
        stats.MainChallengeTier = 2;
        stats.ChallengeIndex = 1;
    });
    SOPlayerData& data = *Manager().PlayerData();
    data.Weapons().push_back({WeaponType::Sword, Rarity::Rare, 2});
    data.Items().push_back({ItemType::MowerBlade, 1});
    // With the fixture's thresholds of 5 and 10, 7 points pay for the first level and leave 2, so
    // both level and experience are non-zero in the snapshot.
    data.AddExp(7);
    data.SetGold(12);
    // The run's gold counter is separate from the gold in the player data, so each is set and
    // compared for itself.
    Manager().GoldCount = 12;
    Kill(SpawnEnemy({3, 0}));
    Kill(SpawnEnemy({4, 0}));
    // A power-up took the maximum above what a new character of the run gets.
    Stat& life = *ThePlayer().GetStat(Stat::StatType::life);
    // The doubled life of a new character is 200, so 260 can only be restored from the snapshot.
    // The maximum is raised first to make room for the value.
    life.SetMaxValue(260);
    life.SetValue(260);
    // Life now lies below its maximum, so a resume that simply refilled the player would be
    // noticed.
    ApplyHit(ThePlayer(), Hit::Of(-30));
    // A non-zero count gives the check for 0 after the resume something to prove.
    Loot::LootExperience::Count = 3;
    // Six seconds take the run past its first five, in which no snapshot is written.
    Runtime::Advance(60 * 6);
    const Seen before = Look();
    // These assertions guard the set-up: were the state still that of a fresh run, the comparisons
    // below would prove little.
    ASSERT_EQ(before.level, 1);
    ASSERT_EQ(before.kills, 2);
    ASSERT_LT(before.life, before.maxLife);
    ASSERT_FLOAT_EQ(before.maxLife, 260);

    // The second visit saves a run that was itself resumed. Anything applied again on each resume,
    // such as the life factor of 2 turning 260 into 520, would show up there.
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        Runtime::NotifyFocus(false);
        ASSERT_TRUE(DeviceStore::Get().HasKey("ResumeData0"));
        // The scene goes before the data is emptied, so the old run is no longer live when its
        // gear disappears.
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

// The stored text breaks off in the middle of a member, so it cannot be parsed. The key must be
// gone after the build, or the next start would meet the same text again.
TEST_F(ResumeSnapshot, AnUnreadableSnapshotIsDroppedAndANewRunStarts) {
    DeviceStore::Get().SetString("ResumeData0", "{\"Life\": ");
    Build();
    EXPECT_FALSE(Manager().Resumed());
    EXPECT_TRUE(Manager().IsGameStarted());
    EXPECT_FALSE(DeviceStore::Get().HasKey("ResumeData0"));
    EXPECT_FLOAT_EQ(ThePlayer().Life(), 100);
}

// Four seconds here and six in the other tests lie on either side of the limit.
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
    // No scene is built here: the test works on the snapshot asset and on the static factors
    // directly.
    auto& snapshot = Assets::Load<SOResumeGameplayData>("data/run/resume");
    snapshot.FromJson(R"({"NeodimioDistanceFactor": 2, "LootExperienceCount": 7, "PunchoutDamageBonusPercent": 1.25,
        "LootExperienceExperienceFactor": 1.5, "LootGoldLootGoldFactor": 3, "SmokeBombSmokeBombDodgeProb": 0.25})");
    // Reading the text fills the snapshot; this call carries its values over to the static members
    // that the game uses. The stored pickup count of 7 is deliberately not among them.
    snapshot.ResetItems();
    // Exact comparison works for these factors because 1.25, 1.5 and 0.25 have exact binary forms.
    EXPECT_EQ(Neodimio::DistanceFactor, 2);
    EXPECT_EQ(Punchout::DamageBonusPercent, 1.25f);
    EXPECT_EQ(Loot::LootExperience::ExperienceFactor, 1.5f);
    EXPECT_EQ(Loot::LootGold::LootGoldFactor, 3);
    EXPECT_EQ(SmokeBomb::SmokeBombDodgeProb, 0.25f);
    EXPECT_EQ(Loot::LootExperience::Count, 0) << "the pickups are not saved: their count starts again";

    const std::string saved = snapshot.ToJson();
    // The search is on raw text, so it pins the member name, the way the number is written and the
    // single space after the colon.
    for (const char* member : {"\"NeodimioDistanceFactor\": 2", "\"PunchoutDamageBonusPercent\": 1.25",
                               "\"LootGoldLootGoldFactor\": 3", "\"SmokeBombSmokeBombDodgeProb\": 0.25"})
        EXPECT_NE(saved.find(member), std::string::npos) << member << " in " << saved;

    // Neutral depends on how a value is used: 1 for a factor, 0 for a probability or a count.
    Loot::ResetClassWideFactors();
    EXPECT_EQ(Neodimio::DistanceFactor, 1);
    EXPECT_EQ(Punchout::DamageBonusPercent, 1);
    EXPECT_EQ(SmokeBomb::SmokeBombDodgeProb, 0);
    EXPECT_EQ(Loot::LootExperience::Count, 0);
    // The static factors have just been reset, so the 3 below can only come from the snapshot's
    // own copy, which an empty document leaves alone.
    snapshot.FromJson("{}");
    snapshot.ResetItems();
    EXPECT_EQ(Loot::LootGold::LootGoldFactor, 3) << "a member the document lacks keeps what the snapshot held";
}

// A level of one boss at 8 s that ends at 30 s.
TEST_F(ResumeSnapshot, ARunResumedAfterItsBossFellFightsItNoMoreAndIsWonAtItsEnd) {
    // The boss uses the ordinary enemy's data and template, so its life is 20 as well and one Kill
    // is enough.
    Write("data/levels/bosses", R"({"class": "SOBossSpawnData",
        "SpawnData": [{"Time": 8, "BossData": "data/characters/enemy", "BossPrefab": "templates/enemy"}]})");
    Write("data/levels",
          R"({"class": "SOLevelsData", "currentMap": {"type": "Regular", "chapter": "_01_TheBigCrash"},
        "chapters": [{"Number": 1, "MapSize": [100, 100], "MapEndTime": 30, "maxEnemies": 100, "bossData": "data/levels/bosses",
                      "cameraSettings": {"OrthographicSize": 12, "Bounds": {"topRight": [100, 100], "topLeft": [-100, 100],
                          "bottomLeft": [-100, -100], "bottomRight": [100, -100]}}}]})");
    // The scene is written again with a spawner, since the fixture's default scene has none and
    // would stage no boss.
    WriteRunScene({}, true);
    // The container is looked up on each call because the second Build replaces the manager. The
    // life check leaves out a beaten boss that may still hang in the container.
    const auto bosses = [] {
        std::vector<Enemy*> all, found;
        GameManager::Instance()->AliensContainer()->GetAllInChildren<Enemy>(all);
        for (Enemy* enemy : all)
            if (enemy->IsBoss() && enemy->Life() > 0) found.push_back(enemy);
        return found;
    };
    Build();
    // Nine seconds is one past the boss's time of 8.
    Runtime::Advance(60 * 9);
    ASSERT_EQ(bosses().size(), 1u);
    Kill(*bosses().front());
    // The time between the kill and the focus loss lets the death be counted, so the snapshot
    // holds one killed boss.
    Runtime::Advance(60 * 3);
    ASSERT_EQ(Manager().GameStats()->KilledBosses(), 1);
    Runtime::NotifyFocus(false);

    Runtime::ResetActive();
    Build();
    ASSERT_TRUE(Manager().Resumed());
    Runtime::Advance(60 * 5);
    EXPECT_TRUE(bosses().empty()) << "the beaten boss does not come back";
    // The index already points past entry 0, the only boss of the level, which is why none is
    // spawned again.
    EXPECT_EQ(Manager().AliensSpawner()->BossSpawnDataIndex(), 1);
    // Stops at the first step that decides the run. The cap of 1800 steps, 30 s or the whole map's
    // length, makes a run that is not won fail the test instead of looping on.
    for (int i = 0; i < 60 * 30 && Manager().Outcome() == Brackenspire::Data::GameOutcome::Interrupted; ++i)
        Runtime::Step();
    EXPECT_EQ(Manager().Outcome(), Brackenspire::Data::GameOutcome::Won);
    EXPECT_LT(GameNow(), 31) << "won at the map's end";
    // Still 1: the kill before the break is kept and not counted twice.
    EXPECT_EQ(Manager().GameStats()->KilledBosses(), 1);
}

// The snapshot as the game wrote it before its members took their present
// names: lower-case player data with the template's path, stats as
// "type"/"value"/"maxValue", the chapter's index as a name.
constexpr const char* EarlierSnapshot = R"({
  "PlayerData": {"DamageBonus": 1.5, "WeaponDamageBonus": 0, "defaultPlayerData": "data/run/default", "gold": 12,
                 "exp": 3, "level": 2, "stats": {"Stats": [{"locked": false, "type": "life", "value": 100, "maxValue": 100},
                 {"locked": false, "type": "speed", "value": 5, "maxValue": 5}]},
                 "Weapons": [{"Id": "Sword", "Rarity": "Rare", "Level": 2}], "Items": [{"Id": "MowerBlade", "Level": 1}],
                 "PowerUps": [], "ExpByLevel": [5, 10]},
  "ResumePlayerData": {"DamageBonus": 1.5, "WeaponDamageBonus": 0, "defaultPlayerData": "data/run/default", "gold": 12,
                 "exp": 3, "level": 2, "stats": {"Stats": [{"locked": false, "type": "life", "value": 100, "maxValue": 100},
                 {"locked": false, "type": "speed", "value": 5, "maxValue": 5}]},
                 "Weapons": [{"Id": "Sword", "Rarity": "Rare", "Level": 2}], "Items": [{"Id": "MowerBlade", "Level": 1}],
                 "PowerUps": [], "ExpByLevel": [5, 10]},
  "GameModifiers": [], "LifeBonus": 0, "DamageBonus": 0, "Life": 70, "MaxLife": 100, "Speed": 5,
  "BannedItemsByPrestige": [], "BannedWeaponsByPrestige": [], "BannedPowerUpsByPrestige": [],
  "weaponsDamageStats": [], "itemsDamageStats": [],
  "CurrentMap": {"type": "Regular", "chapter": "_01_TheBigCrash", "ChapterIndex": "_01_TheBigCrash"},
  "KilledBosses": 0, "CurrentGameTime": 42, "ElapsedTime": 50, "FreeResurrections": 0, "ResurrectionCount": 0,
  "KillCount": 17, "GoldCount": 12, "RerollUsed": true, "Pasives": [],
  "BeaconLife": {"locked": false, "type": "life", "value": 0, "maxValue": 0},
  "GameStartTime": 3, "Resume": true
})";

// Compares the reward counter at both kinds of start: 0 in a new run, so the full number is still
// to be given, and the maximum in a resumed one, so nothing is left to give.
TEST_F(ResumeSnapshot, AResumedBeaconRunOwesNoneOfItsUpgradesAndANewOneOwesThemAll) {
    // Mode is what sets this level apart from the fixture's own; it must be written before Build
    // reads the levels.
    Write("data/levels",
          R"({"class": "SOLevelsData", "currentMap": {"type": "Regular", "chapter": "_01_TheBigCrash"},
        "chapters": [{"Number": 1, "Mode": "Beacon", "MapSize": [100, 100], "MapEndTime": 300, "maxEnemies": 0,
                      "cameraSettings": {"OrthographicSize": 12, "Bounds": {"topRight": [100, 100], "topLeft": [-100, 100],
                          "bottomLeft": [-100, -100], "bottomRight": [100, -100]}}}]})");
    Build();
    ASSERT_EQ(Manager().Mode(), GameMode::Beacon);
    EXPECT_EQ(Manager().BeaconModeRewardCount(), 0);
    Runtime::Advance(60 * 6);
    Runtime::NotifyFocus(false);

    Runtime::ResetActive();
    Build();
    ASSERT_TRUE(Manager().Resumed());
    EXPECT_EQ(Manager().BeaconModeRewardCount(), Manager().MaxBeaconModeUpgrades());
}

TEST_F(ResumeSnapshot, ARunSavedInTheEarlierFormatResumesAndIsSavedAgainInTheNewOne) {
    // The text has to be in the store before Build, because the run decides on resuming while it
    // starts.
    DeviceStore::Get().SetString("ResumeData0", EarlierSnapshot);
    Build();
    ASSERT_TRUE(Manager().Resumed());
    const Seen seen = Look();
    EXPECT_EQ(seen.level, 2);
    EXPECT_EQ(seen.exp, 3);
    EXPECT_EQ(seen.kills, 17);
    EXPECT_FLOAT_EQ(seen.life, 70);
    // The clock continues from CurrentGameTime, 42, and not from ElapsedTime, 50.
    EXPECT_NEAR(seen.gameTime, 42, 0.05f);
    EXPECT_EQ(seen.weapons, (std::vector<std::pair<WeaponType, int>>{{WeaponType::Sword, 2}}));
    EXPECT_EQ(seen.items, (std::vector<std::pair<ItemType, int>>{{ItemType::MowerBlade, 1}}));

    // The restored clock is already past five seconds, so the resumed run may be saved without
    // playing on.
    Runtime::NotifyFocus(false);
    const std::string saved = DeviceStore::Get().GetString("ResumeData0");
    const JsonDocument document = JsonDocument::Parse(saved);
    const JsonIn player = *document.Root().Find("ResumePlayerData");
    // The earlier text spelled some of these in lower case, such as gold, exp and level; finding
    // the capitalised names shows that the run was written anew.
    for (const char* member : {"DamageBonus", "WeaponDamageBonus", "ExpByLevel", "Gold", "Exp", "Level", "Stats",
                               "Weapons", "Items", "PowerUps"})
        EXPECT_TRUE(player.Find(member)) << member;
    EXPECT_FALSE(player.Find("defaultPlayerData")) << "the template stays out of the snapshot";
    // Stats is an object that holds a list also called Stats, hence the double lookup; life is its
    // first entry.
    const JsonIn life = (*(*player.Find("Stats")).Find("Stats"))[0];
    EXPECT_EQ(life.Find("Type")->String(), "life");
    EXPECT_EQ(life.Find("MaxValue")->Number(), 100);
    // The chapter's index, a name in the earlier text, is now a number, and the first chapter
    // counts as 0.
    EXPECT_EQ(document.Root().Find("CurrentMap")->Find("ChapterIndex")->Integer(), 0);
    EXPECT_TRUE(document.Root().Find("BeaconLife")->Find("Value"));

    Runtime::ResetActive();
    // Level and gear are emptied again, so the second resume has to rely on the newly written
    // text.
    ForgetTheLiveRun();
    Build();
    ASSERT_TRUE(Manager().Resumed());
    EXPECT_EQ(Look().level, 2) << "the new format reads back";
    EXPECT_FLOAT_EQ(Look().life, 70);
    EXPECT_FLOAT_EQ(Manager().PlayerData()->Stats()->GetStat(Stat::StatType::life)->MaxValue(), 100)
        << "a stat's maximum is read before its value";
}

// What cannot be a run is kept aside and never offered; the run starts anew at full life.
TEST_F(ResumeSnapshot, ASnapshotThatHoldsNoRunIsSetAsideAndANewRunStarts) {
    const std::string earlier = EarlierSnapshot;
    // Makes one broken variant by replacing the first match in the earlier snapshot. The searched
    // text must occur there exactly, spaces included: otherwise find gives npos and replace throws
    // std::out_of_range.
    const auto with = [&earlier](std::string_view from, std::string_view to) {
        std::string text = earlier;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Apart from the first two, each text is well-formed JSON with one thing wrong: no life left,
    // a negative maximum, text for a number, a missing speed, an unknown chapter, a tutorial map,
    // a negative time, or a number where the player data belongs. In the last, the old object
    // moves under the name x to keep the text parseable.
    for (const std::string& text :
         {std::string("[]"), std::string("{}"), with(R"("Life": 70)", R"("Life": 0)"),
          with(R"("MaxLife": 100)", R"("MaxLife": -1)"), with(R"("Life": 70)", R"("Life": "NaN")"),
          with(R"("Speed": 5,)", ""), with(R"("chapter": "_01_TheBigCrash")", R"("chapter": 99)"),
          with(R"("type": "Regular")", R"("type": "Tutorial")"),
          with(R"("CurrentGameTime": 42)", R"("CurrentGameTime": -3)"),
          with(R"("ResumePlayerData": {)", R"("ResumePlayerData": 4, "x": {)")}) {
        SCOPED_TRACE(text.substr(0, 200));
        DeviceStore::Get().SetString("ResumeData0", text);
        Build();
        EXPECT_FALSE(Manager().Resumed());
        EXPECT_FALSE(DeviceStore::Get().HasKey("ResumeData0"));
        // 100 is the full life of a new player; the snapshot's 70 would mean that part of it had
        // been used.
        EXPECT_FLOAT_EQ(ThePlayer().Life(), 100);
        Runtime::ResetActive();
    }
}

// ResumeTime is a static function of its three arguments, so no scene or fixture is needed.
TEST(ResumeTime, GoesBackToTheWaveUnderWayOrTenSecondsIntoABossFight) {
    const std::vector<float> waves{0, 60, 120, 240};
    struct Case {
        float now;
        bool boss;
        std::vector<float> waves;
        float expected;
    };
    // At 200 the wave begun at 120 is under way, so time goes back to 120. In a boss fight at 300
    // the waves are ignored and 10 s are taken off, giving 290. At 30, before a first wave at 60,
    // time moves forward to 60. Without waves, 50 stays 50.
    for (const Case& c : {Case{200, false, waves, 120}, Case{300, true, waves, 290}, Case{30, false, {60, 120}, 60},
                          Case{50, false, {}, 50}}) {
        SCOPED_TRACE(c.now);
        EXPECT_FLOAT_EQ(GameManager::ResumeTime(c.now, c.boss, c.waves), c.expected);
    }
}

}  // namespace
}  // namespace Drovenix::Gameplay
