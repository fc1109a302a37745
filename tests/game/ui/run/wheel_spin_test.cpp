#include <gtest/gtest.h>

#include "engine/animation/tween.h"
#include "engine/scene/runtime.h"
#include "game/ui/run/popups/wheel_spin.h"

namespace Drovenix::UI {
namespace {

using Phase = WheelSpin::Phase;

class WheelSpinTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetActive();
        Tweens::KillAll();
        // Up to speed in half a second, a second at speed, two of braking;
        // spaces of 45 degrees.
        spin.DrawTimes(0.5f, {1, 1}, {2, 2});
        spin.SpeedUp(nullptr, 360, 45 * Deg2Rad);
    }
    void TearDown() override { Tweens::KillAll(); }

    /// Steps until `seconds` after the spin, adding up the turn and its ticks.
    void Until(double seconds) {
        while (Runtime::Now() - spunAt < seconds && !spin.Stopped()) {
            Runtime::Step();
            const WheelSpin::Turn turn =
                spin.Advance(nullptr, Runtime::Now(), static_cast<float>(Runtime::DeltaTime()));
            degrees += turn.degrees;
            ticks += turn.tick ? 1 : 0;
        }
    }

    WheelSpin spin;
    double spunAt = 0;
    float degrees = 0;
    int ticks = 0;
};

TEST_F(WheelSpinTest, ItTurnsOnlyOnceSpunThenBrakesAndStopsAtTheEndOfItsDrawnTimes) {
    Runtime::Advance(60);
    EXPECT_EQ(spin.Advance(nullptr, Runtime::Now(), 1.f / 60).degrees, 0) << "not spun yet";
    EXPECT_FLOAT_EQ(spin.Speed(), 360) << "it came up to speed while it waited";
    spunAt = Runtime::Now();
    ASSERT_TRUE(spin.Begin(spunAt));
    EXPECT_FALSE(spin.Begin(spunAt + 1)) << "a wheel is spun once";
    EXPECT_FLOAT_EQ(spin.Duration(), 3.5f);

    Until(1.4);
    EXPECT_EQ(spin.State(), Phase::Turning);
    Until(1.6);
    EXPECT_EQ(spin.State(), Phase::Braking);
    Until(3.4);
    EXPECT_EQ(spin.State(), Phase::Braking);
    EXPECT_GT(spin.Speed(), 0);
    Until(10);
    EXPECT_TRUE(spin.Stopped());
    EXPECT_NEAR(Runtime::Now() - spunAt, 3.5, 0.05);
    EXPECT_FALSE(spin.Turning());

    // 1.5 s at 360 and two seconds easing out to rest (a third of its span
    // at full speed, by the default ease): about 540 + 240 degrees.
    EXPECT_NEAR(degrees, 780, 12);
    // A tick each time 45 degrees have passed since the last, the first
    // after half a space more; the frame's turn past the mark is not kept,
    // so a tick comes at most a frame's turn (6 degrees) late.
    EXPECT_LE(ticks, (degrees - 22.5f) / 45 + 1);
    EXPECT_GE(ticks, (degrees - 22.5f) / (45 + 6) - 1);
    const float before = degrees;
    Until(12);
    EXPECT_EQ(degrees, before) << "a stopped wheel stays";
}

}  // namespace
}  // namespace Drovenix::UI
