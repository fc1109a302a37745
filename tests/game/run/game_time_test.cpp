/*
 * Checks the run clock's pause requests and that it stands still before a run. The fixture puts a
 * clock in a fresh scene and counts its pause events, so a step can be judged by both the paused
 * state and the number of announcements.
 */
#include <gtest/gtest.h>

#include "game/run/game_time.h"

namespace Drovenix::Gameplay {
namespace {

using Applicant = GameTime::PauseApplicants;

class GameClock : public ::testing::Test {
protected:
    void SetUp() override {
        clock = &Runtime::ResetActive("Clock").CreateObject("Clock").Add<GameTime>();
        clock->OnPauseUpdated.Add(this, [this] { ++updates; });
    }
    void TearDown() override { Runtime::ResetActive(); }
    GameTime* clock = nullptr;
    int updates = 0;
};

// Requests are counted and not merged: the popup that pauses twice must release twice. A pause
// raises the event each time, and a release raises it only when no request is left afterwards,
// which is why releasing on an already empty list still moves the count from 3 to 4.
TEST_F(GameClock, RunsOnlyWhenEveryPauseRequestIsReleased) {
    struct Step {
        bool pause;
        Applicant who;
        bool pausedAfter;
        int updatesAfter;
    };
    const Step steps[] = {
        {true, Applicant::UpgradePopup, true, 1},
        {true, Applicant::UpgradePopup, true, 2},    // held twice, raised again
        {false, Applicant::UpgradePopup, true, 2},   // one request still held
        {false, Applicant::GameManager, true, 2},    // not held: nothing changes
        {false, Applicant::UpgradePopup, false, 3},  // the last one goes
        {false, Applicant::PausePopup, false, 4},    // empty list: cleared and raised again
    };
    for (const Step& step : steps) {
        if (step.pause)
            clock->Pause(step.who);
        else
            clock->Unpause(step.who);
        EXPECT_EQ(clock->Paused(), step.pausedAfter) << NameOf(step.who);
        EXPECT_EQ(updates, step.updatesAfter) << NameOf(step.who);
    }
}

// Time must not run just because the clock exists in a stepping scene; both readings stay at 0.
TEST_F(GameClock, StandsStillUntilARunHasStarted) {
    Runtime::Advance(30);
    EXPECT_EQ(clock->CurrentTime(), 0) << "no run has started";
    EXPECT_EQ(clock->DeltaTime(), 0);
}

}  // namespace
}  // namespace Drovenix::Gameplay
