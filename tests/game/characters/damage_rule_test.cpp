#include <gtest/gtest.h>

#include "game/loot/gear_pasive_controller.h"
#include "game/loot/power_up.h"
#include "game/loot/power_up_factors.h"
#include "game/run/run_fixture.h"

namespace Drovenix::Gameplay {
namespace {

using Brackenspire::WeaponType;
using Brackenspire::Pasives::GearPasiveController;

/// A power-up that softens every change aimed at its owner by 5.
class Cushion final : public PowerUps::PowerUp {
public:
    void FilterStatModification(Stat::StatType, float& value) override { value += 5; }
};
const auto registered = RegisterClass<Cushion>("Cushion");

class DamageRule : public testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        GearPasiveController::ResetFactors();
        Loot::ResetClassWideFactors();
        Build();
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
        Build();
        Player& player = ThePlayer();
        PowerUps::SmokeBomb::SmokeBombDodgeProb = c.dodge;
        GearPasiveController::PasiveProjectilDodge = c.projectileDodge;
        GearPasiveController::Resistence = c.resistance;
        if (c.cushion) player.PowerUpInventory->EquipPowerUp(*cushionTemplate);
        player.ModifyStat(Stat::StatType::life, c.hit, c.weapon);
        EXPECT_FLOAT_EQ(player.Life(), c.lifeAfter) << c.what;
    }
}

TEST_F(DamageRule, SpeedChangesAreTheNewSpeedAndGodModeGuardsLifeOnly) {
    Player& player = ThePlayer();
    player.ModifyStat(Stat::StatType::speed, -3, WeaponType::NotNeeded);
    EXPECT_EQ(player.GetStat(Stat::StatType::speed)->Value(), 3);
    player.SetGod(true);
    player.ModifyStat(Stat::StatType::life, -50, WeaponType::NotNeeded);
    player.ModifyStat(Stat::StatType::speed, -2, WeaponType::NotNeeded);
    EXPECT_EQ(player.Life(), 100);
    EXPECT_EQ(player.GetStat(Stat::StatType::speed)->Value(), 2);
    EXPECT_TRUE(reported.empty()) << "neither raises a damage event";
}

TEST_F(DamageRule, EnemiesTakeTheirKindFactorThenCriticalHitsFromThePlayersChance) {
    Character& enemy = SpawnEnemy({5, 0});
    GearPasiveController::DefaultDamageFactor = 0.5f;
    enemy.ModifyStat(Stat::StatType::life, -4, WeaponType::NotNeeded);
    EXPECT_FLOAT_EQ(enemy.Life(), 18);
    EXPECT_EQ(criticType, 0);

    ThePlayer().criticProb = 1;
    enemy.ModifyStat(Stat::StatType::life, -4, WeaponType::NotNeeded);
    EXPECT_FLOAT_EQ(enemy.Life(), 14) << "critical: twice the factored hit";
    EXPECT_EQ(criticType, 1);

    Manager().GameStats()->x10DamageChance = 1;
    enemy.ModifyStat(Stat::StatType::life, -1, WeaponType::NotNeeded);
    EXPECT_FLOAT_EQ(enemy.Life(), 9) << "super-critical: ten times";
    EXPECT_EQ(criticType, 2);
    EXPECT_EQ(reported, (std::vector<float>{-2, -4, -5}));
}

TEST_F(DamageRule, ADyingUnitKeepsTakingHitsButDiesOnce) {
    Character& enemy = SpawnEnemy({5, 0});
    int deaths = 0;
    Character::OnCharacterDied.Add(this, [&deaths](Character&) { ++deaths; });
    enemy.ModifyStat(Stat::StatType::life, -30, WeaponType::NotNeeded);
    enemy.ModifyStat(Stat::StatType::life, -30, WeaponType::NotNeeded);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(reported.size(), 2u);
    Character::OnCharacterDied.RemoveAll(this);
}

}  // namespace
}  // namespace Drovenix::Gameplay
