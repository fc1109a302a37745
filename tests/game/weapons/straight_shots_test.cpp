#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/run/run_fixture.h"
#include "game/weapons/shots/machine_gun_bullet.h"
#include "game/weapons/shots/nut.h"

namespace Drovenix::Weapons {
namespace {

/// The nut and the machine-gun bullet in a run whose shots count their way
/// twice as fast: 6 units a second against a range of 3.
class StraightShotsTest : public Gameplay::testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Write("templates/nut", R"({"components": {"Body2D": {"IsTrigger": true, "Radius": 0.2},
            "Nut": {"trigger": ".", "speed": 6, "maxDistance": 3}}})");
        Write("templates/bullet", R"({"components": {"Body2D": {"IsTrigger": true, "Radius": 0.2},
            "MachineGunBullet": {"trigger": ".", "speed": 6, "maxDistance": 3}}})");
        Build([](Gameplay::GameplayStats& stats) { stats.ProjectilSpeedFactor = 2; });
    }
    template <class T>
    static T& Fire(const char* path) {
        T& shot = Instantiate(*Templates::Get(path).Get<T>(), nullptr);
        shot.Object().SetPosition(Vec2{1, 1});
        return shot;
    }
};

TEST_F(StraightShotsTest, AShotHeadsForItsBodyAndIsSpentOnceItsWayPassesItsRange) {
    auto& target = Runtime::Active().CreateObject("Target").Add<Body2D>();
    target.Object().SetPosition(Vec2{1, 9});
    Ref<Nut> nut(&Fire<Nut>("templates/nut"));
    nut->SetupProjectile(nullptr, target);
    // With no weapon the bullet is nobody's: its way counts at its speed alone.
    Ref<MachineGunBullet> bullet(&Fire<MachineGunBullet>("templates/bullet"));
    bullet->SetupProjectile(nullptr, Vec2{-1, 0});
    EXPECT_NEAR(glm::distance(nut->Object().Right(), Vec2{0, 1}), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(bullet->Object().Right(), Vec2{-1, 0}), 0, 1e-5f);

    Runtime::Advance(2);
    EXPECT_NEAR(glm::distance(nut->Trigger()->Velocity(), Vec2{0, 0.1f}), 0, 1e-5f) << "its speed a step, unscaled";
    Runtime::Advance(12);
    EXPECT_TRUE(nut) << "2.8 of its 3 units of way";
    Runtime::Advance(3);
    EXPECT_FALSE(nut) << "the run's factor doubles the way";
    Runtime::Advance(13);
    EXPECT_TRUE(bullet);
    Runtime::Advance(3);
    EXPECT_FALSE(bullet);
}

}  // namespace
}  // namespace Drovenix::Weapons
