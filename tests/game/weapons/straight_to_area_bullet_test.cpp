/*
 * Flies area bullets through a stepped run and checks when they end, where their ground areas lie
 * and how hard they hit. The fixture writes a patch and a meteor template before the run is built;
 * a test places a meteor, aims it, advances the runtime and then searches the scene for areas. The
 * step counts stand on either side of the expected impact, at 60 steps to a second.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

#include "game/enemies/damage_area.h"
#include "game/run/run_fixture.h"
#include "game/run/tables/so_player_data.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/item_shots/straight_to_area_bullet.h"

namespace Drovenix::Weapons {
namespace {

/// The bullet that flies to a point, along a heading or down onto a point,
/// and leaves a ground area where it ends.
class StraightToAreaBulletTest : public Gameplay::testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Write("templates/patch", R"({"components": {"Body2D": {"IsTrigger": true, "Radius": 1},
            "DamageArea": {"Type": "Fire", "duration": 100, "damage": 1, "trigger": ".", "destroyWithWeapon": false}}})");
        // The meteor names its area by template path and its marker as a child, so the patch and
        // the Dot child both have to be present here.
        Write("templates/meteor",
              R"({"components": {"StraightToAreaBullet": {"speed": 3, "damageArea": "templates/patch",
            "targetDot": "./Dot", "lifeTimes": [1, 1], "subdivideCount": 4}}, "children": {"Dot": {}}})");
        Build();
    }
    StraightToAreaBullet& Meteor(Vec2 at) {
        auto& meteor = Instantiate(*Templates::Get("templates/meteor").Get<StraightToAreaBullet>(), nullptr);
        meteor.Object().SetPosition(Vec3{at.x, at.y, 0});
        return meteor;
    }
    static std::vector<Gameplay::DamageArea*> Areas() {
        return Runtime::Active().FindObjectsOfType<Gameplay::DamageArea>();
    }
};

TEST_F(StraightToAreaBulletTest, APointShotReachesItsPointInTimeAndLeavesItsAreaThere) {
    StraightToAreaBullet& meteor = Meteor({10, 10});
    meteor.SetupProjectile(nullptr, Vec3{16, 10, 0});
    EXPECT_FLOAT_EQ(meteor.LifeTime(), 2) << "6 units at 3 a second";
    // Two seconds are 120 steps: after 110 the shot is still on its way, and after 125 it has
    // landed.
    Runtime::Advance(110);
    EXPECT_TRUE(Areas().empty());
    Runtime::Advance(15);
    const auto areas = Areas();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_NEAR(glm::distance(areas.front()->Object().Position2D(), Vec2{16, 10}), 0, 1e-3f);
}

TEST_F(StraightToAreaBulletTest, AFallingShotComesDownOntoItsMarker) {
    StraightToAreaBullet& meteor = Meteor({4, 4});
    meteor.speed = 20;
    meteor.SetupProjectile(nullptr, glm::normalize(Vec2{1, -1}), 10);
    // The bullet was placed on its target, (4, 4); the height of 10 lifts its start to y = 14.
    EXPECT_NEAR(glm::distance(meteor.Object().Position2D(), Vec2{4, 14}), 0, 1e-3f) << "straight above its point";
    // Falling 10 units at 20 a second takes half a second, 30 steps, so 40 leave some room. The
    // 0.4 allowed below is a little more than one step of fall, 20 / 60 = 0.33.
    Runtime::Advance(40);
    const auto areas = Areas();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_NEAR(glm::distance(areas.front()->Object().Position2D(), Vec2{4, 4}), 0, 0.4f);
}

TEST_F(StraightToAreaBulletTest, SubdividingSendsFragmentsRoundAFullCircle) {
    StraightToAreaBullet& meteor = Meteor({0, 0});
    meteor.speed = 6;
    // Aimed at its own position, the bullet has no way to go and splits within the first two
    // steps. The flag is therefore set before the runtime advances.
    meteor.SetupProjectile(nullptr, Vec3{0, 0, 0});
    meteor.subdivide = true;
    Runtime::Advance(2);
    const auto fragments = Runtime::Active().FindObjectsOfType<StraightToAreaBullet>();
    // Four is the template's subdivideCount; the parent would be a fifth if it were still in the
    // scene.
    ASSERT_EQ(fragments.size(), 4u);
    Runtime::Advance(70);
    const auto areas = Areas();
    ASSERT_EQ(areas.size(), 4u) << "each fragment leaves an area, the split none";
    // A fragment lives one second by lifeTimes and flies at 6 units a second, so it ends 6 units
    // out after 60 steps. Four fragments stand 90 degrees apart, in no promised order, hence the
    // search for each point.
    std::vector<Vec2> expected{{6, 0}, {0, 6}, {-6, 0}, {0, -6}};
    for (const Vec2& point : expected) {
        bool found = false;
        for (const auto* area : areas) found = found || glm::distance(area->Object().Position2D(), point) < 0.3f;
        EXPECT_TRUE(found) << point.x << ", " << point.y;
    }
}

TEST_F(StraightToAreaBulletTest, ItsBlowOnAnEnemyAddsTheRunsBonusAndDoublesWithAWeapon) {
    Manager().PlayerData()->DamageBonus = 1;
    const RunTerms terms = RunTerms::Of(Manager());
    // The blow is negative, as it takes life away: -(10 + 1) * 2 = -22 with a weapon and -(10 + 1)
    // = -11 without one.
    EXPECT_FLOAT_EQ(AreaBulletHitDamage(terms, 10, true), -22);
    EXPECT_FLOAT_EQ(AreaBulletHitDamage(terms, 10, false), -11);
}

}  // namespace
}  // namespace Drovenix::Weapons
