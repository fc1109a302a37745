/*
 * Equips launchers and a beam item on an owner, steps a scripted clock and checks what is thrown,
 * its heading and the life it costs. Fixture helpers fill a template, equip it and return the
 * equipped copy, which the tests then work with. Units come into range by a direct call of the
 * enter-trigger action, not by movement, and must be entered before the `At` that fires.
 * Projectiles are then looked up in the active runtime.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

#include "engine/render/camera.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_remover.h"
#include "game/items/gadgets/laser_item.h"
#include "game/items/items_fixture.h"
#include "game/items/launchers/karfarang_launcher.h"
#include "game/items/launchers/rocketfor_launcher.h"

namespace Drovenix::Items {
namespace {

class Shooters : public ItemsInView {
protected:
    /// A unit with a body, at a distance from the player.
    Character& Target(Vec2 at, float distance = 0) {
        // A target starts with 50 life; the expected values further down count from it.
        Character& unit = Unit(50, at);
        auto& body = unit.Object().Add<Body2D>();
        // Set by hand and not worked out from `at`, so callers that depend on ranking pass a
        // matching value: 3 for a unit at {-3, 0}.
        body.distanceToPlayer = distance;
        unit.SetBody(&body);
        return unit;
    }
    // Tests index the result in the order of throwing, so they depend on the search returning
    // objects in the order they were created.
    template <class T>
    static std::vector<T*> Out() {
        return Runtime::Active().FindObjectsOfType<T>();
    }
    // Degrees from -180 to 180, so a heading of 240 reads as -120.
    static float Angle(Vec2 v) { return std::atan2(v.y, v.x) * 57.29578f; }
};

class Boomerangs : public Shooters {
protected:
    KarfarangLauncher& Launcher(Character& owner, int count) {
        KarfarangLauncher& launcher = Template<KarfarangLauncher>("Karfarang");
        launcher.Name = ItemType::Karfarang;
        launcher.projectile = &Template<Karfarang>("Boomerang");
        launcher.projectile->SetTrigger(&launcher.projectile->Object().Add<Body2D>());
        // Long enough for the thrown boomerangs to be found after the clock has moved on.
        launcher.projectile->lifeTime = 50;
        launcher.projectileCount = count;
        launcher.ratio = 2;
        return static_cast<KarfarangLauncher&>(*owner.ItemsInventory->EquipItem(launcher));
    }
};

TEST_F(Boomerangs, TheNearestUnitsInViewGetOneEachInAQuickBurstAndAnInactiveOneLeavesTheSet) {
    Character& owner = Unit(100);
    KarfarangLauncher& launcher = Launcher(owner, 3);
    // Three from the template and one added make four: the units at 1, 2, 3 and 5 are chosen, and
    // the one at 5.6 gets nothing.
    launcher.SetProjectilesAdded(1);
    const Vec2 places[] = {{5, 0}, {0, 1}, {-3, 0}, {0, -2}, {4, 4}};
    const float distances[] = {5, 1, 3, 2, 5.6f};
    std::vector<Character*> units;
    for (int i = 0; i < 5; ++i) units.push_back(&Target(places[i], distances[i]));
    for (Character* unit : units) launcher.ExecuteEnterTriggerAction(Probe(), *unit);
    units[3]->Object().SetActive(false);  // the second nearest has gone inactive

    At(1);
    Runtime::Advance(12);
    auto thrown = Out<Karfarang>();
    ASSERT_EQ(thrown.size(), 3u);  // indices 0, 2 and 3 of the four nearest
    // Order of distance, not of entry: {0, 1} gives 90, {-3, 0} gives 180 and {5, 0} gives 0. The
    // inactive unit at {0, -2} would have given -90.
    const float headings[] = {90, 180, 0};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(Angle(thrown[i]->Direction()), headings[i], 1e-3f);
    // Five entered and the inactive one was dropped; the unit too far for a throw is still a
    // candidate.
    EXPECT_EQ(launcher.Objetives().Size(), 4u);
}

TEST_F(Boomerangs, AThrowStillDueGoesAtADeadTargetsLastPlaceAndNotAtAllOnceItsLauncherIsGone) {
    for (bool launcherGone : {false, true}) {
        Character& owner = Unit(100);
        KarfarangLauncher& launcher = Launcher(owner, 2);
        // Spreads the two throws, so that the second is still due when its target dies.
        launcher.burstTime = 0.5f;
        Character& near = Target({0, 1}, 1);
        Character& far = Target({-3, 0}, 3);
        launcher.ExecuteEnterTriggerAction(Probe(), near);
        launcher.ExecuteEnterTriggerAction(Probe(), far);
        At(1);
        // Takes 100 from a unit of 50 life, which kills it.
        Gameplay::ApplyHit(far, Gameplay::Hit::Of(-100));
        far.Object().SetPosition(Vec2{9, 9});  // moved on: it is somewhere else by now
        if (launcherGone) owner.ItemsInventory->UnEquipItem(launcher);
        Runtime::Advance(40);
        auto thrown = Out<Karfarang>();
        ASSERT_EQ(thrown.size(), launcherGone ? 1u : 2u);
        if (!launcherGone) {
            // The heading to {-3, 0}, where the unit died; aiming at {9, 9} would give 45.
            EXPECT_NEAR(Angle(thrown[1]->Direction()), 180, 1e-3f);
        }
        // Both passes share one runtime: boomerangs left over from the first would be counted in
        // the second. The step lets the destruction take effect.
        for (Karfarang* boomerang : thrown) eng::Destroy(boomerang->Object());
        eng::Destroy(owner.Object());
        Runtime::Step();
    }
}

class Rockets : public Shooters {
protected:
    template <class T>
    T& Launcher(Character& owner) {
        T& launcher = ItemsInCode::Template<T>("Launcher");
        // The equipped copy still refers to this rocket template, so a test can tune it through
        // `launcher.projectile` until the first shot.
        launcher.projectile = &ItemsInCode::Template<Rocketfor>("Rocket");
        launcher.projectile->SetTrigger(&launcher.projectile->Object().template Add<Body2D>());
        launcher.projectile->lifeTime = 50;
        launcher.ratio = 2;
        return static_cast<T&>(*owner.ItemsInventory->EquipItem(launcher));
    }
};

TEST_F(Rockets, WithOnlyInactiveTargetsTheRocketStillFliesOffAsWithNone) {
    Character& owner = Unit(100);
    RocketforLauncher& launcher = Launcher<RocketforLauncher>(owner);
    Character& unit = Target({3, 0});
    launcher.ExecuteEnterTriggerAction(Probe(), unit);
    unit.Object().SetActive(false);
    At(1);
    auto rockets = Out<Rocketfor>();
    ASSERT_EQ(rockets.size(), 1u);
    // Any direction will do, but it must be a unit vector: a zero one would leave the rocket
    // standing.
    EXPECT_NEAR(glm::length(rockets[0]->Direction()), 1, 1e-5f);
    EXPECT_TRUE(launcher.Objetives().Empty());
}

TEST_F(Rockets, ThePrestigeFormFiresThreeAThirdOfATurnApartTheFirstAtALiveUnit) {
    Character& owner = Unit(100);
    Rocketforthem& launcher = Launcher<Rocketforthem>(owner);
    Character& asleep = Target({0, 3});
    Character& unit = Target({3, 0});
    launcher.ExecuteEnterTriggerAction(Probe(), asleep);
    launcher.ExecuteEnterTriggerAction(Probe(), unit);
    // It entered first, so a launcher that did not skip inactive units could aim at it and start
    // at 90.
    asleep.Object().SetActive(false);
    At(1);
    auto rockets = Out<Rocketfor>();
    ASSERT_EQ(rockets.size(), 3u);
    // The first heads for {3, 0}; the others add 120 and 240, the latter read as -120.
    const float headings[] = {0, 120, -120};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(Angle(rockets[i]->Direction()), headings[i], 1e-3f);
    EXPECT_EQ(launcher.Objetives().Size(), 1u);
}

TEST_F(Rockets, ARocketBurstsAtTheFirstUnitItTouchesAndHurtsItAndItsBlastGrows) {
    Character& owner = Unit(100);
    RocketforLauncher& launcher = Launcher<RocketforLauncher>(owner);
    // These go on the template before `At(1)` fires, so the rocket made from it has them.
    launcher.projectile->exlplosionScale = 3;
    launcher.projectile->damage = 10;
    launcher.projectile->Trigger()->Radius = 0.5f;
    At(1);
    ASSERT_EQ(Out<Rocketfor>().size(), 1u);
    Rocketfor& rocket = *Out<Rocketfor>().front();
    At(1.4f);
    EXPECT_FALSE(rocket.Exploding());
    Character& blob = Target({0, 0});
    // The touch does it all at once: the radius goes from 0.5 to 0.5 x 3 = 1.5, and the unit from
    // 50 life to 40.
    rocket.ExecuteEnterTriggerAction(*rocket.Trigger(), blob);
    EXPECT_TRUE(rocket.Exploding());
    EXPECT_FLOAT_EQ(rocket.Trigger()->Radius, 1.5f);
    EXPECT_FLOAT_EQ(blob.Life(), 40);
}

class Destructor : public Shooters {
protected:
    WorldDestructorItem& Item(Character& owner) {
        WorldDestructorItem& item = Template<WorldDestructorItem>("Destructor");
        item.Name = ItemType::WorldDestructor;
        SceneObject& beam = Runtime::Templates().CreateObject("Beam");
        beam.SetParent(&item.Object());
        // The tests switch the beam on themselves, on the equipped item's own beam got from
        // `Beam()`.
        beam.SetActive(false);
        item.worldDestructor = &beam.Add<WorldDestructor>();
        item.worldDestructor->body = &beam.Add<Body2D>();
        item.worldDestructor->damage = 4;
        // Far beyond the tests' clock, which stops at 3, so the item's own cooldown does not come
        // round again.
        item.spawnRatio = 100;
        item.signalDistance = 4;
        return static_cast<WorldDestructorItem&>(*owner.ItemsInventory->EquipItem(item));
    }
};

TEST_F(Destructor, TheMarkLiesAheadToTheRightAndTheBeamBurnsOnEntryAndOnEveryTick) {
    Character& owner = Unit(100, {1, 1});
    WorldDestructorItem& item = Item(owner);
    At(1);
    EXPECT_EQ(item.SignalPosition(), Vec3(5, 1, 0));  // no joystick yet: to the right

    WorldDestructor& beam = *item.Beam();
    beam.Object().SetActive(true);
    Character& blob = Target({5, 1});
    beam.ExecuteEnterTriggerAction(Probe(), blob);
    EXPECT_FLOAT_EQ(blob.Life(), 46);
    At(1.1f);  // the first tick is due at once
    EXPECT_FLOAT_EQ(blob.Life(), 42);
    // 0.4 after the tick at 1.1 nothing is due; by 0.6 after it the next one is. Each takes 4.
    At(1.5f);
    EXPECT_FLOAT_EQ(blob.Life(), 42);
    At(1.7f);
    EXPECT_FLOAT_EQ(blob.Life(), 38);
}

TEST_F(Destructor, AUnitHandedBackToItsPoolIsNoLongerBurnt) {
    Character& owner = Unit(100);
    WorldDestructorItem& item = Item(owner);
    At(1);
    WorldDestructor& beam = *item.Beam();
    beam.Object().SetActive(true);
    Character& blob = Target({4, 0});
    // Removal is reported by controller, so the unit needs one that points to it.
    auto& controller = blob.Object().Add<Gameplay::CharacterController>();
    controller.SetCharacter(&blob);
    beam.ExecuteEnterTriggerAction(Probe(), blob);
    Gameplay::CharacterRemover::OnCharacterRemoved(controller);
    At(2);
    At(3);
    EXPECT_TRUE(beam.Objetives().Empty());
    // Only the 4 from entry are gone, though the clock passed two moments at which a tick would
    // have been due.
    EXPECT_FLOAT_EQ(blob.Life(), 46);
}

TEST_F(Shooters, TheWindBladeTracesAFigureEightRoundItsLauncherWithNoTarget) {
    // Away from the origin, so a path centred on the world instead of the launcher would fail.
    Character& owner = Unit(100, {2, 0});
    ShearwindLauncher& launcherTemplate = Template<ShearwindLauncher>("Shearwind");
    launcherTemplate.projectile = &Template<Shearwind>("Blade");
    launcherTemplate.projectile->SetTrigger(&launcherTemplate.projectile->Object().Add<Body2D>());
    owner.ItemsInventory->EquipItem(launcherTemplate);
    At(10);
    Shearwind& blade = *Out<Shearwind>().front();
    struct Case {
        float after;
        Vec2 offset;
    };
    // Offsets from the centre of the eight at its defaults, every eighth of a loop.
    const Case cases[] = {{0, {5, 0}}, {0.3926991f, {2.3570226f, 2}}, {0.7853982f, {0, 0}}, {1.5707964f, {-5, 0}}};
    for (const Case& c : cases) {
        At(10 + c.after);
        // Takes off the owner's x of 2 to compare offsets; y needs nothing, as the owner is at 0.
        EXPECT_NEAR(blade.TargetPosition().x - 2, c.offset.x, 0.01f) << c.after;
        EXPECT_NEAR(blade.TargetPosition().y, c.offset.y, 0.01f) << c.after;
    }
}

}  // namespace
}  // namespace Drovenix::Items
