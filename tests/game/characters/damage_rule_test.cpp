/*
 * Drives hits through ApplyHit and checks the life left, the critical level and the events raised.
 * Dodge, resistance and damage factors are static and would carry over from one test to the next,
 * so the fixture resets them before and after each test, and Build supplies the run. A listener
 * keyed by the fixture gathers reported damage for the tests to compare. The expected numbers rest
 * on a player starting at 100 life and an enemy at 20.
 */
#include <gtest/gtest.h>

#include "game/items/item.h"
#include "game/pasives/gear_pasive_controller.h"
#include "game/power_ups/power_up.h"
#include "game/power_ups/power_up_factors.h"
#include "game/run/run_fixture.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Gameplay {
namespace {

using Brackenspire::WeaponType;
using Brackenspire::Pasives::GearPasiveController;

/// A power-up that softens every change aimed at its owner by 5.
class Cushion final : public PowerUps::PowerUp {
public:
    // Damage is negative, so adding 5 turns -10 into -5. The stat type is ignored and nothing is
    // clamped here: a change of -3 would leave as +2.
    void FilterStatModification(Stat::StatType, float& value) override { value += 5; }
};
// The variable exists for its initialiser, which registers the class before the tests run.
const bool registered = RegisterClasses<Cushion>();

class DamageRule : public testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        GearPasiveController::ResetFactors();
        Loot::ResetClassWideFactors();
        Build();
        // The fixture's address is the key under which TearDown removes this listener; left in
        // place, it would write into a destroyed fixture.
        Character::OnCharacterDamaged.Add(this, [this](Character&, float value, int critic, WeaponType) {
            reported.push_back(value);
            criticType = critic;
        });
    }
    void TearDown() override {
        Character::OnCharacterDamaged.RemoveAll(this);
        GearPasiveController::ResetFactors();
        Loot::ResetClassWideFactors();
        RunFixture::TearDown();
    }
    std::vector<float> reported;
    int criticType = -1;
};

// The last case fixes the order of filter and resistance: (-10 + 5) * 0.5 takes 2.5 life, whereas
// halving first would give -5 + 5 = 0 and leave 100. With resistance 1.5 an unclamped factor of 1
// - 1.5 would turn -10 into +5.
TEST_F(DamageRule, ThePlayersDefencesApplyInOrderDodgeThenFiltersThenResistance) {
    struct Case {
        const char* what;
        float dodge, projectileDodge, resistance;
        bool cushion;
        WeaponType weapon;
        float hit, lifeAfter;
    } cases[] = {
        {"plain hit", 0, 0, 0, false, WeaponType::NotNeeded, -10, 90},
        {"smoke bomb dodges any hit", 1, 0, 0, false, WeaponType::NotNeeded, -10, 100},
        {"passive dodge only against enemy shots", 0, 1, 0, false, WeaponType::NotNeeded, -10, 90},
        {"passive dodge against an enemy shot", 0, 1, 0, false, WeaponType::EnemyProjectil, -10, 100},
        {"resistance of 1.5 leaves nothing, never healing", 0, 0, 1.5f, false, WeaponType::NotNeeded, -10, 100},
        {"the filter before resistance: (-10 + 5) / 2", 0, 0, 0.5f, true, WeaponType::NotNeeded, -10, 97.5f},
    };
    Ref<PowerUps::PowerUp> cushionTemplate = &Runtime::Templates().CreateObject("Cushion").Add<Cushion>();
    for (const Case& c : cases) {
        // A new run for each case gives a player with full life and no Cushion from an earlier
        // row.
        Build();
        Player& player = ThePlayer();
        PowerUps::SmokeBomb::SmokeBombDodgeProb = c.dodge;
        GearPasiveController::PasiveProjectilDodge = c.projectileDodge;
        GearPasiveController::Resistence = c.resistance;
        if (c.cushion) player.PowerUpInventory->EquipPowerUp(*cushionTemplate);
        ApplyHit(player, Hit::Of(c.hit, c.weapon));
        EXPECT_FLOAT_EQ(player.Life(), c.lifeAfter) << c.what;
    }
}

TEST_F(DamageRule, SpeedChangesAreTheNewSpeedAndGodModeGuardsLifeOnly) {
    Player& player = ThePlayer();
    // A speed hit sets the stat to its magnitude, so -3 gives a speed of 3 and is not subtracted.
    ApplyHit(player, Hit::Of(-3).On(Stat::StatType::speed));
    EXPECT_EQ(player.GetStat(Stat::StatType::speed)->Value(), 3);
    player.SetGod(true);
    ApplyHit(player, Hit::Of(-50));
    ApplyHit(player, Hit::Of(-2).On(Stat::StatType::speed));
    EXPECT_EQ(player.Life(), 100);
    EXPECT_EQ(player.GetStat(Stat::StatType::speed)->Value(), 2);
    EXPECT_TRUE(reported.empty()) << "neither raises a damage event";
}

TEST_F(DamageRule, EnemiesTakeTheirKindFactorThenCriticalHitsFromThePlayersChance) {
    Character& enemy = SpawnEnemy({5, 0});
    // The kind factor comes first: -4 * 0.5 takes 2 of the enemy's 20 life. The critical
    // multipliers below then work on the factored value.
    GearPasiveController::DefaultDamageFactor = 0.5f;
    ApplyHit(enemy, Hit::Of(-4));
    EXPECT_FLOAT_EQ(enemy.Life(), 18);
    EXPECT_EQ(criticType, 0);

    ThePlayer().criticProb = 1;
    ApplyHit(enemy, Hit::Of(-4));
    EXPECT_FLOAT_EQ(enemy.Life(), 14) << "critical: twice the factored hit";
    EXPECT_EQ(criticType, 1);

    // The player's critical chance is still 1 here, so the tenfold roll takes precedence over the
    // double one: -1 * 0.5 * 10 = -5.
    Manager().GameStats()->x10DamageChance = 1;
    ApplyHit(enemy, Hit::Of(-1));
    EXPECT_FLOAT_EQ(enemy.Life(), 9) << "super-critical: ten times";
    EXPECT_EQ(criticType, 2);
    EXPECT_EQ(reported, (std::vector<float>{-2, -4, -5}));
}

TEST_F(DamageRule, ADyingUnitKeepsTakingHitsButDiesOnce) {
    Character& enemy = SpawnEnemy({5, 0});
    int deaths = 0;
    Character::OnCharacterDied.Add(this, [&deaths](Character&) { ++deaths; });
    ApplyHit(enemy, Hit::Of(-30));
    ApplyHit(enemy, Hit::Of(-30));
    EXPECT_EQ(deaths, 1);
    // The second hit lands on a unit already dying and is still reported, though no second death
    // follows.
    EXPECT_EQ(reported.size(), 2u);
    Character::OnCharacterDied.RemoveAll(this);
}

// The pause menu's totals count the blow as the gear dealt it; the number
// over the unit shows what the critical hit made of it.
TEST_F(DamageRule, GearTotalsTakeTheBlowBeforeTheCriticalHitAndTheShownNumberAfter) {
    Character& enemy = SpawnEnemy({5, 0});
    ThePlayer().criticProb = 1;
    std::vector<int> weaponTotals;
    std::vector<float> itemTotals;
    Weapons::Weapon::OnWeaponDamage.Add(this, [&](WeaponType, int value) { weaponTotals.push_back(value); });
    Items::Item::OnItemDamage.Add(this, [&](Brackenspire::ItemType, float value) { itemTotals.push_back(value); });
    // The shot's total is an int, so -3.5 is cut towards zero to -3, while the doubled hit is
    // reported as -7. The sourceless hit further down reaches neither gear total.
    const Hit landed = ApplyHit(enemy, Hit::FromWeapon(WeaponType::NutLauncher, -3.5f));
    ApplyHit(enemy, Hit::FromItem(Brackenspire::ItemType::MowerBlade, -2));
    ApplyHit(enemy, Hit::Of(-1));
    EXPECT_EQ(weaponTotals, std::vector<int>{-3});
    EXPECT_EQ(itemTotals, std::vector<float>{-2});
    EXPECT_EQ(reported, (std::vector<float>{-7, -4, -2}));
    EXPECT_EQ(landed.critical, 1);
    EXPECT_FLOAT_EQ(landed.landed, -7);
    // These listeners capture locals by reference, so they must go before the test returns.
    Weapons::Weapon::OnWeaponDamage.RemoveAll(this);
    Items::Item::OnItemDamage.RemoveAll(this);
}

TEST_F(DamageRule, AUnitDiesOnceALifeAndOnlyTheLethalBlowIsToldAsAKill) {
    Character& enemy = SpawnEnemy({5, 0});
    int deaths = 0, kills = 0;
    Character::OnCharacterDied.Add(this, [&deaths](Character&) { ++deaths; });
    Weapons::Weapon::OnWeaponKillCharacter.Add(this, [&kills](WeaponType, Character&) { ++kills; });
    // The blows take 20 life to 15, then below zero, then strike a dying unit; killed is true for
    // the middle one alone.
    EXPECT_FALSE(ApplyHit(enemy, Hit::FromWeapon(WeaponType::NutLauncher, -5)).killed);
    EXPECT_TRUE(ApplyHit(enemy, Hit::FromWeapon(WeaponType::NutLauncher, -30)).killed);
    EXPECT_FALSE(ApplyHit(enemy, Hit::FromWeapon(WeaponType::NutLauncher, -30)).killed);
    EXPECT_FALSE(enemy.Kill(false)) << "a boss's or a passive's own call finds it dying";
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kills, 1);
    Character::OnCharacterDied.RemoveAll(this);
    Weapons::Weapon::OnWeaponKillCharacter.RemoveAll(this);
}

}  // namespace
}  // namespace Drovenix::Gameplay
