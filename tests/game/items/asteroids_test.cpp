#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "game/characters/animator_2d.h"
#include "game/enemies/damage_area.h"
#include "game/items/items_fixture.h"
#include "game/items/launchers/afteroid_launcher.h"
#include "game/weapons/shots/straight_bullet.h"

namespace Drovenix::Items {
namespace {

class Asteroids : public ItemsInView {
protected:
    template <class T>
    static std::vector<T*> Out() {
        return Runtime::Active().FindObjectsOfType<T>();
    }
    /// An asteroid template with a trigger and a picture.
    Afteroid& Rock(const char* name) {
        Afteroid& rock = Template<Afteroid>(name);
        rock.SetTrigger(&rock.Object().Add<Body2D>());
        rock.Trigger()->Radius = 1;
        rock.animator = &rock.Object().Add<Gameplay::Animator2D>();
        rock.lifeTime = 2;
        return rock;
    }
};

// With no steering yet it goes along +x, sized by the level's scale times
// the Transistor's.
TEST_F(Asteroids, AnAsteroidGoesAlongPlusXSizedByItsLevelAndTheTransistor) {
    Character& owner = Unit(100);
    AfteroidLauncher& model = Template<AfteroidLauncher>("Afteroid");
    model.Name = ItemType::Afteroid;
    model.projectile = &Rock("Rock");
    model.ScaleFactor = 1.5f;
    auto& launcher = static_cast<AfteroidLauncher&>(*owner.ItemsInventory->EquipItem(model));
    launcher.TransistorScale = 1.2f;
    At(1);
    auto rocks = Out<Afteroid>();
    ASSERT_EQ(rocks.size(), 1u);
    EXPECT_EQ(rocks[0]->Direction(), Vec2(1, 0));
    EXPECT_NEAR(rocks[0]->Trigger()->Radius, 1.8f, 1e-5f);
}

// Exploding, its blow trebles; six bullets leave from straight up clockwise;
// its trigger goes after a second and the rock after three, in real time,
// while the game clock stands still.
TEST_F(Asteroids, TheCrashTreblesTheBlowBurstsClockwiseAndEndsInRealTime) {
    Character& owner = Unit(100);
    AfteroidLauncher& model = Template<AfteroidLauncher>("Afteroid");
    model.Name = ItemType::Afteroid;
    auto& launcher = static_cast<AfteroidLauncher&>(*owner.ItemsInventory->EquipItem(model));
    Afteroid& rock = Rock("Rock");
    rock.damage = 10;
    rock.subdivide = true;
    rock.subdivisionCount = 6;
    rock.subdivision = &Template<Weapons::StraightBullet>("Bullet");
    At(1);
    Afteroid& thrown = Instantiate(rock, nullptr);
    thrown.SetupProjectile(launcher, Vec3{1, 0, 0});
    At(1);
    At(3.5f);
    ASSERT_TRUE(thrown.Exploded());
    auto bullets = Out<Weapons::StraightBullet>();
    ASSERT_EQ(bullets.size(), 6u);
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        const Vec2 right = bullets[i]->Object().Right();
        const float clockwiseFromUp = std::atan2(right.x, right.y) * 57.29578f;
        EXPECT_NEAR(std::remainder(clockwiseFromUp - 60.f * static_cast<float>(i), 360.f), 0, 1e-3f);
    }
    Character& late = Unit(100, {1, 0});
    thrown.ExecuteEnterTriggerAction(Probe(), late);
    EXPECT_FLOAT_EQ(late.Life(), 70);

    Runtime::Advance(70);  // more than a second, the game clock held at 3.5
    EXPECT_FALSE(thrown.Trigger()->Enabled());
    EXPECT_FALSE(thrown.ForDestroy());
    Runtime::Advance(120);
    EXPECT_TRUE(Out<Afteroid>().empty() || thrown.ForDestroy());
}

// A prestige asteroid keeps dropping its burning ground, sized as when it
// was thrown, after its launcher is consumed: the ground then hurts as
// nobody's, and nothing reads the gone launcher.
TEST_F(Asteroids, APrestigeAsteroidOutlivesItsLauncherWithItsGroundSized) {
    Character& owner = Unit(100);
    PoweroidLauncher& model = Template<PoweroidLauncher>("Poweroid");
    model.Name = ItemType::Poweroid;
    model.projectile = &Rock("Rock");
    model.projectile->lifeTime = 50;
    model.projectile->hasArea = true;
    model.projectile->areaRatio = 0.5f;
    Gameplay::DamageArea& ground = Template<Gameplay::DamageArea>("Ground");
    ground.SetTrigger(&ground.Object().Add<Body2D>());
    ground.Trigger()->Radius = 2;
    model.projectile->damageArea = &ground;
    auto& launcher = static_cast<PoweroidLauncher&>(*owner.ItemsInventory->EquipItem(model));
    launcher.TransistorScale = 1.5f;
    At(1);
    ASSERT_EQ(Out<Afteroid>().size(), 1u);
    owner.ItemsInventory->UnEquipItem(launcher);
    At(1.2f);
    At(1.8f);
    auto areas = Out<Gameplay::DamageArea>();
    ASSERT_FALSE(areas.empty());
    EXPECT_FLOAT_EQ(areas.back()->Trigger()->Radius, 3);
    EXPECT_EQ(areas.back()->item.Get(), nullptr);
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace Drovenix::Items
