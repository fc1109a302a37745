/*
 * Checks the laser pistol's energy: what a burst spends, when the cell recharges, how loot tops it
 * up and which kills drop more of it, along with objectives and levels. SetUp builds the run but
 * equips nothing; each test calls Equip, which attaches listeners that log the energy after each
 * shot and the times the cell ran empty. Tests that need other numbers write their own template
 * first and pass its path to Equip.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/loot/loot_object.h"
#include "game/run/run_fixture.h"
#include "game/weapons/laser_pistol.h"
#include "game/weapons/shots/straight_bullet.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Weapons {
namespace {

using Gameplay::Player;

/// The pistol in the hands of the fixture's player, with a bolt template and
/// a small cell; each test tunes the rest.
class LaserPistolTest : public Gameplay::testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Write("templates/bolt", R"({"layer": "Player", "components": {
            "Body2D": {"IsTrigger": true, "Radius": 0.2, "movableTrigger": true},
            "StraightBullet": {"projectileName": "LaserPistol", "trigger": ".", "damage": 5, "speed": 10}}})");
        Write("templates/cell", R"({"components": {}})");
        // Each row has its own damage and energy, so the value read back tells which row was
        // applied.
        Write("data/pistol", R"({"class": "SOLaserPistolProgression", "Stats": [
            {"Damage": 11, "TotalEnergy": 5}, {"Damage": 22, "TotalEnergy": 6}, {"Damage": 33, "TotalEnergy": 7}]})");
        // One unit of energy against a burst of three makes the very first burst overdraw the
        // cell, which the recharge tests rely on.
        Write("templates/pistol", R"({"layer": "Player", "components": {"LaserPistol": {
            "Name": "LaserPistol", "projectile": "templates/bolt", "energyLoot": "templates/cell",
            "totalEnergy": 1, "energyByShot": 1, "energyChargeTime": 1, "projectileCount": 3,
            "shootTime": 0.2, "burstTime": 0.05}}})");
        Build();
    }

    // Returns the instance the inventory made, not the template it was made from, so later changes
    // through the reference reach the pistol that fires. No frame runs before the listeners are
    // attached.
    LaserPistol& Equip(const char* path = "templates/pistol") {
        const auto* model = Templates::Get(path).Get<LaserPistol>();
        Weapon* weapon = ThePlayer().WeaponsInventory->EquipWeapon(*model, false);
        auto* pistol = dynamic_cast<LaserPistol*>(weapon);
        pistol->OnLaserShoot.Add(this, [this](int value, int) { reported.push_back(value); });
        pistol->OnLaserEmpty.Add(this, [this](float) { ++empties; });
        return *pistol;
    }

    static std::size_t Bolts() { return Runtime::Active().FindObjectsOfType<StraightBullet>().size(); }
    // The extra frame makes up for the fraction lost in the cast: 0.4 s gives 25 frames.
    static void Wait(float seconds) { Runtime::Advance(static_cast<int>(seconds * 60) + 1); }

    // Energy left after each shot, in firing order; it can fall below zero.
    std::vector<int> reported;
    int empties = 0;
};

TEST_F(LaserPistolTest, ABurstThatEmptiesTheCellFiresInFullThenRechargesOnGameTime) {
    LaserPistol& pistol = Equip();
    // Energy goes 1 - 1 = 0, then -1 and -2, because the burst is not cut short. Three shots at or
    // below zero still report empty once.
    Wait(0.4f);
    EXPECT_EQ(reported, (std::vector<int>{0, -1, -2})) << "shots already planned still fire";
    EXPECT_EQ(empties, 1);
    EXPECT_TRUE(pistol.Charging());

    Wait(0.6f);
    EXPECT_EQ(reported.size(), 3u) << "no burst while charging";
    Wait(0.5f);
    EXPECT_GT(reported.size(), 3u) << "refilled after one game second";
    // A first shot that leaves 0 proves the cell was set back to 1; adding 1 to the old -2 would
    // have left -2 again.
    EXPECT_EQ(reported[3], 0);
}

TEST_F(LaserPistolTest, APistolDisabledDuringItsRechargeChargesAgainOnceEnabled) {
    LaserPistol& pistol = Equip();
    Wait(0.4f);
    ASSERT_TRUE(pistol.Charging());
    pistol.Object().SetActive(false);
    // Twice the charge time of 1 s passes, so a recharge that went on while disabled would have
    // finished.
    Wait(2);
    EXPECT_TRUE(pistol.Charging()) << "the recharge is abandoned while disabled";
    pistol.Object().SetActive(true);
    Wait(1.2f);
    EXPECT_GT(reported.size(), 3u) << "a fresh recharge ran and the pistol fires again";
}

TEST_F(LaserPistolTest, EnergyCellsTopUpToTheFullCellAndAreLostWhileCharging) {
    // With a shootTime of 100 the volleys called by hand are the only ones, which keeps the energy
    // sums exact.
    Write("templates/pistol_cells", R"({"layer": "Player", "components": {"LaserPistol": {
        "Name": "LaserPistol", "projectile": "templates/bolt", "totalEnergy": 20, "energyByShot": 5,
        "energyChargeTime": 1, "projectileCount": 1, "shootTime": 100}}})");
    std::vector<int> charged;
    LaserPistol::OnLaserCharged.Add(this, [&charged](int value, int) { charged.push_back(value); });
    LaserPistol& pistol = Equip("templates/pistol_cells");
    pistol.UseWeapon(1);
    Wait(0.1f);
    ASSERT_EQ(pistol.CurrentEnergy(), 15);
    // 15 + 10 would be 25, so the gain is cut at the full 20, and 20 is also what the charged
    // event reports.
    Loot::LootLaserEnergy::OnLaserLootTake(10);
    EXPECT_EQ(pistol.CurrentEnergy(), 20);
    // A negative amount is a shortcut to 20 - 15 = 5, one shot's worth, so the next shot empties
    // the cell. It is reported like any other change, hence the 5 in the expected list.
    pistol.OnLaserLootTake(-15);
    pistol.UseWeapon(1);
    Wait(0.1f);
    ASSERT_TRUE(pistol.Charging());
    Loot::LootLaserEnergy::OnLaserLootTake(10);
    EXPECT_EQ(charged, (std::vector<int>{20, 5})) << "nothing while charging";
    // The listener holds a reference to the local vector while the event is static, so it has to
    // be removed before the vector goes out of scope.
    LaserPistol::OnLaserCharged.RemoveAll(this);
}

TEST_F(LaserPistolTest, ABurstSkipsAnInactiveObjectiveAndDropsIt) {
    Write("templates/pistol_objectives", R"({"layer": "Player", "components": {"LaserPistol": {
        "Name": "LaserPistol", "projectile": "templates/bolt", "totalEnergy": 50, "shootTime": 100}}})");
    LaserPistol& pistol = Equip("templates/pistol_objectives");
    Wait(0.1f);
    // Counted after a short wait, so only bolts from the volley below enter the difference.
    const std::size_t before = Bolts();
    std::vector<Character*> enemies;
    for (int i = 0; i < 4; ++i) {
        Character& enemy = SpawnEnemy({2.0f + static_cast<float>(i), 0});
        enemy.Body()->distanceToPlayer = 2.0f + static_cast<float>(i);
        pistol.AddObjective(enemy);
        enemies.push_back(&enemy);
    }
    // Switched off after joining, so the nearest objective is the one missing at firing time. Of
    // the two slots the first stays empty and the second goes to the enemy at distance 3; the one
    // at 4 does not move up.
    enemies[0]->Object().SetActive(false);
    pistol.UseWeapon(2);
    Wait(0.2f);
    EXPECT_EQ(Bolts() - before, 1u) << "the inactive one's slot stays empty, no untargeted shot";
    EXPECT_FALSE(pistol.Objetives().Contains(*enemies[0]));
    EXPECT_TRUE(pistol.Objetives().Contains(*enemies[1]));
}

TEST_F(LaserPistolTest, OnlyLaserKillsDropEnergyCellsAtTheLootChance) {
    LaserPistol& pistol = Equip();
    Character& enemy = SpawnEnemy({3, 0});
    // The cell template has no component to search for, so a drop is seen as one more root object.
    // That works because no frame runs inside the loop and nothing else adds roots.
    auto cells = [] { return Runtime::Active().RootCount(); };
    struct Case {
        WeaponType weapon;
        float chance;
        // Chances of 0 and 1 take the luck out of the roll. The Outlaw counts as a laser weapon
        // here, the machine gun does not.
        std::size_t drops;
    } cases[] = {{WeaponType::MachineGun, 1, 0},
                 {WeaponType::LaserPistol, 0, 0},
                 {WeaponType::LaserPistol, 1, 1},
                 {WeaponType::Outlaw, 1, 1}};
    for (const Case& c : cases) {
        pistol.lootChance = c.chance;
        const std::size_t before = cells();
        // Raises the kill event directly; the enemy is not really killed and can serve all four
        // cases.
        Weapon::OnWeaponKillCharacter(c.weapon, enemy);
        EXPECT_EQ(cells() - before, c.drops) << static_cast<int>(c.weapon) << " at " << c.chance;
    }
}

TEST_F(LaserPistolTest, TheLevelIsClampedToTheTableAndAppliedOnlyWhileActive) {
    Write("templates/pistol_levels", R"({"layer": "Player", "components": {"LaserPistol": {
        "Name": "LaserPistol", "projectile": "templates/bolt", "progression": "data/pistol", "shootTime": 100}}})");
    LaserPistol& pistol = Equip("templates/pistol_levels");
    pistol.SetLevel(7);
    EXPECT_EQ(pistol.Level(), 2);
    EXPECT_EQ(pistol.projectile->damage, 33);
    EXPECT_EQ(pistol.totalEnergy, 7);
    pistol.SetLevel(-1);
    EXPECT_EQ(pistol.Level(), 0);
    EXPECT_EQ(pistol.projectile->damage, 11);
    pistol.Object().SetActive(false);
    // Level and values part here: the level becomes 1, yet damage stays at row 0's 11 and does not
    // turn into 22.
    pistol.SetLevel(1);
    EXPECT_EQ(pistol.Level(), 1);
    EXPECT_EQ(pistol.projectile->damage, 11) << "an inactive pistol keeps its values";
}

}  // namespace
}  // namespace Drovenix::Weapons
