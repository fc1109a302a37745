/*
 * Flies three kinds of shot built from small inline templates and checks when they land and what
 * they leave: damage areas or further shots. The templates are written before the fixture is
 * built; each test then copies one, launches it and advances by a number of steps worked out from
 * distance and speed at 60 steps a second.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/enemies/damage_area.h"
#include "game/run/run_fixture.h"
#include "game/weapons/item_shots/arcing_shots.h"

namespace Drovenix::Weapons {
namespace {

/// The shots that travel to a point on the ground and leave an area there.
class ArcingShotsTest : public Gameplay::testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Write("templates/patch", R"({"components": {"Body2D": {"IsTrigger": true, "Radius": 1},
            "DamageArea": {"Type": "Fire", "duration": 10, "damage": 1, "trigger": ".", "destroyWithWeapon": false}}})");
        Write("templates/lob",
              R"({"components": {"ParableWithTimedArea": {"visuals": "./Look", "damageArea": "templates/patch",
            "targetDot": "./Dot", "speed": 3, "trajectoryHeight": 3}},
            "children": {"Look": {"components": {"SpriteRenderer": {}}}, "Dot": {}}})");
        // The template names itself as its projectile, so each child is the same kind of shot and
        // could bounce on in turn.
        Write("templates/bounce",
              R"({"components": {"MultipleBounceToArea": {"visuals": "./Look", "projectile": "templates/bounce",
            "childProjectileCount": 4, "projectileDistances": [5, 6], "targetDot": "./Dot", "speed": 20}},
            "children": {"Look": {"components": {"SpriteRenderer": {}}}, "Dot": {}}})");
        Write("templates/spike",
              R"({"components": {"FallingToAreaBullet": {"projectileVisual": "./Look", "height": 4, "speed": 8,
            "damageArea": "templates/patch"}}, "children": {"Look": {}}})");
        Build();
    }
    template <class T>
    static T& Copy(const char* path) {
        return Instantiate(*Templates::Get(path).Get<T>(), nullptr);
    }
    static std::size_t Areas() { return Runtime::Active().FindObjectsOfType<Gameplay::DamageArea>().size(); }
};

TEST_F(ArcingShotsTest, ALobFollowsASineArcToItsMarkerAndLeavesItsAreaThere) {
    auto& lob = Copy<ParableWithTimedArea>("templates/lob");
    // The lob may be destroyed during the second advance. From there on it is reached through this
    // reference, which tests false once the shot is gone.
    const Ref<ParableWithTimedArea> held(&lob);
    lob.SetupProjectile(nullptr, Vec2{1, 0}, 6, Vec3{10, 2, 0});
    EXPECT_EQ(lob.Visuals()->order, -200) << "drawn by the marker's height";
    // 6 units at speed 3 take 2 seconds, or 120 steps; after 60 the sine is at its peak and the
    // height equals trajectoryHeight.
    Runtime::Advance(60);
    EXPECT_NEAR(lob.CurrentHeight(), 3, 0.05f) << "the top of the arc at half its flight";
    EXPECT_FALSE(lob.Exploding());
    Runtime::Advance(61);
    // Landed: bursting, or already gone once its burst is over.
    EXPECT_TRUE(!held || held->Exploding()) << "6 units at 3 a second";
    const auto areas = Runtime::Active().FindObjectsOfType<Gameplay::DamageArea>();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_NEAR(glm::distance(areas.front()->Object().Position2D(), Vec2{16, 2}), 0, 1e-3f);
}

TEST_F(ArcingShotsTest, ABounceSendsOneRingOfChildrenPerGenerationLeft) {
    auto& first = Copy<MultipleBounceToArea>("templates/bounce");
    first.Object().SetPosition(Vec2{0, 0});
    first.SetupProjectile(Vec2{1, 0}, 2, Vec3{0, 0, 0}, 1);
    // 2 units at speed 20 take 6 steps, and the children need 15 to 18 more for their 5 or 6
    // units, so after 12 steps they are still in flight and can be counted.
    Runtime::Advance(12);
    auto all = Runtime::Active().FindObjectsOfType<MultipleBounceToArea>();
    std::vector<float> angles;
    for (const auto* shot : all)
        if (shot != &first) angles.push_back(AngleOf(shot->Object().Right()));
    ASSERT_EQ(angles.size(), 4u);
    std::sort(angles.begin(), angles.end());
    for (std::size_t i = 1; i < angles.size(); ++i) EXPECT_NEAR(angles[i] - angles[i - 1], 90, 0.01f);
    Runtime::Advance(30);
    EXPECT_TRUE(Runtime::Active().FindObjectsOfType<MultipleBounceToArea>().empty()) << "the children were the last";
}

TEST_F(ArcingShotsTest, ANegativeBounceCountEndsTheChainAtOnce) {
    auto& shot = Copy<MultipleBounceToArea>("templates/bounce");
    shot.SetupProjectile(Vec2{0, 1}, 1, shot.Object().Position(), -3);
    // One unit takes 3 steps, so the shot has long landed after 20. A count that ran on below zero
    // would keep sending rings and leave shots behind.
    Runtime::Advance(20);
    EXPECT_TRUE(Runtime::Active().FindObjectsOfType<MultipleBounceToArea>().empty());
}

TEST_F(ArcingShotsTest, ASpikeFallsItsHeightAtItsSpeedAndLeavesOneArea) {
    auto& spike = Copy<FallingToAreaBullet>("templates/spike");
    spike.SetupProjectile(nullptr, Vec2{3, -2});
    EXPECT_FLOAT_EQ(spike.LifeTime(), 0.5f);
    // A fall of 4 at speed 8 lasts 30 steps: 25 is before the landing, 35 after it, and 45 shows
    // that no second area follows.
    Runtime::Advance(25);
    EXPECT_EQ(Areas(), 0u);
    Runtime::Advance(10);
    EXPECT_EQ(Areas(), 1u);
    Runtime::Advance(10);
    EXPECT_EQ(Areas(), 1u);
}

}  // namespace
}  // namespace Drovenix::Weapons
