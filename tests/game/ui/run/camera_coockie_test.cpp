/*
 * Checks that the cookie sprite is scaled to the camera's view and that its two border values
 * follow the dark vision factor, with a fresh build, step and reset for each factor.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/run/run_fixture.h"
#include "game/ui/run/camera_coockie.h"

namespace Drovenix::UI {
namespace {

class CameraCoockieTest : public Gameplay::testing::RunFixture {};

TEST_F(CameraCoockieTest, TheCookieSpansTheViewAndItsBordersShrinkWithTheDarkVisionFactor) {
    // The inner border is 6 times the factor over the view's height of 24: 0.25 at factor 1 and
    // 0.125 at 0.5. The outer one stays 2/24 beyond it, at about 0.333 and 0.208.
    for (const auto& [factor, inner] : {std::pair{1.0f, 6.0f / 24}, {0.5f, 3.0f / 24}}) {
        SCOPED_TRACE(factor);
        Build([factor = factor](Gameplay::GameplayStats& stats) { stats.DarkVisionFactor = factor; });
        SceneObject& mask = Runtime::Active().CreateObject("Cookie");
        mask.SetParent(&Runtime::Active().FindObjectsOfType<eng::Camera>().front()->Object(), false);
        auto& sprite = mask.Add<SpriteRenderer>();
        auto& cookie = mask.Add<CameraCoockie>();
        cookie.coockie = &sprite;
        Runtime::Step();
        EXPECT_EQ(mask.LocalScale(), (Vec3{24, 24, 1})) << "as tall as the view of half-height 12";
        EXPECT_NEAR(sprite.Values().GetFloat("_BorderIN"), inner, 1e-6);
        EXPECT_NEAR(sprite.Values().GetFloat("_BorderOUT"), inner + 2.0f / 24, 1e-6);
        Runtime::ResetActive();
    }
}

}  // namespace
}  // namespace Drovenix::UI
