/*
 * Covers two launchers that fire volleys of nuts: the NutLauncher, which aims a whole volley at
 * the nearest objective and throws even without one, and the generic ProjectileWeapon, which gives
 * each shot its own objective. The first fixture leaves Build to the tests, so they can alter
 * stats, and mostly lets the weapon fire on its cadence. The second builds and equips in SetUp and
 * starts volleys through UseWeapon. Live Nut objects are counted as the shots fired, and a shot's
 * direction is read from its object's right vector.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

#include "game/pasives/gear_pasive_controller.h"
#include "game/run/run_fixture.h"
#include "game/weapons/projectile_weapon.h"
#include "game/weapons/shots/nut.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Weapons {
namespace {

using Pasives = Brackenspire::Pasives::GearPasiveController;

class NutLauncherTest : public Gameplay::testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Write("templates/nut", R"({"layer": "Player", "components": {
            "Body2D": {"IsTrigger": true, "Radius": 0.2, "movableTrigger": true},
            "Nut": {"trigger": ".", "damage": 5, "speed": 10, "maxDistance": 100}}})");
        // The first row leaves out the push columns and the second sets them, so moving between
        // the two shows whether defaults come back.
        Write("data/nuts", R"({"class": "SONutLauncherProgression", "Stats": [
            {"Damage": 11, "ShootTime": 1, "RegionRadius": 3, "RegionPosition": [2, 0], "ProjectileCount": 2},
            {"Damage": 22, "ShootTime": 1, "RegionRadius": 4, "RegionPosition": [3, 0], "ProjectileCount": 3,
             "PushPower": 5, "PushTime": 0.25}]})");
        Write("templates/launcher", R"({"layer": "Player", "components": {"NutLauncher": {
            "Name": "NutLauncher", "trigger": "./Area", "projectile": "templates/nut", "progression": "data/nuts",
            "shootTime": 1, "burstTime": 0.05, "projectileCount": 3}},
            "children": {"Area": {"layer": "Player", "position": [2, 0], "components": {"Body2D": {"IsTrigger": true, "Radius": 3},
                "WeaponOnTriggerReference": {"weapon": ".."}}}}})");
    }
    // The passive is static and outlives the run, so without this reset the nuts of later tests
    // would split as well.
    void TearDown() override {
        Pasives::WeaponSpecialPasive = Pasives::WeaponSpecificPasiveType::None;
        RunFixture::TearDown();
    }

    // The level is left alone by default, so the template's three nuts apply and not the two of
    // row 0.
    NutLauncher& Equip(bool setLevel = false) {
        const auto* model = Templates::Get("templates/launcher").Get<NutLauncher>();
        auto* launcher = dynamic_cast<NutLauncher*>(ThePlayer().WeaponsInventory->EquipWeapon(*model, setLevel));
        launcher->OnMainWeaponShoot.Add(this, [this](float time) { cooldowns.push_back(time); });
        return *launcher;
    }
    static std::vector<Nut*> Nuts() { return Runtime::Active().FindObjectsOfType<Nut>(); }
    static void Wait(float seconds) { Runtime::Advance(static_cast<int>(seconds * 60) + 1); }

    // The time passed along with each volley, which is the wait until the next one.
    std::vector<float> cooldowns;
};

TEST_F(NutLauncherTest, WithNothingNearItThrowsAlongTheWayTheSurvivorFaces) {
    Build();
    Equip();
    // The first volley comes one shootTime after equipping and its third nut 0.1 s later, at about
    // 1.1 s. The wait therefore holds exactly one volley.
    Wait(1.2f);
    const auto nuts = Nuts();
    ASSERT_EQ(nuts.size(), 3u) << "a volley needs no objective";
    for (const Nut* nut : nuts)
        EXPECT_NEAR(nut->Object().Right().x, 1, 1e-4f) << "the survivor faces right before moving";
}

TEST_F(NutLauncherTest, UnderTheTransistorItsNutsAreLargerThanTheirTemplate) {
    Build();
    Equip().ApplyTransistorScale(1.5f);
    Wait(1.2f);
    ASSERT_FALSE(Nuts().empty());
    // 0.2 x 1.5 = 0.3 on each nut in flight, while the template keeps 0.2, so scaling twice cannot
    // pile up through it.
    for (const Nut* nut : Nuts()) EXPECT_FLOAT_EQ(nut->Trigger()->Radius, 0.3f);
    EXPECT_FLOAT_EQ(Templates::Get("templates/nut").Get<Nut>()->Trigger()->Radius, 0.2f)
        << "the template is left alone";
}

TEST_F(NutLauncherTest, EveryNutOfAVolleyGoesToTheNearestObjective) {
    Build();
    NutLauncher& launcher = Equip();
    // The nearest is added second, so neither the first nor the last objective added would pass
    // for it. At speed 10 the nuts are still in flight when they are looked at.
    for (Vec2 at : {Vec2{0, 16}, Vec2{-12, 0}, Vec2{0, -20}}) {
        Character& enemy = SpawnEnemy(at);
        enemy.Body()->distanceToPlayer = glm::length(at);
        launcher.AddObjective(enemy);
    }
    Wait(1.2f);
    const auto nuts = Nuts();
    ASSERT_EQ(nuts.size(), 3u);
    for (const Nut* nut : nuts) EXPECT_LT(nut->Object().Right().x, -0.9f) << "all at the unit 12 units to the left";
}

TEST_F(NutLauncherTest, TheRunsCooldownFactorShortensTheCadenceOnTheGameClock) {
    // The stats have to be changed through Build, before the launcher is equipped and starts
    // counting its cooldown.
    Build([](Gameplay::GameplayStats& stats) { stats.ItemsCooldownFactor = 0.5f; });
    Equip();
    // 1 s x 0.5 gives volleys at 0.5, 1, 1.5 and 2 s, and the wait ends just after the fourth.
    Wait(2.05f);
    EXPECT_EQ(cooldowns.size(), 4u) << "a volley every 0.5 s";
    for (float time : cooldowns) EXPECT_FLOAT_EQ(time, 0.5f);
    Gameplay::GameTime::Instance()->Pause(Gameplay::GameTime::PauseApplicants::PausePopup);
    Wait(2);
    EXPECT_EQ(cooldowns.size(), 4u) << "none while the game clock stands";
}

TEST_F(NutLauncherTest, ALevelOutsideTheTableIsClampedAndItsRowApplied) {
    Build();
    NutLauncher& launcher = Equip();
    // Of two rows the last has index 1, so 7 becomes 1 and, further down, -1 becomes 0.
    launcher.SetLevel(7);
    EXPECT_EQ(launcher.Level(), 1);
    EXPECT_EQ(launcher.ProjectileCount(), 3);
    EXPECT_FLOAT_EQ(launcher.GetProjectile()->damage, 22) << "written into the shared shot template";
    EXPECT_FLOAT_EQ(launcher.Trigger()->Radius, 4);
    EXPECT_FLOAT_EQ(launcher.Trigger()->Object().LocalPosition().x, 3);
    EXPECT_FLOAT_EQ(launcher.PushPower, 5);
    EXPECT_FLOAT_EQ(launcher.PushTime, 0.25f);
    // Going down from the row with push 5 and 0.25 matters: the values must return to 2 and 0.5
    // and not linger from the higher level.
    launcher.SetLevel(-1);
    EXPECT_EQ(launcher.Level(), 0);
    EXPECT_FLOAT_EQ(launcher.GetProjectile()->damage, 11);
    EXPECT_FLOAT_EQ(launcher.PushPower, 2) << "a row without the push columns has the launchers' own";
    EXPECT_FLOAT_EQ(launcher.PushTime, 0.5f);
}

TEST_F(NutLauncherTest, UnderTheSplittingPassiveAHitLeavesTwoHalvesThatNeverSplitAgain) {
    Build();
    // Set before the hit, which is when the nut decides whether to split.
    Pasives::WeaponSpecialPasive = Pasives::WeaponSpecificPasiveType::DivideNuts;
    NutLauncher& launcher = Equip();
    Character& enemy = SpawnEnemy({30, 30});
    Nut& nut = Instantiate(*dynamic_cast<Nut*>(launcher.GetProjectile()), nullptr);
    nut.damage = 5;
    nut.SetupProjectile(&launcher, Vec2{1, 0});
    // The enemy is far away and the launcher's first volley a second off, so this call is the only
    // hit and the nuts counted next come from it alone.
    nut.ExecuteEnterTriggerAction(*nut.Trigger(), enemy);
    EXPECT_FLOAT_EQ(enemy.Life(), 15);
    Runtime::Step();
    auto halves = Nuts();
    ASSERT_EQ(halves.size(), 2u) << "the hit nut is spent";
    std::vector<float> angles;
    for (Nut* half : halves) {
        // The heading is 0 degrees, so the halves fly at 45 and at -45, the latter expressed as
        // 315. Sorting below frees the check from the order in which they were created.
        angles.push_back(AngleOf(half->Object().Right()));
        EXPECT_EQ(half->DivideCount, 0);
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_NEAR(angles[0], 45, 1e-3f);
    EXPECT_NEAR(angles[1], 315, 1e-3f) << "45 degrees each side of the heading";
    // The passive is still on, so a DivideCount of 0 is what stops the half from splitting: two
    // nuts less the spent one leaves 1, where a split would leave 3.
    halves[0]->ExecuteEnterTriggerAction(*halves[0]->Trigger(), enemy);
    Runtime::Step();
    EXPECT_EQ(Nuts().size(), 1u) << "a half that hits is spent and leaves nothing";
}

/// The generic launcher, as the enemies' guns use it.
class ProjectileWeaponTest : public Gameplay::testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // At speed 0.001 shots practically stand still, so they reach no enemy and the count keeps
        // growing with each shot.
        Write("templates/shot", R"({"layer": "Player", "components": {
            "Body2D": {"IsTrigger": true, "Radius": 0.2, "movableTrigger": true},
            "Nut": {"trigger": ".", "damage": 1, "speed": 0.001, "maxDistance": 100}}})");
        Write("templates/gun", R"({"layer": "Player", "components": {"ProjectileWeapon": {
            "Name": "NotNeeded", "projectile": "templates/shot", "shootTime": 1, "burstTime": 0.05,
            "projectileCount": 2, "ProjectilesAdded": 1}}})");
        Build();
        const auto* model = Templates::Get("templates/gun").Get<ProjectileWeapon>();
        gun = dynamic_cast<ProjectileWeapon*>(ThePlayer().WeaponsInventory->EquipWeapon(*model, false));
    }
    // Sorting goes by distanceToPlayer, which is filled in by hand here, measured from the origin.
    Character& Objective(Vec2 at) {
        Character& enemy = SpawnEnemy(at);
        enemy.Body()->distanceToPlayer = glm::length(at);
        gun->AddObjective(enemy);
        return enemy;
    }
    static std::size_t Shots() { return Runtime::Active().FindObjectsOfType<Nut>().size(); }

    ProjectileWeapon* gun = nullptr;
};

TEST_F(ProjectileWeaponTest, AVolleyServesTheNearestObjectivesABurstApartAndDropsTheDead) {
    for (float x : {9.0f, 3.0f, 7.0f, 5.0f, 8.0f}) Objective({x, 0});
    // 1 + 2 = 3 shots for five objectives at 3, 5, 7, 8 and 9, so the farthest two get none. The
    // gun's own cadence of 1 s is not reached in this test.
    gun->UseWeapon(gun->ProjectilesAdded + gun->ProjectileCount());
    Runtime::Step();
    EXPECT_EQ(Shots(), 1u) << "the first at once";
    // Three frames are 0.05 s, one burstTime, so each step adds one shot.
    Runtime::Advance(3);
    EXPECT_EQ(Shots(), 2u);
    Runtime::Advance(3);
    EXPECT_EQ(Shots(), 3u) << "the three nearest, 0.05 s apart";
    ASSERT_EQ(gun->OrderedObjetives().size(), 5u);
    EXPECT_LT(gun->OrderedObjetives()[0]->Object().Position().x, 4) << "nearest first";

    // Index 1 is the enemy at 5. The reference is to the character and not to its place in the
    // list, so it stays usable after the next volley reorders or shortens the list.
    Character& dead = *gun->OrderedObjetives()[1];
    dead.SetLife(0);
    gun->UseWeapon(3);
    // The slots are 3, the dead one and 7. The empty slot is not passed on to the enemy at 8, so
    // two shots join the three from before.
    Runtime::Advance(8);
    EXPECT_EQ(Shots(), 5u) << "no shot for the dead one, and the others keep their places";
    EXPECT_FALSE(gun->Objetives().Contains(dead));
}

// Unlike the NutLauncher, this weapon does not throw straight ahead when nothing is near.
TEST_F(ProjectileWeaponTest, WithoutObjectivesAVolleyChangesNothing) {
    gun->UseWeapon(3);
    Runtime::Advance(10);
    EXPECT_EQ(Shots(), 0u);
}

}  // namespace
}  // namespace Drovenix::Weapons
