/*
 * Raises the run's events, by a real kill or by calling the static event directly, and reads what
 * the profile made of them: mission counters in one test, chapter progress in the other. The
 * profile is a shared asset, so each test resets and loads it before raising anything.
 */
#include <gtest/gtest.h>

#include "game/data/records/end_game_data.h"
#include "game/data/user/missions/so_missions.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/loot/loot_object.h"
#include "game/run/run_scene.h"

namespace Drovenix::Gameplay {
namespace {

// The run's deaths, gold and start reach the profile's missions through the
// run scene's link to it.
using ProfileCounting = RunScene;

TEST_F(ProfileCounting, AKillAndGoldInTheRunCountForTheDaysAndTheWeeksMissions) {
    auto& profile = Assets::Load<Brackenspire::Data::User::SOUserData>("data/user/profile");
    profile.Reset();
    profile.Load();
    // Unlocking comes before the first readings, so whatever it changes is already part of the
    // starting values.
    profile.Progress().QA_Unlock(Brackenspire::Feature::Missions);
    auto& missions = profile.Missions();
    // Indices into the missions' values. One kill must move both the day's and the week's counter.
    constexpr int gamesToday = 0, killedToday = 1, goldToday = 8, killedThisWeek = 9;
    // Starting values are kept so that the checks measure the change, whatever the profile holds
    // at first.
    const int games = missions.GetValue(gamesToday);
    const int kills = missions.GetValue(killedToday);
    const int weekKills = missions.GetValue(killedThisWeek);
    const int gold = missions.GetValue(goldToday);

    CharacterController& enemy = SpawnEnemy("blob", ThePlayer().Object().Position2D() + Vec2{8, 0});
    Runtime::Advance(2);
    enemy.GetCharacter()->Kill(false);
    // Raises the gold event itself with an amount of 25; no loot has to be dropped or picked up.
    Loot::LootGold::OnLootGold(25);
    Runtime::Advance(2);

    EXPECT_EQ(missions.GetValue(killedToday), kills + 1);
    EXPECT_EQ(missions.GetValue(killedThisWeek), weekKills + 1);
    EXPECT_EQ(missions.GetValue(goldToday), gold + 25);
    EXPECT_EQ(missions.GetValue(gamesToday), games) << "a kill starts no game";

    // A run that starts counts one game, whatever raises the start again.
    GameManager::OnGameStarted(Manager().CurrentMap());
    GameManager::OnGameStarted(Manager().CurrentMap());
    EXPECT_EQ(missions.GetValue(gamesToday), games + 1);
}

// Only a won regular chapter past the last one opens the next; a lost run, the
// tutorial map and a chapter played again change nothing.
TEST_F(ProfileCounting, AWonChapterOpensTheNextOne) {
    using Brackenspire::Chapters;
    using Brackenspire::Data::EndGameData;
    using Brackenspire::Data::GameMode;
    using Brackenspire::Data::GameOutcome;
    using Brackenspire::Data::MapType;
    auto& profile = Assets::Load<Brackenspire::Data::User::SOUserData>("data/user/profile");
    profile.Reset();
    profile.Load();
    auto& progress = profile.Progress();
    // Ends a run by raising the event alone, so no chapter has to be played; only map type,
    // chapter and outcome vary.
    const auto end = [](MapType type, Chapters chapter, GameOutcome outcome) {
        GameManager::OnGameEnded(EndGameData({type, chapter}, GameMode::Normal, outcome, 300, 300));
    };
    end(MapType::Regular, Chapters::_01_TheBigCrash, GameOutcome::Lost);
    end(MapType::Tutorial, Chapters::_01_TheBigCrash, GameOutcome::Won);
    // Checked after both endings that must not count, so either one moving the progress would fail
    // here.
    EXPECT_EQ(progress.Chapter(), Chapters::None);
    end(MapType::Regular, Chapters::_01_TheBigCrash, GameOutcome::Won);
    // Chapter() is the furthest chapter won, while SelectedChapter() moves on to the one after it.
    EXPECT_EQ(progress.Chapter(), Chapters::_01_TheBigCrash);
    EXPECT_EQ(progress.SelectedChapter(), Chapters::_02_ExploringTheTerrain);
    end(MapType::Regular, Chapters::_02_ExploringTheTerrain, GameOutcome::Won);
    // Replaying the first chapter after winning the second must not pull progress back: it stays
    // at 2 with 3 selected.
    end(MapType::Regular, Chapters::_01_TheBigCrash, GameOutcome::Won);
    EXPECT_EQ(progress.Chapter(), Chapters::_02_ExploringTheTerrain);
    EXPECT_EQ(progress.SelectedChapter(), Chapters::_03_TheBeaconOfComunication);
}

}  // namespace
}  // namespace Drovenix::Gameplay
