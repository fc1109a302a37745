/*
 * Checks challenge rules that act during a run: damage that grows with time or speed, extra shots,
 * poison patches, falling rocks and fog. Play applies the rules to the run's stats while Build
 * sets it up, and the tests then advance the clock and read the stats, the guns or the damage
 * areas in the scene. Times are given in steps, sixty to a second, and checks near a deadline
 * leave a few steps of room on both sides.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/graphics.h"
#include "game/enemies/damage_area.h"
#include "game/items/item_inventory.h"
#include "game/power_ups/gear_power_ups.h"
#include "game/power_ups/power_up.h"
#include "game/run/gameplay_modifiers.h"
#include "game/run/run_fixture.h"
#include "game/weapons/item_shots/straight_to_area_bullet.h"
#include "game/weapons/projectile_weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {
namespace {

using Brackenspire::WeaponType;

/// The rules of a challenge that act while the run goes on, laid on the
/// sheet as the modifier display does, before the player comes.
class ChallengeRules : public testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // A duration of 100 outlasts the tests, so areas stay once they appear and the counts
        // below add up.
        Write("templates/area", R"({"layer": "Enemies", "components": {
            "Body2D": {"IsTrigger": true, "Radius": 1}, "DamageArea": {"duration": 100, "trigger": ".", "destroyWithWeapon": false}}})");
        Write("templates/rock", R"({"components": {"StraightToAreaBullet": {"speed": 120,
            "damageArea": "templates/area"}}})");
        Write("templates/gun", R"({"active": false, "components": {"NutLauncher": {"trigger": "./Aim"}},
            "children": {"Aim": {"components": {"Body2D": {"IsTrigger": true}}}}})");
        Write("templates/duplicator", R"({"components": {"Duplicator": {}}})");
    }
    // Graphics keeps the fog effect by name outside the scene, so it is removed here and not left
    // for the next test.
    void TearDown() override {
        Graphics::RemoveEffect("CircleWarFog");
        RunFixture::TearDown();
    }

    /// Builds the run with these rules in force.
    void Play(std::vector<SOGameplayModifier*> rules) {
        // Pointers to the rules are copied, not the rules themselves. They are locals of the test,
        // so they have to be declared there and live as long as the run that uses them.
        Build([rules](GameplayStats& stats) {
            SOModifiersCollection collection;
            collection.Modifiers = rules;
            stats.ApplyModifiers(collection);
        });
    }
    std::vector<DamageArea*> Areas() { return Runtime::Active().FindObjectsOfType<DamageArea>(); }
    Weapons::NutLauncher& GiveGun() {
        auto* gun = Templates::Get("templates/gun").Get<Weapons::Weapon>();
        return *dynamic_cast<Weapons::NutLauncher*>(ThePlayer().WeaponsInventory->EquipWeapon(*gun, false));
    }
    float Distance(const DamageArea& area) {
        const Vec2 d = area.Object().Position2D() - ThePlayer().Object().Position2D();
        return std::sqrt(d.x * d.x + d.y * d.y);
    }
};

TEST_F(ChallengeRules, DamageBuildsUpSinceTheLastHitAndABlowStartsItAgain) {
    SOModifier_PlayerDamageByTime byTime;
    byTime.generationTime = 10;
    byTime.damageFactor = 2;
    byTime.damageBonus = 4;
    Play({&byTime});
    GameplayStats& stats = *Manager().GameStats();
    Runtime::Advance(60 * 5);
    // Five of the ten seconds give half the growth: the factor goes from 1 towards 2 and reaches
    // 1.5, the bonus from 0 towards 4 and reaches 2. After eleven seconds the factor stands at its
    // full 2 and grows no further.
    EXPECT_NEAR(stats.PlayerDamage.factor, 1.5f, 0.02f);
    EXPECT_NEAR(stats.PlayerDamage.bonus, 2, 0.04f);
    Runtime::Advance(60 * 6);
    EXPECT_FLOAT_EQ(stats.PlayerDamage.factor, 2);
    ApplyHit(ThePlayer(), Hit::Of(-10));
    Runtime::Step();
    EXPECT_NEAR(stats.PlayerDamage.factor, 1, 0.01f) << "a hit takes the build-up back to the plain damage";
    EXPECT_NEAR(stats.PlayerDamage.bonus, 0, 0.02f);
}

TEST_F(ChallengeRules, AFasterTopSpeedRaisesTheDamageByTheGain) {
    SOModifier_PlayerDamageBySpeed bySpeed;
    bySpeed.damageBySpeedBonus = 0.1f;
    Play({&bySpeed});
    Stat& speed = *ThePlayer().GetStat(Stat::StatType::speed);
    ASSERT_FLOAT_EQ(speed.MaxValue(), 5);
    speed.SetMaxValue(7);
    // The gain of 2 over the starting 5 counts 0.1 a unit: 1 + 2 x 0.1 = 1.2. Dropping to 6 does
    // not take it back to 1.1.
    EXPECT_FLOAT_EQ(Manager().GameStats()->PlayerDamage.factor, 1.2f);
    speed.SetMaxValue(6);
    EXPECT_FLOAT_EQ(Manager().GameStats()->PlayerDamage.factor, 1.2f) << "a slower top speed changes nothing";
}

TEST_F(ChallengeRules, ExtraShotsAndAttackSpeedReachEveryGunButLeaveThemToTheirPowerUps) {
    SOModifier_PlayerExtraBullet extra;
    extra.extraBullets = 2;
    SOModifier_PlayerAttackSpeed faster;
    faster.speedFactor = 0.8f;
    Play({&extra, &faster});
    Weapons::NutLauncher& later = GiveGun();
    EXPECT_EQ(later.ProjectilesAdded, 2) << "a gun from a card fires like the first";
    EXPECT_FLOAT_EQ(later.AttackTimeFactor, 0.8f);

    auto* duplicator = Templates::Get("templates/duplicator").Get<PowerUps::PowerUp>();
    ThePlayer().PowerUpInventory->EquipPowerUp(*duplicator);
    Weapons::NutLauncher& withDuplicator = GiveGun();
    // The same template gave 2 extra shots before the Duplicator was held. The attack speed rule
    // still reaches the gun, since no power-up for attack time is held.
    EXPECT_EQ(withDuplicator.ProjectilesAdded, 0) << "the power-up adds the rule's shots itself";
    EXPECT_FLOAT_EQ(withDuplicator.AttackTimeFactor, 0.8f);
}

TEST_F(ChallengeRules, PoisonPatchesSpringUpRoundThePlayerOnTheirTime) {
    SOModifier_LevelRandomDamageAreas patches;
    patches.damageArea = Templates::Get("templates/area").Get<DamageArea>();
    patches.distanceToPlayer = {3, 4};
    patches.spawnTime = 2;
    Play({&patches});
    // Ten steps short of the two seconds nothing may be there, and ten steps past them there must
    // be exactly one patch.
    Runtime::Advance(60 * 2 - 10);
    EXPECT_TRUE(Areas().empty());
    Runtime::Advance(20);
    ASSERT_EQ(Areas().size(), 1u);
    EXPECT_GE(Distance(*Areas()[0]), 3 - 1e-3f);
    EXPECT_LE(Distance(*Areas()[0]), 4 + 1e-3f);
    Runtime::Advance(60 * 2);
    EXPECT_EQ(Areas().size(), 2u);
}

TEST_F(ChallengeRules, FallingShotsComeInWavesThatCycleThroughTheSchedule) {
    SOModifier_LevelRandomFallingProjectiles rocks;
    rocks.bullet = Templates::Get("templates/rock").Get<Weapons::StraightToAreaBullet>();
    rocks.bulletDistance = 5;
    // Times are gaps since the wave before, paired with the counts by position. After the second
    // wave the schedule starts over with a gap of 1 s and two shots.
    rocks.bulletTimes = {1, 2};
    rocks.bulletCounts = {2, 1};
    Play({&rocks});
    // 63 steps are 1.05 s: the first wave has set off at 1 s and has not landed yet.
    Runtime::Advance(63);
    const auto flying = Runtime::Active().FindObjectsOfType<Weapons::StraightToAreaBullet>();
    ASSERT_EQ(flying.size(), 2u);
    for (const auto* rock : flying) {
        const Vec2 from = rock->Object().Position2D() - ThePlayer().Object().Position2D();
        EXPECT_GT(from.y, 20) << "it streaks in from high up";
        EXPECT_GT(from.x, -5) << "and from the right";
    }
    // Waves at 1 s (two), 3 s (one), 4 s (two again); each shot lands in a third of a second.
    struct Case {
        float at;
        std::size_t areas;
    };
    EXPECT_EQ(Areas().size(), 0u) << "still on the way";
    float now = 1.05f;
    for (const Case c : {Case{1.5f, 2}, Case{3.5f, 3}, Case{4.5f, 5}}) {
        SCOPED_TRACE(c.at);
        // Advances by the difference from the last check, rounded because a float product such as
        // 0.45 x 60 can fall just under 27 and would lose a step. The totals grow by wave: 2, then
        // 2 + 1 = 3, then 3 + 2 = 5.
        Runtime::Advance(static_cast<int>(std::lround((c.at - now) * 60)));
        now = c.at;
        EXPECT_EQ(Areas().size(), c.areas);
    }
    for (const DamageArea* area : Areas()) EXPECT_NEAR(Distance(*area), 5, 0.5f) << "landed round the player";
}

TEST_F(ChallengeRules, TheFogOfWarLeavesALitCircleScaledByDarkVision) {
    SOModifier_UseCameraCoockie fog;
    Play({&fog});
    const eng::ScreenEffect& effect = Graphics::Effect(Manager().fogOfWar);
    EXPECT_FLOAT_EQ(effect.values.GetFloat("_CircleRadius"), Manager().fogOfWarRadius);
    EXPECT_NEAR(effect.values.GetFloat("_AspectRatio"), 1920.0f / 1080.0f, 1e-4f);
    Runtime::ResetActive();
    // Looked up by its literal name, because the manager that held the name went with the scene. A
    // radius of 0 is what an effect without its fog values reads.
    EXPECT_FLOAT_EQ(Graphics::Effect("CircleWarFog").values.GetFloat("_CircleRadius"), 0)
        << "the fog leaves with the run";
}

}  // namespace
}  // namespace Drovenix::Gameplay
