/*
 * Follows an infection from the Infectator's volley to the poison on an enemy and on to the area a
 * poisoned enemy leaves when it dies. SetUp chains the templates by path: the weapon fires globs,
 * a glob carries the poison, the poison names an area, and the area names the poison again. Tests
 * call UseWeapon or the trigger actions by hand, so no real collision is needed, and then read
 * life, the infected flag and the number of effects found under the character.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

#include "game/enemies/damage_area.h"
#include "game/run/run_fixture.h"
#include "game/weapons/infectator.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Weapons {
namespace {

/// An Infectator with its shot, its poison and the area the poison leaves.
class InfectatorTest : public Gameplay::testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // The area deals 0 damage itself, so what it does to a walker comes from the poison it
        // hands over.
        Write("templates/area", R"({"layer": "Player", "components": {"Body2D": {"IsTrigger": true, "Radius": 1},
            "DamageArea": {"Type": "Infectation", "duration": 4, "damage": 0, "trigger": ".", "destroyWithWeapon": false,
                           "infectationEffect": "templates/poison"}}})");
        Write("templates/poison",
              R"({"components": {"InfectationEffect": {"damageApplyTime": 1, "virusDamageArea": "templates/area",
            "areaDuration": 4}}})");
        Write("templates/glob", R"({"layer": "Player", "components": {
            "Body2D": {"IsTrigger": true, "Radius": 0.2, "movableTrigger": true},
            "InfectatorBullet": {"trigger": ".", "body": ".", "infectationEffect": "templates/poison", "damage": 2, "speed": 10,
                                 "maxDistance": 100}}})");
        // A shootTime of 1000 keeps the weapon's own cadence out of the tests, which start each
        // volley themselves.
        Write("templates/infectator", R"({"layer": "Player", "components": {"Infectator": {
            "Name": "Infectator", "projectile": "templates/glob", "shootTime": 1000, "projectileCount": 3, "burstTime": 0.05,
            "infectationTime": 3}}})");
        Build();
        const auto* model = Templates::Get("templates/infectator").Get<Infectator>();
        infectator = dynamic_cast<Infectator*>(ThePlayer().WeaponsInventory->EquipWeapon(*model, false));
        infectator->InfectationDamage = 4;
        infectator->OnMainWeaponShoot.Add(this, [this](float) { ++volleys; });
    }

    static std::vector<InfectatorBullet*> Globs() { return Runtime::Active().FindObjectsOfType<InfectatorBullet>(); }
    // Searches the character's object and its children, which is where an applied effect lives, so
    // a second poison would show as 2.
    static int Poisons(Character& c) {
        std::vector<InfectationEffect*> found;
        c.Object().GetAllInChildren(found, true);
        return static_cast<int>(found.size());
    }
    // The cast drops any fraction of a frame, so one more is added to keep the wait from ending
    // short: 0.3 s gives 19 frames.
    static void Wait(float seconds) { Runtime::Advance(static_cast<int>(seconds * 60) + 1); }
    // Sets the distance by hand, measured from the origin, so that the objective is ready for a
    // volley before any frame has run.
    Character& Objective(Vec2 at) {
        Character& enemy = SpawnEnemy(at);
        enemy.Body()->distanceToPlayer = glm::length(at);
        infectator->AddObjective(enemy);
        return enemy;
    }

    Infectator* infectator = nullptr;
    int volleys = 0;
};

TEST_F(InfectatorTest, InfectedObjectivesGetNoShotAndLeaveTheObjectivesYetTheVolleyCounts) {
    std::vector<Character*> sick;
    for (Vec2 at : {Vec2{30, 0}, Vec2{0, 30}, Vec2{-30, 0}}) {
        sick.push_back(&Objective(at));
        // Infection comes after joining the objectives, so it has to be noticed when the volley is
        // served, not when the target is added.
        sick.back()->SetInfected(true);
    }
    infectator->UseWeapon(3);
    // Three shots 0.05 s apart need 0.15 s at most, so an empty result cannot come from stopping
    // too early.
    Wait(0.3f);
    EXPECT_TRUE(Globs().empty());
    EXPECT_TRUE(infectator->Objetives().Empty());
    infectator->UseWeapon(4);
    Wait(0.3f);
    EXPECT_EQ(Globs().size(), 4u) << "with no objective every shot flies straight ahead";
}

TEST_F(InfectatorTest, AGlobHurtsInfectsAndBurstsButNeverInfectsTwice) {
    Character& enemy = SpawnEnemy({30, 30});
    // The glob is made outside a volley and its hit is called directly. No frame runs in this
    // test, so the poison cannot tick and each loss of life is the glob's own 2: 20 to 18, then
    // 16.
    InfectatorBullet& glob = Instantiate(*dynamic_cast<InfectatorBullet*>(infectator->GetProjectile()), nullptr);
    glob.SetupProjectile(infectator, Vec3{1, 0, 0});
    glob.ExecuteEnterTriggerAction(*glob.Trigger(), enemy);
    EXPECT_FLOAT_EQ(enemy.Life(), 18);
    EXPECT_TRUE(enemy.Infected());
    EXPECT_EQ(Poisons(enemy), 1);
    EXPECT_TRUE(glob.Exploding());
    glob.ExecuteEnterTriggerAction(*glob.Trigger(), enemy);
    EXPECT_FLOAT_EQ(enemy.Life(), 18) << "a bursting glob hurts no more";

    InfectatorBullet& second = Instantiate(*dynamic_cast<InfectatorBullet*>(infectator->GetProjectile()), nullptr);
    second.SetupProjectile(infectator, Vec3{1, 0, 0});
    second.ExecuteEnterTriggerAction(*second.Trigger(), enemy);
    EXPECT_FLOAT_EQ(enemy.Life(), 16);
    EXPECT_EQ(Poisons(enemy), 1) << "one poison at a time";
}

TEST_F(InfectatorTest, ThePoisonTicksOnTheGameClockEndsAndSpreadsFromTheDead) {
    Character& enemy = SpawnEnemy({6, 6});
    Infect(Templates::Get("templates/poison"), infectator, enemy, 4, 3, false);
    Gameplay::GameTime::Instance()->Pause(Gameplay::GameTime::PauseApplicants::PausePopup);
    Wait(2);
    EXPECT_FLOAT_EQ(enemy.Life(), 20) << "no tick while the clock stands";
    Gameplay::GameTime::Instance()->Unpause(Gameplay::GameTime::PauseApplicants::PausePopup);
    // Ticks fall at 1 s and 2 s, and at 3 s the poison ends without a third: 20 - 2 x 4 = 12. The
    // two paused seconds before must not count, or the poison would end sooner.
    Wait(3.2f);
    EXPECT_FLOAT_EQ(enemy.Life(), 12) << "two ticks of 4 in three seconds";
    EXPECT_FALSE(enemy.Infected());
    EXPECT_EQ(Poisons(enemy), 0);

    Character& dying = SpawnEnemy({-6, -6});
    // A tick of 30 exceeds the 20 life, so the first one, after a second, kills while the poison
    // is still on the enemy. The earlier enemy survived its poison, so a single area is expected.
    Infect(Templates::Get("templates/poison"), infectator, dying, 30, 3, false);
    Wait(1.1f);
    ASSERT_LE(dying.Life(), 0);
    Runtime::Step();
    const auto areas = Runtime::Active().FindObjectsOfType<Gameplay::DamageArea>();
    ASSERT_EQ(areas.size(), 1u) << "the dead leave an infection area";
    // The walker stands 12 units from where the enemy died, beyond the area's radius of 1, so it
    // can be infected only by the call below.
    Character& walker = SpawnEnemy({6, -6});
    areas.front()->ExecuteEnterTriggerAction(*areas.front()->Trigger(), walker);
    EXPECT_TRUE(walker.Infected()) << "whoever walks in catches it";
    EXPECT_EQ(Poisons(walker), 1);
    // Leaving and coming back must not stack a second poison while the first still runs.
    areas.front()->ExecuteExitTriggerAction(*areas.front()->Trigger(), walker);
    areas.front()->ExecuteEnterTriggerAction(*areas.front()->Trigger(), walker);
    EXPECT_EQ(Poisons(walker), 1);
}

TEST_F(InfectatorTest, TargetsAreKeptWithinTheConeAheadAlongTheMovement) {
    infectator->shootAngle = 30;
    // (5, 1) lies about 11 degrees off the heading and (-5, 0) lies 180 degrees off, so neither is
    // near the edge of the cone.
    Character& ahead = SpawnEnemy({5, 1});
    Character& behind = SpawnEnemy({-5, 0});
    for (Character* c : {&ahead, &behind}) infectator->ExecuteTriggerAction(*c->Body(), *c);
    EXPECT_TRUE(infectator->Objetives().Contains(ahead));
    EXPECT_FALSE(infectator->Objetives().Contains(behind)) << "the survivor faces right before moving";
}

}  // namespace
}  // namespace Drovenix::Weapons
