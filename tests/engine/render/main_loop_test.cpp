#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/render/main_loop.h"
#include "engine/render/render_fixture.h"
#include "engine/render/texture.h"
#include "engine/scene/runtime.h"

namespace eng {
namespace {

using Clock = std::chrono::steady_clock;
/// The loop reads pictures in the background from its first step on, as
/// the game does; the tests after these read them at once again.
class PacedSteps : public testing::DrawingFixture {
protected:
    void TearDown() override {
        Texture::ReadInBackground(false);
        DrawingFixture::TearDown();
    }
};

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A driver that runs the steps itself is kept to real time: it rests until
// each step is due, and the steps run between two rests are drawn as one
// frame. One that fell behind runs at most four steps before a frame.
TEST_F(PacedSteps, StepsKeepToRealTimeAndTheStepsDueAreDrawnAsOneFrame) {
    MainLoop loop(*window);
    const auto paced = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            loop.PaceStep();
            Runtime::Step();
        }
    };
    paced(1);
    const std::uint64_t drawn = Texture::FramesDrawn();
    const auto start = Clock::now();
    paced(30);
    EXPECT_GE(SecondsSince(start), 29 * Runtime::StepSeconds) << "no faster than real time";
    const std::uint64_t frames = Texture::FramesDrawn() - drawn;
    EXPECT_GE(frames, 8u) << "a frame at least every four steps";
    EXPECT_LE(frames, 30u) << "a frame only after a step";

    // Half a second behind: no frame until four steps have run, then one;
    // the time owed beyond is let go, so the next step finds the driver
    // caught up: a frame, and a rest.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::uint64_t behind = Texture::FramesDrawn();
    paced(3);
    EXPECT_EQ(Texture::FramesDrawn() - behind, 0u) << "catching up";
    paced(1);
    EXPECT_EQ(Texture::FramesDrawn() - behind, 1u) << "four steps, one frame";
    const auto caughtUp = Clock::now();
    paced(1);
    EXPECT_EQ(Texture::FramesDrawn() - behind, 2u);
    EXPECT_GE(SecondsSince(caughtUp), 0.5 * Runtime::StepSeconds) << "not catching up for ever";
}

}  // namespace
}  // namespace eng
