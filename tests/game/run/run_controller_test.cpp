/*
 * Drives a run from its start to its outcome through GameManager and checks the clock, pauses,
 * death and resurrection, levelling, enemy damage and the way back to the menu. Tests usually tune
 * the run in Build, step the runtime and then read the manager, the player or the list of
 * outcomes. That list is filled from the manager's end event. The events are static and outlive a
 * scene, so listeners are keyed by the fixture and taken off again.
 */
#include <gtest/gtest.h>

#include "engine/storage/device_store.h"
#include "game/characters/movement/body2d.h"
#include "game/run/run_fixture.h"
#include "game/run/tables/so_enemy_damage_data.h"
#include "game/run/tables/so_player_data.h"
#include "game/ui/menu/scene_loader.h"

namespace Drovenix::Gameplay {
namespace {

using Brackenspire::WeaponType;
using Brackenspire::Data::EndGameData;
using Brackenspire::Data::GameOutcome;

// Records each announced end of a run, so a test can check both which outcome came and that no
// second one followed.
class RunController : public testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        GameManager::OnGameEnded.Add(this, [this](const EndGameData& data) { outcomes.push_back(data.outcome); });
    }
    // The listener goes before the base drops the scene, so nothing announced during the reset is
    // recorded and the static event keeps no pointer to a finished fixture.
    void TearDown() override {
        GameManager::OnGameEnded.RemoveAll(this);
        RunFixture::TearDown();
    }
    void Kill(Character& unit) { ApplyHit(unit, Hit::Of(-100000)); }
    std::vector<GameOutcome> outcomes;
};

TEST_F(RunController, StartsAtOnceWithTheClockRunningAndThePlayerSpawned) {
    int started = 0, spawned = 0;
    // Both listeners are added before Build because both events fire during it. They capture local
    // counters by reference, so they must be removed before the test returns.
    GameManager::OnGameStarted.Add(this, [&started](const GameManager::Map&) { ++started; });
    GameManager::OnPlayerSpawned.Add(this, [&spawned](Player&) { ++spawned; });
    Build();
    EXPECT_TRUE(Manager().IsGameStarted());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(spawned, 1);
    Runtime::Advance(60);
    // Build's own step and these 60 make 61, about 1.017 s, which the tolerance of 0.05 covers.
    EXPECT_NEAR(GameNow(), 1, 0.05f);
    GameTime::Instance()->Pause(GameTime::PauseApplicants::PausePopup);
    Runtime::Advance(60);
    EXPECT_NEAR(GameNow(), 1, 0.05f) << "a held request stops the run's time";
    GameManager::OnGameStarted.RemoveAll(this);
    GameManager::OnPlayerSpawned.RemoveAll(this);
}

TEST_F(RunController, EveryRunningStepIsOneStepOfGameTimeFromTheFirst) {
    // Engine time passes before a run (the logo, the login, the menu); none
    // of it is the run's.
    Runtime::Advance(600);
    Build();
    // The 600 earlier steps must not arrive as one large delta in the run's first step.
    EXPECT_FLOAT_EQ(GameDelta(), Runtime::DeltaTime());
    Runtime::Advance(1);
    EXPECT_FLOAT_EQ(GameDelta(), Runtime::DeltaTime());
    GameTime::Instance()->Pause(GameTime::PauseApplicants::PausePopup);
    Runtime::Advance(30);
    EXPECT_EQ(GameDelta(), 0);
    GameTime::Instance()->Unpause(GameTime::PauseApplicants::PausePopup);
    // The first step after the pause is again a single one, not the 30 paused steps added to it.
    Runtime::Advance(1);
    EXPECT_FLOAT_EQ(GameDelta(), Runtime::DeltaTime()) << "the pause is not counted";
}

// A death does not end the run at once, so a win can come in between. The 90 steps, 1.5 s, leave
// time for a late Lost to appear in the list; only Won may be there.
TEST_F(RunController, ADeathsDelayedEndIsDroppedWhenTheRunWasWonMeanwhile) {
    Build();
    Kill(ThePlayer());
    Manager().EndGame(true);
    Runtime::Advance(90);
    EXPECT_EQ(outcomes, (std::vector<GameOutcome>{GameOutcome::Won}));
}

// Quit on a running game would be an end of its own; after EndGame the list must keep its one
// entry.
TEST_F(RunController, QuittingAfterTheEndReportsNothingMore) {
    Build();
    Manager().EndGame(false);
    Manager().Quit();
    EXPECT_EQ(outcomes, (std::vector<GameOutcome>{GameOutcome::Lost}));
}

TEST_F(RunController, AFreeResurrectionRevivesAndTheBlastSparesIdlePooledEnemies) {
    Build([](GameplayStats& stats) { stats.FreeResurrections = 1; });
    Character& near = SpawnEnemy({3, 0});
    Character& fallen = SpawnEnemy({4, 0});
    Kill(fallen);
    // A few steps let the dead enemy be switched off; from then on it lies idle in the pool, as
    // the next line confirms.
    Runtime::Advance(3);
    ASSERT_FALSE(fallen.Object().ActiveSelf());
    std::vector<ObjectId> hit;
    // Listening starts only now, so the blow that felled the pooled enemy is not in the list.
    Character::OnCharacterDamaged.Add(this, [&hit](Character& c, float, int, WeaponType) { hit.push_back(c.Id()); });
    Kill(ThePlayer());
    // 130 steps, a little over two seconds, cover the death, the revival and the blast.
    Runtime::Advance(130);
    // The player returns with half of the full 100.
    EXPECT_FLOAT_EQ(ThePlayer().Life(), 50);
    // The order matters: first the player's fatal hit, then the blast on the one living enemy,
    // once. The pooled enemy's id must be absent.
    EXPECT_EQ(hit, (std::vector<ObjectId>{ThePlayer().Id(), near.Id()}));
    EXPECT_TRUE(outcomes.empty());
    Character::OnCharacterDamaged.RemoveAll(this);
}

// With 40 damage for each second of standing still, life goes 100, 60, 20 and then 0 rather than
// -20, so four seconds are enough.
TEST_F(RunController, StandingStillUntilLifeRunsOutEndsTheRunAsLost) {
    Build([](GameplayStats& stats) {
        stats.PlayerNotMoving.damage = 40;
        stats.PlayerNotMoving.time = 1;
    });
    Runtime::Advance(60 * 4);
    EXPECT_EQ(ThePlayer().Life(), 0);
    EXPECT_EQ(outcomes, (std::vector<GameOutcome>{GameOutcome::Lost}));
}

TEST_F(RunController, TheSizeFactorGrowsThePlayerOnceWhateverTheSpawnAnnouncements) {
    Build([](GameplayStats& stats) { stats.PlayerSize.factor = 2; });
    // Build has already announced the spawn once. Growth tied to the event would double the radius
    // again, from 1.0 to 2.0; the expected 1.0 is the template's 0.5 doubled once.
    GameManager::OnPlayerSpawned(ThePlayer());
    EXPECT_FLOAT_EQ(ThePlayer().Body()->Radius, 1.0f);
}

// This small content has no results popup: the end of the run cannot show one.
TEST_F(RunController, ResultsThatCannotBeBuiltAreToldAndTheRunLeadsBackToTheMenu) {
    // The menu scene has to exist in the content, or there would be nothing to lead back to.
    Write("scenes/MainMenu", R"({"children": {"Menu": {}}})");
    Build();
    SceneObject& loader = Runtime::Active().CreateObject("Loader");
    loader.Add<UI::SceneLoader>();
    // The log's count runs on across tests, so only the difference is compared.
    const int errors = Log::ErrorCount();
    Manager().EndGame(true);
    EXPECT_EQ(Log::ErrorCount(), errors + 1) << "the failure is logged";
    EXPECT_EQ(outcomes, (std::vector<GameOutcome>{GameOutcome::Won}));
    // Waits for the scene change for at most 60 steps, so a run that stays put fails the check
    // below instead of hanging.
    for (int i = 0; i < 60 && Runtime::Active().Name() != "MainMenu"; ++i) Runtime::Step();
    EXPECT_EQ(Runtime::Active().Name(), "MainMenu") << "the player is not left stuck in the ended run";
    // The loader is still there after the scene change, so the test removes it and steps once for
    // the removal to take effect.
    Destroy(loader);
    Runtime::Step();
}

TEST_F(RunController, LeavingAnEndedRunDeletesItsSnapshotOnDisk) {
    const std::string file = (root / "device.sqlite").string();
    // This fixture installs no device store by itself, so the test installs one and has to
    // uninstall it at the end.
    DeviceStore::Install(KeyValueStore::Open(file));
    DeviceStore::Get().SetString("ResumeData0", "{}");
    // Flushing puts the key on disk first; otherwise its absence later would prove nothing about
    // the deletion.
    DeviceStore::Get().Flush();
    Build();
    Manager().EndGame(false);
    Runtime::ResetActive();
    // A second store opened on the same file sees what is on disk, not what the installed store
    // may still hold in memory.
    auto onDisk = KeyValueStore::Open(file);
    ASSERT_NE(onDisk, nullptr);
    EXPECT_FALSE(onDisk->HasKey("ResumeData0")) << "the deletion reached the disk at once";
    // Closes the second store before the installed one and the test's folder go.
    onDisk.reset();
    DeviceStore::Uninstall();
}

TEST_F(RunController, ALevelTakesOneThresholdACallAndThePastTheTableRepeatsTheLast) {
    Build();
    auto& data = *Manager().PlayerData();
    ASSERT_EQ(data.ExpByLevel, (std::vector<int>{5, 10}));
    int levelUps = 0;
    data.OnLevelUpdated.Add(this, [&levelUps] { ++levelUps; });
    // Level 1 costs 5, leaving 35, although that would pay for more. Each call with 0 then takes
    // one further level at 10, the table's last threshold: 25, 15, 5. That makes four levels and
    // four announcements.
    data.AddExp(40);
    EXPECT_EQ(data.Level(), 1);
    EXPECT_EQ(data.Exp(), 35);
    data.AddExp(0);
    data.AddExp(0);
    data.AddExp(0);
    EXPECT_EQ(data.Level(), 4);
    EXPECT_EQ(data.Exp(), 5);
    EXPECT_EQ(levelUps, 4);
}

TEST_F(RunController, EnemiesHitHarderByMapTypeChapterAndChallengeTier) {
    using Brackenspire::Chapters;
    using Brackenspire::Data::MapType;
    // Builds 28 daily entries whose factor equals their position, so the result itself tells which
    // entry was picked.
    std::string daily;
    for (int chapter = 1; chapter <= 28; ++chapter)
        daily += fmt::format("{}{{\"Kl\": {}}}", chapter > 1 ? "," : "", chapter);
    Write("data/run/damage", R"({"class": "SOEnemyDamageData", "chapters": [{"Kl": 1.5}],
        "mainChallenges": [{"first": {"Kl": 1.2}, "second": {"Kl": 2}, "third": {"Kl": 4}}],
        "dailyChallenges": [)" + daily +
                                 "]}");
    Build();
    // The scene names no damage table, so it is handed to the manager directly.
    Manager().enemyDamageData = &Assets::Load<Brackenspire::Vantorel::SOEnemyDamageData>("data/run/damage");
    struct Case {
        MapType type;
        int profileChapter, tier;
        float expected;
    };
    // The daily table is indexed from 0 by the profile's chapter: 27 gives the 28th entry, and -1
    // gives the neutral 1. Challenge tiers count from 1: tier 2 picks second, which is 2, while
    // tier 4 lies past third and gives 1. A tutorial ignores its tier.
    for (const Case& c : {Case{MapType::Regular, 0, 0, 1.5f}, Case{MapType::DailyChallenge, 27, 0, 28},
                          Case{MapType::DailyChallenge, -1, 0, 1}, Case{MapType::Challenge, 0, 2, 2},
                          Case{MapType::Challenge, 0, 4, 1}, Case{MapType::Tutorial, 0, 3, 1}}) {
        SCOPED_TRACE(fmt::format("{} {} {}", static_cast<int>(c.type), c.profileChapter, c.tier));
        Manager().mapsData->SetMap(c.type, c.type == MapType::Regular ? Chapters::_01_TheBigCrash : Chapters::None);
        Manager().profileChapter = c.profileChapter;
        Manager().GameStats()->MainChallengeTier = c.tier;
        EXPECT_FLOAT_EQ(Manager().EnemyDamageFactor(), c.expected);
    }
    // Back on the regular map the table would give 1.5, so the 1 below is due to the emptied
    // chapter list alone.
    Manager().mapsData->SetMap(MapType::Regular, Chapters::_01_TheBigCrash);
    Manager().GameStats()->MainChallengeTier = 0;
    Manager().enemyDamageData->chapters.clear();
    EXPECT_FLOAT_EQ(Manager().EnemyDamageFactor(), 1) << "a chapter missing from the table leaves damage as it is";
}

}  // namespace
}  // namespace Drovenix::Gameplay
