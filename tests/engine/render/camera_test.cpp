/*
 * Checks the camera's mapping between world and layout units, and its following of a target within
 * a polygon. Both tests place scene objects under the shared render fixture, without opening a
 * window. Following takes effect in a runtime step, so positions are set first, then a step runs,
 * then the centre is read.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_fixture.h"

namespace eng {
namespace {

using CameraView = testing::RenderFixture;

TEST_F(CameraView, WorldToScreenIsInLayoutUnitsWithYUpAndRoundTrips) {
    SceneObject& object = Runtime::Active().CreateObject("Camera");
    object.SetPosition(Vec2{3, -2});
    Camera& camera = object.Add<Camera>();
    EXPECT_EQ(Camera::Main(), &camera);
    EXPECT_EQ(camera.WorldToScreen({3, -2}), (Vec2{540, 960}));
    // The view is 24 units high over 1920 layout units, so 80 to a unit: the left edge is 540 / 80
    // = 6.75 left of the centre, the bottom 12 below it, at -2 - 12 = -14.
    EXPECT_EQ(camera.WorldToScreen({3 - 6.75f, -14}), (Vec2{0, 0}));
    EXPECT_NEAR(camera.WorldToScreen({3, 10}).y, 1920, 1e-3);
    for (Vec2 p : {Vec2{0, 0}, Vec2{-4.2f, 7.5f}, Vec2{100, -30}}) {
        Vec2 back = camera.ScreenToWorld(camera.WorldToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    Rect view = camera.VisibleRect();
    EXPECT_FLOAT_EQ(view.height, 24);
    EXPECT_FLOAT_EQ(view.width, 13.5f);
}

TEST_F(CameraView, FollowingStaysInsideTheConfiningPolygon) {
    SceneObject& player = Runtime::Active().CreateObject("Player");
    Camera& camera = Runtime::Active().CreateObject("Camera").Add<Camera>();
    camera.target = &player;
    camera.confiner = {{-20, -30}, {20, -30}, {20, 30}, {-20, 30}};
    struct Case {
        Vec2 player, expected;
    } cases[] = {
        {{0, 0}, {0, 0}},
        {{19, 29}, {20 - 6.75f, 30 - 12}},
        {{-50, -50}, {-20 + 6.75f, -30 + 12}},
        {{5, -25}, {5, -18}},
    };
    for (const Case& c : cases) {
        player.SetPosition(c.player);
        Runtime::Step();
        EXPECT_NEAR(camera.Center().x, c.expected.x, 1e-3) << c.player.x;
        EXPECT_NEAR(camera.Center().y, c.expected.y, 1e-3) << c.player.y;
    }
    // A map narrower than the view centres on it.
    camera.confiner = {{-3, -100}, {3, -100}, {3, 100}, {-3, 100}};
    Runtime::Step();
    EXPECT_NEAR(camera.Center().x, 0, 1e-3);
    // A diamond keeps every corner of the view inside.
    camera.confiner = {{0, -40}, {30, 0}, {0, 40}, {-30, 0}};
    player.SetPosition(Vec2{25, 0});
    Runtime::Step();
    Rect view = camera.VisibleRect();
    // With half extents 6.75 and 12, a centre on the x axis can go no further than 30 * (1 - 12 /
    // 40) - 6.75 = 14.25, well short of the player at 25.
    for (Vec2 corner : {view.Min(), view.Max(), Vec2{view.x, view.y + view.height}, Vec2{view.x + view.width, view.y}})
        EXPECT_LE(std::abs(corner.x) / 30 + std::abs(corner.y) / 40, 1.001f);
    EXPECT_GT(camera.Center().x, 5) << camera.Center().x << "," << camera.Center().y;
}

}  // namespace
}  // namespace eng
