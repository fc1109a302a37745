/*
 * Runs the screen effect through its life on a camera: fade in, hide, a second instance in the
 * same run, then a fresh start after the first camera is destroyed. Radius and tint are put into
 * the run's stats before the component exists, and the checks read both the component and the
 * shared effect found by material name.
 */
#include <gtest/gtest.h>

#include "engine/render/graphics.h"
#include "game/run/run_fixture.h"
#include "game/ui/run/screen_post_process.h"

namespace Drovenix::UI {
namespace {

class ScreenPostProcessTest : public Gameplay::testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Build([](Gameplay::GameplayStats& stats) {
            stats.DarkVisionFactor = 2.5f;
            stats.CameraCookieTint = Color{0.2f, 0.1f, 0.4f, 1};
        });
    }
    static ScreenEffect& Effect() { return Graphics::Effect(ScreenPostProcess::MaterialName); }
};

TEST_F(ScreenPostProcessTest, TheDarkVisionFadesInOverASecondWithTheRunsTintAndRadius) {
    SceneObject& camera = Runtime::Active().CreateObject("Camera");
    auto& effect = camera.Add<ScreenPostProcess>();
    EXPECT_NEAR(Effect().values.GetFloat("_SizeY"), 17.78f, 0.01f) << "ten units across a 9:16 picture";
    EXPECT_EQ(effect.GetCutoff(), 0);
    Runtime::Advance(30);
    EXPECT_NEAR(effect.GetCutoff(), 0.5f, 0.05f);
    // Thirty frames were half the fade; 32 more make 62, just past one second, so the value has
    // settled and a tight tolerance holds.
    Runtime::Advance(32);
    EXPECT_NEAR(effect.GetCutoff(), 1, 1e-5);
    EXPECT_NEAR(effect.GetColor().b, 0.4f, 1e-5);
    EXPECT_EQ(Effect().values.GetFloat("_Radius"), 2.5f);

    effect.Hide();
    Runtime::Advance(62);
    EXPECT_NEAR(effect.GetCutoff(), 0, 1e-5);
    EXPECT_NEAR(effect.GetColor().r, 1, 1e-5);

    SceneObject& other = Runtime::Active().CreateObject("Second");
    other.Add<ScreenPostProcess>();
    Runtime::Step();
    EXPECT_EQ(ScreenPostProcess::In(effect), &effect) << "one per run";
    Destroy(camera);
    Runtime::Step();
    Runtime::Active().CreateObject("Again").Add<ScreenPostProcess>();
    EXPECT_EQ(Effect().values.GetFloat("_Cutoff"), 0) << "the next one sets the effect up again";
}

}  // namespace
}  // namespace Drovenix::UI
