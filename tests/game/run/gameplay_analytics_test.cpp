/*
 * Checks the per-minute event of a run. The fixture sets a paused clock by hand and steps the
 * scene, and the analytics component compares the time it reads with the last minute it told. Each
 * event is kept as a pair of minute and level.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/run/game_time.h"
#include "game/run/gameplay_analytics.h"

namespace Drovenix::Gameplay {
namespace {

/// The clock is held paused and set by hand; the ticks read it each step.
class MinuteTicks : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& object = Runtime::ResetActive("Run").CreateObject("Run");
        clock = &object.Add<GameTime>();
        // Paused, so that stepping the scene does not add to the times the tests set.
        clock->SetPaused(true);
        object.Add<GameplayAnalytics>();
        // The event belongs to the class and not to one component, so the subscription is held by
        // the fixture for the length of a test.
        heard = GameplayAnalytics::OnMinuteElapsed.Subscribe(
            [this](int minute, int level) { ticks.emplace_back(minute, level); });
    }
    void TearDown() override { Runtime::ResetActive(); }
    void At(float seconds) {
        clock->SetCurrentTime(seconds);
        Runtime::Step();
    }

    GameTime* clock = nullptr;
    Subscription heard;
    std::vector<std::pair<int, int>> ticks;
};

// The second 60 and the 119 are still minute 1, so they add nothing; 120.5 seconds opens minute 2.
TEST_F(MinuteTicks, EachNewWholeMinuteIsToldOnceAndAStillClockTellsNothing) {
    At(59.9f);
    EXPECT_TRUE(ticks.empty());
    At(60);
    At(60);
    At(119);
    At(120.5f);
    // No run controller here: the level reads 0.
    EXPECT_EQ(ticks, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}}));
}

// 750 seconds is 12.5 minutes. Minute 12 is told at once, and minutes 1 to 11 are not made up for.
TEST_F(MinuteTicks, ARunResumedLateTellsOnlyTheMinuteItResumesIn) {
    At(750);
    At(751);
    EXPECT_EQ(ticks, (std::vector<std::pair<int, int>>{{12, 0}}));
}

}  // namespace
}  // namespace Drovenix::Gameplay
