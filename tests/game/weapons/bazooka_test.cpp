/*
 * Drives a real Bazooka through simulated frames, from locking objectives to salvo, flight and
 * burst. The fixture writes JSON templates and data and then calls Build; after that a test equips
 * the weapon, registers enemies as objectives by hand and lets time run with Wait. Results are
 * read from the weapon's lock and mark counts and from the missiles found in the active scene. The
 * waits in the tests are tied to the times in those templates, so the two have to change together.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "game/run/run_fixture.h"
#include "game/weapons/bazooka.h"
#include "game/weapons/shots/bazooka_missile.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Weapons {
namespace {

/// The bazooka in the fixture player's hands, with a missile whose burst
/// lasts 0.5 s and a mark; salvos wait for the test unless it says otherwise.
class BazookaTest : public Gameplay::testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // Built templates outlive a test's content: each test writes its own.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        bazookaPath = "templates/bazooka_" + test;
        missilePath = "templates/missile_" + test;
        // Ten frames of 0.05 s give the 0.5 s burst; a fifth of it, 0.1 s, is the delay before the
        // blast hurts.
        Write("data/burst", R"({"class": "SOAnimator2DData", "frameTime": 0.05,
            "animations": [{"name": "Explosion", "startEndFrame": [0, 10]}]})");
        // References are relative to the object that holds them: "." is the missile itself,
        // "./Blast" its child, and ".." leads the child back to its parent. Burst and Blast start
        // inactive, so in flight the missile's own 0.3 trigger is the live one.
        Write(missilePath, R"({"layer": "Player", "components": {
            "Body2D": {"IsTrigger": true, "Radius": 0.3, "movableTrigger": true},
            "BazookaMissile": {"projectileName": "Bazooka", "trigger": ".", "area": "./Blast", "animator": "./Burst",
                               "damage": 7, "speed": 10, "liveTime": 5}},
            "children": {"Burst": {"active": false, "components": {"SpriteRenderer": {},
                "Animator2D": {"spriteRenderer": ".", "animationData": "data/burst"}}},
                "Blast": {"active": false, "layer": "Player", "components": {
                "Body2D": {"IsTrigger": true, "Radius": 1.5}, "ProjectileOnTriggerReference": {"projectile": ".."}}}}})");
        Write("templates/mark", R"({"components": {}})");
        Write("data/bazooka", R"({"class": "SOBazookaProgression", "Stats": [
            {"Damage": 11, "ShootTime": 2, "MaxMarkedEnemies": 1, "ScaleFactor": 1},
            {"Damage": 22, "ShootTime": 3, "MaxMarkedEnemies": 4, "ScaleFactor": 2}]})");
        // Built templates outlive a test's content: each test writes its own.
        bazookaPath =
            std::string("templates/bazooka_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A shootTime of 100 s outlasts the tests, so a salvo comes from UseWeapon unless a test
        // lowers it. Locks come 0.1 s apart and missiles 0.05 s apart.
        Write(bazookaPath, R"({"layer": "Player", "components": {"Bazooka": {
            "Name": "Bazooka", "projectile": ")" +
                               missilePath + R"(", "visualMark": "templates/mark",
            "progression": "data/bazooka", "maxMarkedEnemies": 3, "shootTime": 100, "markTime": 0.1,
            "burstTime": 0.05}}})");
        Build();
    }

    // An empty path stands for this test's own template. The result is what the inventory hands
    // back, not the template's model, and the named template must hold a Bazooka because the
    // lookup is dereferenced.
    Bazooka& Equip(const std::string& path = {}) {
        const auto* model = Templates::Get(path.empty() ? bazookaPath : path).Get<Bazooka>();
        return *dynamic_cast<Bazooka*>(ThePlayer().WeaponsInventory->EquipWeapon(*model, false));
    }

    // The distance is written by hand as the length of the position, which takes the player to
    // stand at the origin. Lock order depends on it, and registering the objective here avoids
    // waiting for a trigger to find the enemy.
    Character& Enemy(Vec2 at, Bazooka& bazooka, bool boss = false) {
        Character& enemy = SpawnEnemy(at, boss);
        enemy.Body()->distanceToPlayer = glm::length(at);
        bazooka.AddObjective(enemy);
        return enemy;
    }

    static std::vector<BazookaMissile*> Missiles() { return Runtime::Active().FindObjectsOfType<BazookaMissile>(); }
    static long Homing() {
        const auto all = Missiles();
        return std::count_if(all.begin(), all.end(), [](const BazookaMissile* m) { return m->Homing(); });
    }
    // Turns seconds into 60ths and adds one frame, so the run goes past the asked time: 0.5 s
    // becomes 31 frames.
    static void Wait(float seconds) { Runtime::Advance(static_cast<int>(seconds * 60) + 1); }

    std::string bazookaPath;
    std::string missilePath;
};

TEST_F(BazookaTest, LocksTheNearestObjectivesOneByOneUpToTheMaximum) {
    Bazooka& bazooka = Equip();
    Character& far = Enemy({9, 0}, bazooka);
    Character& near = Enemy({3, 0}, bazooka);
    Enemy({6, 0}, bazooka);
    Enemy({7, 0}, bazooka);
    // Two places for candidates at 3, 6, 7 and 9 units: those at 3 and 6 win and far stays free.
    bazooka.maxMarkedEnemies = 2;
    std::vector<std::string> locks;
    // The event belongs to the class, not to this bazooka, and the handler writes to a local
    // vector, so it has to be removed before the test returns.
    Bazooka::OnTargetLock.Add(this, [&locks](const std::string& name) { locks.push_back(name); });
    // Longer than one 0.1 s lock interval and shorter than two, which shows the locks arriving
    // singly.
    Wait(0.15f);
    EXPECT_EQ(bazooka.MarkedCount(), 1u);
    EXPECT_TRUE(bazooka.Marked(near)) << "the nearest first";
    Wait(1);
    EXPECT_EQ(bazooka.MarkedCount(), 2u) << "never more than the maximum";
    EXPECT_FALSE(bazooka.Marked(far));
    EXPECT_EQ(bazooka.MarksShown(), 2u);
    EXPECT_EQ(locks, (std::vector<std::string>{"Bazooka", "Bazooka"}));
    Bazooka::OnTargetLock.RemoveAll(this);

    near.Object().SetActive(false);
    // Under one lock interval, so the freed place is seen before another unit can take it.
    Wait(0.05f);
    EXPECT_FALSE(bazooka.Marked(near)) << "a lock on a unit gone from the scene is dropped";
    EXPECT_EQ(bazooka.MarksShown(), 1u);
}

TEST_F(BazookaTest, TheLevelTableSetsTheMissileDamageCadenceLocksAndSize) {
    Write("templates/bazooka_levels", R"({"layer": "Player", "components": {"Bazooka": {
        "Name": "Bazooka", "projectile": ")" +
                                          missilePath + R"(", "progression": "data/bazooka", "shootTime": 100}}})");
    Bazooka& bazooka = Equip("templates/bazooka_levels");
    // The table has two rows, so level 9 is held to the last index, 1, and the second row applies:
    // damage 22, four locks, scale 2.
    bazooka.SetLevel(9);
    EXPECT_EQ(bazooka.Level(), 1);
    EXPECT_EQ(bazooka.projectile->damage, 22);
    EXPECT_EQ(bazooka.maxMarkedEnemies, 4);
    // Zero makes the salvo due at once. Both overrides follow SetLevel, because the level's row
    // sets these fields too.
    bazooka.shootTime = 0;
    bazooka.maxMarkedEnemies = 1;
    Wait(0.05f);
    ASSERT_FALSE(Missiles().empty());
    // Scale 2 doubles the template's radii: 0.3 becomes 0.6 for the trigger and 1.5 becomes 3.0
    // for the blast.
    EXPECT_FLOAT_EQ(Missiles().front()->Trigger()->Radius, 0.6f);
    EXPECT_FLOAT_EQ(Missiles().front()->Area()->Radius, 3.0f);
}

TEST_F(BazookaTest, ASalvoSendsOneMissilePerLockABossDrawsTheRestAndSparesGoStraight) {
    // The template allows three locks, so a salvo is filled up to three missiles: one enemy gives
    // 1 homing and 2 straight. A boss locked second brings the total to 4, while a boss locked
    // first leaves it at 3, so the order of the marks matters.
    struct Case {
        const char* name;
        std::vector<bool> marks;  ///< Boss or not, in locking order.
        long homing;
        std::size_t total;
    } cases[] = {
        {"no lock", {}, 0, 3},
        {"one enemy", {false}, 1, 3},
        {"enemy then boss", {false, true}, 4, 4},
        {"boss first", {true, false}, 3, 3},
    };
    Bazooka& bazooka = Equip();
    std::vector<Character*> previous;
    float column = 0;
    for (const Case& c : cases) {
        column -= 2;
        // Enemies of earlier cases stay in the scene, so they must be unregistered or they would
        // be locked again.
        for (Character* old : previous) bazooka.RemoveObjetive(*old);
        previous.clear();
        bazooka.markTime = 0.1f;
        // The height grows with the index, so the nearest-first rule locks in the listed order: in
        // the third case the distances are about 6.7 and then 7.2.
        for (std::size_t i = 0; i < c.marks.size(); ++i)
            previous.push_back(&Enemy({column, 3.0f + static_cast<float>(i)}, bazooka, c.marks[i]));
        Wait(0.5f);
        ASSERT_EQ(bazooka.MarkedCount(), c.marks.size()) << c.name;
        bazooka.UseWeapon();
        // Stops new locks from forming on the same enemies while the salvo is still leaving.
        bazooka.markTime = 100;
        EXPECT_EQ(bazooka.MarkedCount(), 0u) << c.name;
        EXPECT_EQ(bazooka.MarksShown(), 0u) << c.name << ": marks vanish as the salvo is planned";
        // At speed 10 a missile covers about 1.3 units in these 8 frames, so it is counted well
        // before it can reach an enemy.
        Wait(0.12f);
        EXPECT_EQ(Missiles().size(), c.total) << c.name;
        EXPECT_EQ(Homing(), c.homing) << c.name;
        for (BazookaMissile* m : Missiles()) eng::Destroy(m->Object());
        Runtime::Step();
    }
}

TEST_F(BazookaTest, TheBurstHurtsOnceEachUnitThatEnteredItsAreaButNotThoseTheMissileTouched) {
    Bazooka& bazooka = Equip();
    // About 0.32 units from the missile placed at (5, 5): inside the half unit that counts as
    // arrival and inside the 1.5 blast.
    Character& target = Enemy({5.3f, 5.1f}, bazooka);
    const float life = target.Life();
    BazookaMissile& missile = Instantiate(*bazooka.Missile(), nullptr);
    missile.Object().SetPosition(Vec2{5, 5});
    missile.SetupProjectile(&bazooka, *target.Body(), Vec3{1, 0, 0});
    missile.ExecuteEnterTriggerAction(*missile.Trigger(), target);
    ASSERT_TRUE(missile.Objetives()->empty()) << "the flying missile collects nothing";
    Runtime::Step();
    EXPECT_TRUE(missile.Exploding()) << "a target under half a unit away is reached at once";
    // With the step before it this makes about 0.08 s, still short of the 0.1 s at which the blast
    // starts to hurt.
    Wait(0.05f);
    EXPECT_EQ(target.Life(), life) << "not before a fifth of the burst";
    // Brings the burst to about 0.4 s of its 0.5 s, so a second blow would still have time to
    // show.
    Wait(0.3f);
    EXPECT_FLOAT_EQ(target.Life(), life - 7) << "once, however long it stays in the area";
}

TEST_F(BazookaTest, AStraightMissileBurstsAtItsFirstContactOrWhenItsLifeRunsOut) {
    Bazooka& bazooka = Equip();
    // Not registered as an objective and far from both flight paths, so its contact is the one
    // made by hand.
    Character& enemy = SpawnEnemy({20, 20});
    BazookaMissile& touched = Instantiate(*bazooka.Missile(), nullptr);
    touched.SetupProjectile(&bazooka, Vec3{1, 0, 0});
    BazookaMissile& lasting = Instantiate(*bazooka.Missile(), nullptr);
    lasting.SetupProjectile(&bazooka, Vec3{0, 1, 0});
    touched.ExecuteEnterTriggerAction(*touched.Trigger(), enemy);
    EXPECT_TRUE(touched.Exploding());
    // The first two waits end at about 4.5 s and 5.1 s, on either side of the 5 s life; the last
    // one outlasts the 0.5 s burst.
    Wait(4.5f);
    EXPECT_FALSE(lasting.Exploding());
    Wait(0.6f);
    EXPECT_TRUE(lasting.Exploding()) << "at the end of its life time";
    Wait(0.6f);
    EXPECT_TRUE(Missiles().empty()) << "both are gone once their bursts are over";
}

}  // namespace
}  // namespace Drovenix::Weapons
