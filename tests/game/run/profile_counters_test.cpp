#include <gtest/gtest.h>

#include "game/data/user/missions/so_missions.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/enemies/run_scene.h"
#include "game/loot/loot_object.h"

namespace Drovenix::Gameplay {
namespace {

// The run's deaths, gold and start reach the profile's missions through the
// run scene's link to it.
using ProfileCounting = RunScene;

TEST_F(ProfileCounting, AKillAndGoldInTheRunCountForTheDaysAndTheWeeksMissions) {
    auto& profile = Assets::Load<Brackenspire::Data::User::SOUserData>("data/user/profile");
    profile.Reset();
    profile.Load();
    profile.Progress().QA_Unlock(Brackenspire::Feature::Missions);
    auto& missions = profile.Missions();
    constexpr int gamesToday = 0, killedToday = 1, goldToday = 8, killedThisWeek = 9;
    const int games = missions.GetValue(gamesToday);
    const int kills = missions.GetValue(killedToday);
    const int weekKills = missions.GetValue(killedThisWeek);
    const int gold = missions.GetValue(goldToday);

    CharacterController& enemy = SpawnEnemy("blob", ThePlayer().Object().Position2D() + Vec2{8, 0});
    Runtime::Advance(2);
    enemy.GetCharacter()->Kill(false);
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

}  // namespace
}  // namespace Drovenix::Gameplay
