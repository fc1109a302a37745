#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "game/characters/animator_2d.h"
#include "game/enemies/damage_area.h"
#include "game/items/items_fixture.h"
#include "game/items/launchers/jalapeno_launcher.h"

namespace Drovenix::Items {
namespace {

using Weapons::ParableWithTimedArea;

/// Gives the steps after the clock's own a frame step, as a running run has.
class Stepper final : public Component {
public:
    float step = 1.f / 60;

private:
    void Update() override {
        if (Gameplay::GameTime* clock = Gameplay::GameTime::Instance()) clock->SetDeltaTime(step);
    }
};
const auto registeredStepper = RegisterClass<Stepper>("TestArcStepper");

class ArcingFire : public ItemsInView {
protected:
    void SetUp() override {
        ItemsInView::SetUp();
        Runtime::Active().CreateObject("Stepper").Add<Stepper>();
        Runtime::Step();
    }
    template <class T>
    static std::vector<T*> Out() {
        return Runtime::Active().FindObjectsOfType<T>();
    }
    /// A lobbed shot with its marker, leaving a burning area of radius 1.
    ParableWithTimedArea& Chilli() {
        ParableWithTimedArea& shot = Template<ParableWithTimedArea>("Chilli");
        shot.speed = 10;
        SceneObject& mark = Runtime::Templates().CreateObject("Mark", &shot.Object());
        shot.targetDot = &mark;
        Gameplay::DamageArea& area = Template<Gameplay::DamageArea>("Fire");
        area.SetTrigger(&area.Object().Add<Body2D>());
        area.Trigger()->Radius = 1;
        area.duration = 50;
        shot.damageArea = &area;
        return shot;
    }
    JalapenoLauncher& Jalapeno(Character& owner, int count) {
        JalapenoLauncher& model = Template<JalapenoLauncher>("Jalapeno");
        model.Name = ItemType::Jalapeno;
        model.projectile = &Chilli();
        model.projectileCount = count;
        model.shootdistance = 2;
        model.shootTime = 100;
        auto& launcher = static_cast<JalapenoLauncher&>(*owner.ItemsInventory->EquipItem(model));
        launcher.scaleFactor = 2;  // the level's, which no table writes here
        return launcher;
    }
};

// Four shots a quarter turn apart, from a random start, a frame apart with no
// offset; each lands `shootdistance` out and leaves ground of the
// launcher's size: radius base 1 x level factor 2 x Transistor 1.5.
TEST_F(ArcingFire, ShotsGoRoundACircleAndLeaveGroundOfTheLaunchersSize) {
    Character& owner = Unit(100);
    JalapenoLauncher& launcher = Jalapeno(owner, 4);
    launcher.TransistorScale = 1.5f;
    for (int frame = 0; frame < 4; ++frame) At(1);
    auto shots = Out<ParableWithTimedArea>();
    ASSERT_EQ(shots.size(), 4u);
    std::vector<float> angles;
    for (ParableWithTimedArea* shot : shots) {
        const Vec2 right = shot->Object().Right();
        angles.push_back(std::atan2(right.y, right.x) * 57.29578f);
    }
    for (std::size_t i = 1; i < angles.size(); ++i)
        EXPECT_NEAR(std::remainder(angles[i] - angles[0] - 90.f * static_cast<float>(i), 360.f), 0, 1e-3f);
    for (float t = 1.1f; t < 2 && Out<Gameplay::DamageArea>().size() < 4; t += 0.05f) At(t);
    auto areas = Out<Gameplay::DamageArea>();
    ASSERT_EQ(areas.size(), 4u);
    for (const Gameplay::DamageArea* area : areas) {
        EXPECT_NEAR(area->Trigger()->Radius, 3, 1e-5f);
        EXPECT_NEAR(glm::length(area->Object().Position2D()), 2, 0.2f);
    }
}

// The launcher consumed while its shot flies: the ground still comes, of the
// size it had at the throw, as nobody's, and nothing reads the gone launcher.
TEST_F(ArcingFire, AShotOutlivesItsConsumedLauncherWithTheSizeOfItsThrow) {
    Character& owner = Unit(100);
    JalapenoLauncher& launcher = Jalapeno(owner, 1);
    At(1);
    ASSERT_EQ(Out<ParableWithTimedArea>().size(), 1u);
    owner.ItemsInventory->UnEquipItem(launcher);
    for (float t = 1.1f; t < 2 && Out<Gameplay::DamageArea>().empty(); t += 0.05f) At(t);
    auto areas = Out<Gameplay::DamageArea>();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_NEAR(areas[0]->Trigger()->Radius, 2, 1e-5f);
    EXPECT_EQ(areas[0]->item.Get(), nullptr);
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
}

// The prestige form's shots leave a fifth of a game second apart, so five
// take 0.8 s, and a paused clock holds them.
TEST_F(ArcingFire, TheHocktailsShotsFollowEachOtherOnTheGameClock) {
    Character& owner = Unit(100);
    Hocktail& model = Template<Hocktail>("Hocktail");
    model.Name = ItemType::Hocktail;
    model.projectile = &Chilli();
    model.projectileCount = 5;
    model.timeOffset = 0.2f;
    model.shootTime = 100;
    model.projectile->speed = 0.01f;  // none lands meanwhile
    owner.ItemsInventory->EquipItem(model);
    At(1);
    EXPECT_EQ(Out<ParableWithTimedArea>().size(), 1u);
    for (int i = 0; i < 30; ++i) At(1);
    EXPECT_EQ(Out<ParableWithTimedArea>().size(), 1u);
    float now = 1;
    while (now < 1.79f) At(now += 0.01f);
    EXPECT_EQ(Out<ParableWithTimedArea>().size(), 4u);
    while (now < 1.86f) At(now += 0.01f);  // each wait ends on a frame: a few frames of slack
    EXPECT_EQ(Out<ParableWithTimedArea>().size(), 5u);
}

}  // namespace
}  // namespace Drovenix::Items
