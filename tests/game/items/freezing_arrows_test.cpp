/*
 * Checks launchers that fire freezing arrows, alone or in a ring, and what an arrow does to the
 * units it hits. Each test sets up a template, equips it, and works on the copy the inventory
 * returns. The fixture's clock decides when a launcher attacks, while units enter triggers through
 * direct calls with a probe body, so no overlap has to be simulated. Results are read from the
 * arrows found in the scene, the units' lives and the launcher's target list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "game/characters/input/character_input.h"
#include "game/items/items_fixture.h"
#include "game/items/launchers/ull_arrow_launcher.h"

namespace Drovenix::Items {
namespace {

/// Counts the stops it is asked for.
class CountingInput final : public Gameplay::CharacterInput {
public:
    void StopForTime(float time) override {
        ++stops;
        // The base still runs, so the unit goes through its real stop; counting alone would leave
        // it as if it had never been stopped.
        CharacterInput::StopForTime(time);
    }
    int stops = 0;
};
// Runs while the program's statics are set up, so the class is registered before the first test
// adds it to a unit.
const auto registeredInput = RegisterClass<CountingInput>("TestCountingInput");

class FreezingArrows : public ItemsInView {
protected:
    // Gives the unit 1000 life, enough to outlast the ordinary hits. The distance is set by hand
    // and not measured from the position, so callers must keep the two in step, as {-4, 0} with 4.
    // The input is a CountingInput, which the casts in the tests rely on.
    Character& Target(Vec2 at, float distance) {
        Character& unit = Unit(1000, at);
        auto& body = unit.Object().Add<Body2D>();
        body.distanceToPlayer = distance;
        unit.SetBody(&body);
        unit.SetInput(&unit.Object().Add<CountingInput>());
        return unit;
    }
    UllArrow& ArrowTemplate() {
        UllArrow& arrow = Template<UllArrow>("Arrow");
        arrow.SetTrigger(&arrow.Object().Add<Body2D>());
        arrow.lifeTime = 50;
        arrow.freezeTime = 2;
        return arrow;
    }
    static std::vector<UllArrow*> Arrows() { return Runtime::Active().FindObjectsOfType<UllArrow>(); }
    // Counter-clockwise from +x, with the negative half of atan2 moved up a turn: {0, -1} gives
    // 270, not -90.
    static float Degrees(Vec2 v) {
        const float a = std::atan2(v.y, v.x) * 57.29578f;
        return a < 0 ? a + 360 : a;
    }
};

TEST_F(FreezingArrows, TheRageRingIsEvenlySpacedFromAStartInTheFirstQuarterTurn) {
    Character& owner = Unit(100);
    UllRageLauncher& model = Template<UllRageLauncher>("Rage");
    model.Name = ItemType::UllRage;
    model.projectile = &ArrowTemplate();
    model.projectileCount = 4;
    auto& rage = static_cast<UllRageLauncher&>(*owner.ItemsInventory->EquipItem(model));
    // Four from the template and one added make five arrows, 360 / 5 = 72 degrees apart.
    rage.SetProjectilesAdded(1);
    At(1);
    std::vector<float> angles;
    for (UllArrow* arrow : Arrows()) angles.push_back(Degrees(arrow->Direction()));
    ASSERT_EQ(angles.size(), 5u);
    const float first = angles.front();
    EXPECT_GE(first, 0);
    EXPECT_LE(first, 90.001f);
    // Adding a turn before fmod keeps the difference from going negative: with the first arrow at
    // 80, the last is at 8, and 8 - 80 + 360 = 288 = 4 * 72. The index relies on arrows being
    // found in the order they were fired.
    for (std::size_t i = 0; i < angles.size(); ++i)
        EXPECT_NEAR(std::fmod(angles[i] - first + 360, 360), 72.f * static_cast<float>(i), 1e-3f);
    At(2);
    EXPECT_EQ(Arrows().size(), 5u) << "the next ring waits for its cooldown";
}

// One hit stops an ordinary enemy for the arrow's freezing time (a running
// stop is not extended), hurts a boss without stopping it, counts the frame
// step, and leaves an ice burst a little below the arrow.
TEST_F(FreezingArrows, AnArrowFreezesOrdinaryEnemiesOnceAndBossesNever) {
    Character& owner = Unit(100);
    UllArrowLauncher& model = Template<UllArrowLauncher>("Arrows");
    model.Name = ItemType::UllArrow;
    model.projectile = &ArrowTemplate();
    model.projectile->damage = 60;
    SceneObject& burst = Runtime::Templates().CreateObject("Burst");
    burst.Add<UllArrowExplosion>();
    model.projectile->explosion = &burst;
    auto& launcher = static_cast<UllArrowLauncher&>(*owner.ItemsInventory->EquipItem(model));
    Character& enemy = Target({3, 0}, 3);
    Character& boss = Target({0, 3}, 3);
    boss.SetIsBoss(true);
    At(0.5f);
    // At has just set the delta time to its default of 0, so this has to follow it. A hit then
    // costs 60 * 0.5 = 30.
    clock->SetDeltaTime(0.5f);  // the step that the hits below fall in
    UllArrow& arrow = Instantiate(*launcher.projectile, nullptr);
    arrow.SetupProjectile(launcher, Vec3{1, 0, 0});

    arrow.ExecuteEnterTriggerAction(Probe(), enemy);
    arrow.ExecuteEnterTriggerAction(Probe(), enemy);
    arrow.ExecuteEnterTriggerAction(Probe(), boss);
    // The second hit still takes its 30 life; only the second stop is held back.
    EXPECT_FLOAT_EQ(enemy.Life(), 1000 - 2 * 30);
    EXPECT_FLOAT_EQ(boss.Life(), 1000 - 30);
    EXPECT_EQ(static_cast<CountingInput*>(enemy.Input())->stops, 1);
    EXPECT_EQ(static_cast<CountingInput*>(boss.Input())->stops, 0);
    const auto bursts = Runtime::Active().FindObjectsOfType<UllArrowExplosion>();
    // Every hit leaves its own burst, the repeated one and the one on the boss included.
    ASSERT_EQ(bursts.size(), 3u);
    for (const UllArrowExplosion* made : bursts)
        EXPECT_NEAR(made->Object().Position().y, arrow.Object().Position().y - 2, 1e-4f);
}

// A unit that is gone by the attack is skipped without its body being read;
// one that dies before its delayed shot leaves sends that arrow to where it
// stood; none of it is an error.
TEST_F(FreezingArrows, GoneTargetsAreSkippedAndADeadOnesArrowFliesToWhereItStood) {
    Character& owner = Unit(100);
    UllArrowLauncher& model = Template<UllArrowLauncher>("Arrows");
    model.Name = ItemType::UllArrow;
    model.projectile = &ArrowTemplate();
    model.projectileCount = 3;
    model.burstTime = 0.5f;
    auto& launcher = static_cast<UllArrowLauncher&>(*owner.ItemsInventory->EquipItem(model));
    Character& gone = Target({1, 0}, 1);
    Character& near = Target({0, 2}, 2);
    Character& far = Target({-4, 0}, 4);
    for (Character* unit : {&gone, &near, &far}) launcher.ExecuteEnterTriggerAction(Probe(), *unit);
    eng::Destroy(gone.Object());
    Runtime::Step();

    At(1);
    // Killed after the attack has begun but before its own arrow leaves. The move then separates
    // the place of death from the object's present place: the arrow must head for {-4, 0} at 180
    // degrees, not for {9, 9} at 45.
    Gameplay::ApplyHit(far, Gameplay::Hit::Of(-5000));
    far.Object().SetPosition(Vec2{9, 9});
    Runtime::Advance(70);
    std::vector<float> headings;
    for (UllArrow* arrow : Arrows()) headings.push_back(Degrees(arrow->Direction()));
    // The launcher may fire three, but the destroyed unit gets no arrow.
    ASSERT_EQ(headings.size(), 2u);
    EXPECT_NEAR(headings[0], 90, 1e-3f);
    EXPECT_NEAR(headings[1], 180, 1e-3f);
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
}

TEST_F(FreezingArrows, AnUntargetableUnitNeverBecomesATarget) {
    Character& owner = Unit(100);
    UllArrowLauncher& model = Template<UllArrowLauncher>("Arrows");
    model.projectile = &ArrowTemplate();
    auto& launcher = static_cast<UllArrowLauncher&>(*owner.ItemsInventory->EquipItem(model));
    Character& hidden = Target({1, 0}, 1);
    // Cleared before the unit enters, since entering is what is tested; no attack is run.
    hidden.Targeteable = false;
    launcher.ExecuteEnterTriggerAction(Probe(), hidden);
    EXPECT_TRUE(launcher.Objetives().Empty());
}

}  // namespace
}  // namespace Drovenix::Items
