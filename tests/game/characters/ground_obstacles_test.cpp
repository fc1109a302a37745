/*
 * Checks that an anchored body stops a walking one without being moved itself. The fixture writes
 * a ground template and a level that names it, builds the run from them, then pushes the survivor
 * at the rock frame by frame.
 */
#include <gtest/gtest.h>

#include "game/characters/input/character_input.h"
#include "game/characters/movement/body2d.h"
#include "game/run/run_fixture.h"

namespace Drovenix::Gameplay {
namespace {

/// A run whose ground holds one rock that blocks, a little to the right of the
/// landing spot.
class GroundObstacles : public testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Write("templates/ground", R"({"children": {"Props": {"children": {
            "Rock": {"position": [2.5, 0], "components": {"Body2D": {"Radius": 0.8, "Anchored": true}}}}}}})");
        Write("data/levels",
              R"({"class": "SOLevelsData", "currentMap": {"type": "Regular", "chapter": "_01_TheBigCrash"},
            "chapters": [{"Number": 1, "MapSize": [100, 100], "MapEndTime": 300, "maxEnemies": 0, "groundTemplate": "templates/ground",
                          "cameraSettings": {"OrthographicSize": 12, "Bounds": {"topRight": [100, 100], "topLeft": [-100, 100],
                              "bottomLeft": [-100, -100], "bottomRight": [100, -100]}}}]})");
        Build();
        Runtime::Step();
        // With the input component off, the velocity comes from Walk alone.
        ThePlayer().Input()->SetEnabled(false);
    }

    /// The survivor walks so for a second.
    void Walk(Vec2 step) {
        for (int frame = 0; frame < 60; ++frame) {
            ThePlayer().Body()->SetVelocity(step);
            Runtime::Step();
        }
    }

    // Searches beneath each scene root, so it doesn't depend on where the ground hangs. A missing
    // rock fails the test and yields the origin.
    Vec2 Rock() {
        const Scene& scene = Runtime::Active();
        for (std::size_t i = 0; i < scene.RootCount(); ++i)
            if (const SceneObject* rock = scene.Root(i).Find("Props/Rock")) return rock->Position2D();
        ADD_FAILURE() << "the ground has no rock";
        return Vec2{0, 0};
    }
};

TEST_F(GroundObstacles, TheSurvivorWalksIntoARockAndStopsAtItsEdgeWhileTheRockStaysPut) {
    // The bodies touch when their centres are 0.5 + 0.8 = 1.3 apart, hence a stop at 1.2. Getting
    // that far in 60 frames takes at least 0.02 a frame.
    Walk(Vec2{0.1f, 0});
    EXPECT_NEAR(ThePlayer().Object().Position2D().x, 2.5f - 1.3f, 1e-3f);
    EXPECT_EQ(Rock().x, 2.5f);
    EXPECT_EQ(Rock().y, 0.0f);
}

}  // namespace
}  // namespace Drovenix::Gameplay
