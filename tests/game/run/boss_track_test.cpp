/*
 * Checks how boss kills in a run mark reward chests on the player's profile. A test picks a map,
 * sets the kill count, and reports kills through AlienSpawner's event; the chapter, the map type
 * and the count together decide which chest becomes ready. The profile is a loaded asset shared
 * between tests, so it is reset on both sides of each one.
 */
#include <gtest/gtest.h>

#include "game/data/user/challenges/so_challenges.h"
#include "game/data/user/rewards/so_level_chests.h"
#include "game/data/user/so_user_data.h"
#include "game/run/run_scene.h"

namespace Drovenix::Gameplay {
namespace {

using Brackenspire::Chapters;
using Brackenspire::Data::ClaimedState;
using Brackenspire::Data::MapType;
using Brackenspire::Data::User::SOUserData;

// Each boss the run kills readies the next chest of its chapter on the
// profile's track, as the spawner reports it.
class BossTrack : public RunScene {
protected:
    void SetUp() override {
        RunScene::SetUp();
        profile = &Assets::Load<SOUserData>("data/user/profile");
        profile->Reset();
        profile->Load();
    }
    void TearDown() override {
        profile->Reset();
        RunScene::TearDown();
    }
    /// A boss down, counted and told as the spawner does.
    void KillBoss() {
        // The count goes up before the event, so whoever hears it finds this boss already counted.
        Manager().GameStats()->SetKilledBosses(Manager().GameStats()->KilledBosses() + 1);
        AlienSpawner::OnBossDie();
    }
    /// The run scene again, its map chosen first, as the menu chooses it
    /// before it loads the level.
    void Relaunch(MapType type) {
        Runtime::ResetActive();
        Assets::Load<SOLevelsData>("data/levels/levels").SetMap(type, Chapters::_01_TheBigCrash);
        test::OpenRunScene(5);
        // Waits up to 600 steps for both the start and the player, since the tests use the run
        // right after.
        for (int i = 0; i < 600 && !(Manager().IsGameStarted() && Manager().GetPlayer()); ++i) Runtime::Step();
        ASSERT_TRUE(Manager().IsGameStarted());
    }
    std::vector<ClaimedState> Track(int from, int count) {
        std::vector<ClaimedState> states;
        for (int i = from; i < from + count; ++i) states.push_back(profile->LevelChests().GetChest(i));
        return states;
    }
    SOUserData* profile = nullptr;
};

TEST_F(BossTrack, AChaptersBossesReadyItsThreeChestsInTurnAndAFourthReadiesNothing) {
    Manager().mapsData->SetMap(MapType::Regular, Chapters::_02_ExploringTheTerrain);
    ASSERT_EQ(Manager().LevelNumber(), 2);
    Manager().GameStats()->SetKilledBosses(0);
    profile->LevelChests().ClaimChest(4);  // not ready: stays as it is
    for (int i = 0; i < 4; ++i) KillBoss();
    constexpr auto None = ClaimedState::None, Ready = ClaimedState::Ready;
    // Chapter 2 owns chests 3 to 5, after chapter 1's 0 to 2. The window covers 2 to 6, so a mark
    // on either neighbour would show.
    EXPECT_EQ(Track(2, 5), (std::vector<ClaimedState>{None, Ready, Ready, Ready, None}));
    EXPECT_EQ(profile->LevelChests().ReadyCount(), 3);
}

TEST_F(BossTrack, AClaimedChestStaysClaimedWhenItsBossFallsAgain) {
    Manager().mapsData->SetMap(MapType::Regular, Chapters::_01_TheBigCrash);
    Manager().GameStats()->SetKilledBosses(0);
    KillBoss();
    ASSERT_TRUE(profile->LevelChests().ClaimChest(0));
    // Back to zero, so the next kill counts as the first boss again and points at chest 0, already
    // claimed.
    Manager().GameStats()->SetKilledBosses(0);
    KillBoss();
    EXPECT_EQ(profile->LevelChests().GetChest(0), ClaimedState::Claimed);
}

TEST_F(BossTrack, TheTutorialMarksNothingAndADailyChallengeMarksItsOwnChests) {
    struct Case {
        MapType type;
        int levelChests;
        std::array<ClaimedState, 3> daily;
    };
    constexpr auto None = ClaimedState::None, Ready = ClaimedState::Ready;
    for (const Case& c :
         {Case{MapType::Tutorial, 0, {None, None, None}}, Case{MapType::DailyChallenge, 0, {Ready, Ready, None}}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        profile->Reset();
        profile->Load();
        // A failed ASSERT inside Relaunch leaves only that helper; this wrapper ends the test too.
        ASSERT_NO_FATAL_FAILURE(Relaunch(c.type));
        Manager().GameStats()->SetKilledBosses(0);
        KillBoss();
        KillBoss();
        EXPECT_EQ(profile->LevelChests().ReadyCount(), c.levelChests);
        EXPECT_EQ(profile->DailyChallenges().Rewards(), c.daily);
    }
}

}  // namespace
}  // namespace Drovenix::Gameplay
