#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/device_store.h"
#include "game/loot/loot_object.h"
#include "game/pasives/first_generation_pasives.h"
#include "game/pasives/gear_pasive_controller.h"
#include "game/pasives/weapon_pasives.h"
#include "game/run/run_fixture.h"
#include "game/run/tables/so_player_data.h"
#include "game/weapons/machine_gun.h"
#include "game/weapons/shots/machine_gun_bullet.h"

namespace Drovenix::Gameplay {
namespace {

using Brackenspire::PasiveType;
using Brackenspire::SOPasiveValues;
using Brackenspire::WeaponType;
using Brackenspire::Data::Rarity;
using Brackenspire::Data::Gameplay::SOPlayerData;
using Brackenspire::Pasives::GearPasiveController;

/// The small run scene with the passive controller, its catalogue and a few
/// abilities written as content; the run's passive list is filled as the
/// run starts, as the profile's gear would fill it.
class PasivesInARun : public testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        DeviceStore::Install(KeyValueStore::Open((root / "device.sqlite").string()));
        std::string catalogue = R"({"class": "SOGearPasives", "Pasives": [)";
        for (const char* ability :
             {"FreeResurrections", "StatModification", "StartWeaponLevel", "PlayerDamageModification",
              "ResistenceModification", "OneShotKill", "ChangeBulletDestroyOnCollision"}) {
            Write(std::string("templates/pasives/") + ability,
                  std::string(R"({"components": {")") + ability + R"(": {}}})");
            Write(std::string("data/pasives/abilities/") + ability,
                  std::string(R"({"class": "SOGearPasive", "Id": ")") + ability +
                      R"(", "Pasive": "templates/pasives/)" + ability + R"("})");
            catalogue +=
                std::string(catalogue.back() == '[' ? "" : ", ") + "\"data/pasives/abilities/" + ability + "\"";
        }
        Write("data/pasives/catalogue", catalogue + "]}");
        Write("scenes/Run", R"({"children": {"Run": {
            "components": {
                "GameManager": {"mapsData": "data/levels", "playerData": "data/run/player", "defaultPlayerData": "data/run/default",
                                "resumeData": "data/run/resume", "playerTemplate": "templates/player", "playerCharacterData": "data/characters/player",
                                "virtualCamera": "./Camera", "characterFactory": ".", "aliensContainer": "./Aliens",
                                "startWithoutLoader": true},
                "GameplayStats": {}, "GameTime": {}, "CharacterRemover": {}, "MovementAndCollisionsManager": {},
                "TriggerVSEnemiesCollisionsManager": {}, "TriggerVSPlayerCollisionsManager": {},
                "CharacterFactory": {"enemyTemplate": "templates/enemy", "playerData": "data/run/player"},
                "GearPasiveController": {"library": "data/pasives/catalogue", "playerData": "data/run/player", "container": "./Pasives"}},
            "children": {"Camera": {"components": {"Camera": {"halfHeight": 12}}}, "Aliens": {}, "Pasives": {}}}}})");
        GameManager::OnGameStarted.Add(this, &PasivesInARun::GrantPasives);
    }
    void TearDown() override {
        GameManager::OnGameStarted.Remove(this, &PasivesInARun::GrantPasives);
        Character::OnCharacterDied.RemoveAll(this);
        RunFixture::TearDown();
        DeviceStore::Uninstall();
    }

    /// A values asset, written and loaded; `fields` go after its class.
    SOPasiveValues& Values(const std::string& name, const std::string& cls, const std::string& fields) {
        Write("data/pasives/values/" + name,
              R"({"class": ")" + cls + "\"" + (fields.empty() ? "" : ", ") + fields + "}");
        return Assets::Load<SOPasiveValues>("data/pasives/values/" + name);
    }
    void Grant(PasiveType type, SOPasiveValues& values) { granted.push_back({type, &values}); }
    void GrantPasives(const Brackenspire::Data::Map&) {
        if (Manager().PlayerData()) Manager().PlayerData()->Pasives() = granted;
    }
    SOPlayerData& Data() { return *Manager().PlayerData(); }
    float MaxLife() { return ThePlayer().GetStat(Stat::StatType::life)->MaxValue(); }
    GearPasiveController& Controller() { return *Runtime::Active().FindObjectOfType<GearPasiveController>(); }

    /// A catalogue that pairs ability types with behaviours of the earlier
    /// generation, which no type names; written before the run is built.
    void PairWith(const std::vector<std::pair<const char*, const char*>>& pairs) {
        std::string catalogue = R"({"class": "SOGearPasives", "Pasives": [)";
        for (const auto& [type, behaviour] : pairs) {
            Write(std::string("templates/pasives/") + behaviour,
                  std::string(R"({"components": {")") + behaviour + R"(": {}}})");
            Write(std::string("data/pasives/abilities/") + behaviour,
                  std::string(R"({"class": "SOGearPasive", "Id": ")") + type + R"(", "Pasive": "templates/pasives/)" +
                      behaviour + R"("})");
            catalogue +=
                std::string(catalogue.back() == '[' ? "" : ", ") + "\"data/pasives/abilities/" + behaviour + "\"";
        }
        Write("data/pasives/catalogue", catalogue + "]}");
    }
    int CountDeaths() { return deaths; }
    void WatchDeaths() {
        Character::OnCharacterDied.Add(this, [this](Character&) { ++deaths; });
    }

    std::vector<SOPlayerData::PasiveEntry> granted;
    int deaths = 0;
};

// Each ability that changes what the snapshot keeps (revives, life, the
// weapon's level, the damage, a class-wide factor) holds once in the run and
// still once after the run is cut off and resumed, and resumed again.
TEST_F(PasivesInARun, AResumedRunKeepsEachPassiveEffectOnceWhenResumedTwice) {
    Grant(PasiveType::FreeResurrections, Values("revive", "SOFreeResurrections", R"("count": 1)"));
    Grant(PasiveType::StatModification, Values("life", "SOStatModification", R"("stat": "life", "points": 20)"));
    Grant(PasiveType::StartWeaponLevel, Values("level", "SOWeaponStartLevel", R"("startLevel": 3)"));
    Grant(PasiveType::PlayerDamageModification,
          Values("damage", "SOPlayerDamageModification", R"("damageFactor": 0, "damageBonus": 0.5)"));
    Grant(PasiveType::ResistenceModification,
          Values("resistence", "SOResistenceModification", R"("resistenceFactor": 0.2)"));
    Assets::Load<SOPlayerData>("data/run/default").Weapons() = {{WeaponType::Sword, Rarity::Common, 0}};
    Build();
    Runtime::Step();
    const int revives = Manager().freeResurrections;
    struct Effects {
        int revives;
        float maxLife, damage, resistence;
        int weaponLevel;
    };
    const auto look = [&] {
        return Effects{Manager().freeResurrections, MaxLife(), Data().DamageBonus, GearPasiveController::Resistence,
                       Data().Weapons().empty() ? -1 : Data().Weapons().front().Level};
    };
    const Effects first = look();
    EXPECT_EQ(first.revives, 1);
    EXPECT_FLOAT_EQ(first.maxLife, 120);
    EXPECT_FLOAT_EQ(first.damage, 1.5f);
    EXPECT_FLOAT_EQ(first.resistence, 0.2f);
    EXPECT_EQ(first.weaponLevel, 2);
    ASSERT_EQ(revives, 1);
    Runtime::Advance(60 * 6);

    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        Runtime::NotifyFocus(false);
        Runtime::ResetActive();
        GearPasiveController::ResetFactors();
        Build();
        Runtime::Step();
        ASSERT_TRUE(Manager().Resumed());
        const Effects now = look();
        EXPECT_EQ(now.revives, first.revives);
        EXPECT_FLOAT_EQ(now.maxLife, first.maxLife);
        EXPECT_FLOAT_EQ(now.damage, first.damage);
        EXPECT_FLOAT_EQ(now.resistence, first.resistence);
        EXPECT_EQ(now.weaponLevel, first.weaponLevel);
        Runtime::Advance(60 * 6);
    }
}

// The run raised its weapon past the start level; the ability only lifts.
TEST_F(PasivesInARun, TheStartLevelNeverLowersTheMainWeapon) {
    Grant(PasiveType::StartWeaponLevel, Values("level", "SOWeaponStartLevel", R"("startLevel": 3)"));
    Assets::Load<SOPlayerData>("data/run/default").Weapons() = {{WeaponType::Sword, Rarity::Common, 4}};
    Build();
    Runtime::Step();
    EXPECT_EQ(Data().Weapons().front().Level, 4);
}

// A kill the ability starts and the blow's own death are one death: one
// announcement, one drop of loot.
TEST_F(PasivesInARun, AOneShotKillOnALethalBlowKillsOnce) {
    Grant(PasiveType::OneShotKill,
          Values("one_shot", "SOOneShotKill", R"("ActivationEvent": "OnEnemyDamaged", "defaultEnemiesProb": 1)"));
    Build();
    Runtime::Step();
    int deaths = 0;
    const auto count = [&deaths](Character&) { ++deaths; };
    Character::OnCharacterDied.Add(this, count);
    Character& lethal = SpawnEnemy({3, 0});
    Character& scratched = SpawnEnemy({-3, 0});
    Runtime::Advance(2);
    ApplyHit(lethal, Hit::Of(-1000));
    EXPECT_EQ(deaths, 1);
    ApplyHit(scratched, Hit::Of(-1));
    EXPECT_EQ(deaths, 2) << "a scratch is enough";
    ApplyHit(scratched, Hit::Of(-1000));
    EXPECT_EQ(deaths, 2);
    Character::OnCharacterDied.RemoveAll(this);
}

// Cancelled, the ability takes off what it put on the damage, and only
// that: what else raised the damage meanwhile stays.
TEST_F(PasivesInARun, TakingBackTheDamageBonusRemovesOnlyWhatItAdded) {
    Grant(
        PasiveType::PlayerDamageModification,
        Values(
            "damage", "SOPlayerDamageModification",
            R"("ActivationEvent": "EnemyDies", "CancelationEvent": "OnLevelUp", "damageFactor": 0, "damageBonus": 0.2, "maxDamageBonus": 0.3)"));
    Build();
    Runtime::Step();
    ASSERT_FLOAT_EQ(Data().DamageBonus, 1);
    for (float at : {3.f, 4.f, 5.f}) ApplyHit(SpawnEnemy({at, 0}), Hit::Of(-1000));
    EXPECT_FLOAT_EQ(Data().DamageBonus, 1.3f) << "three kills, held at the bound of 0.3";
    Data().DamageBonus += 0.5f;  // the god shield, say
    Data().AddExp(5);
    EXPECT_FLOAT_EQ(Data().DamageBonus, 1.5f);
}

// The bullet template lives for the process: the next run finds it as the
// content has it.
TEST_F(PasivesInARun, TheBulletTemplateIsPutBackWhenTheRunSceneEnds) {
    auto& bullet = Runtime::Templates().CreateObject("Bullet").Add<Weapons::MachineGunBullet>();
    ASSERT_TRUE(bullet.DestroyOnCollison());
    auto& gun = Runtime::Templates().CreateObject("Gun").Add<Weapons::MachineGun>();
    gun.projectile = &bullet;
    gun.Name = WeaponType::MachineGun;
    Grant(PasiveType::ChangeBulletDestroyOnCollision,
          Values("pierce", "SOChangeBulletDestroyOnCollision", R"("destroyOnCollision": false)"));
    Build();
    Runtime::Step();
    auto* pasive =
        static_cast<Brackenspire::Pasives::ChangeBulletDestroyOnCollision*>(Controller().Find(granted.front().Values));
    ASSERT_NE(pasive, nullptr);
    pasive->ChangeDestroyOnCollision(&gun, false);
    EXPECT_FALSE(bullet.DestroyOnCollison());
    Runtime::ResetActive();
    EXPECT_TRUE(bullet.DestroyOnCollison());
}

// The earlier generation's kills by life and by chance: whatever else kills
// the unit in the same blow, it dies once.
TEST_F(PasivesInARun, AnEarlierKillByLifeOrByChanceKillsOnce) {
    struct Case {
        const char* behaviour;
        const char* values;
        const char* fields;
    };
    for (const Case& each : {Case{"EnemyDeathByLife", "SOEnemyDeathByLifeValues", R"("defaultLifePercent": 0.5)"},
                             Case{"OneHitKill", "SOOneHitKillValues", R"("defaultLifeProb": 1)"}}) {
        SCOPED_TRACE(each.behaviour);
        Runtime::ResetActive();
        granted.clear();
        deaths = 0;
        PairWith({{"Bleeding", each.behaviour}});
        Grant(PasiveType::Bleeding, Values(std::string(each.behaviour), each.values, each.fields));
        Build();
        Runtime::Step();
        WatchDeaths();
        Character& lethal = SpawnEnemy({3, 0});
        Character& grazed = SpawnEnemy({-3, 0});
        Runtime::Advance(2);
        ApplyHit(lethal, Hit::Of(-1000));
        EXPECT_EQ(CountDeaths(), 1);
        ApplyHit(grazed, Hit::Of(-12));
        EXPECT_EQ(CountDeaths(), 2) << "left at 40 %, or by the dice";
        Character::OnCharacterDied.RemoveAll(this);
        Assets::UnloadAll();
    }
}

// One increase per whole quarter of life lost: 60 % left is one quarter, a
// blow down to 20 % makes three; healing takes none back.
TEST_F(PasivesInARun, TheEarlierAttackCustomizationCountsTheQuartersOfLifeLost) {
    PairWith({{"Bleeding", "AttackCustomization"}});
    Grant(PasiveType::Bleeding, Values("quarters", "SOAttackCustomizationValues",
                                       R"("ActivationEvent": "OnDamageReceived", "bossFactorBonus": 0.5)"));
    Build();
    Runtime::Step();
    ApplyHit(ThePlayer(), Hit::Of(-40));
    EXPECT_FLOAT_EQ(GearPasiveController::BossDamageFactor, 1.5f);
    ApplyHit(ThePlayer(), Hit::Of(-40));
    EXPECT_FLOAT_EQ(GearPasiveController::BossDamageFactor, 2.5f);
    ThePlayer().GetStat(Stat::StatType::life)->SetValue(100);
    ApplyHit(ThePlayer(), Hit::Of(-1));
    EXPECT_FLOAT_EQ(GearPasiveController::BossDamageFactor, 2.5f);
}

// An ability bound to a window of the player's life holds its values only
// while the life is inside: they come as the life drops into the window and
// go as healing lifts it out, each time it crosses.
TEST_F(PasivesInARun, ALifeWindowAbilityHoldsItsValuesOnlyInsideTheWindow) {
    struct Case {
        PasiveType type;
        const char* typeName;
        const char* behaviour;
        const char* values;
        const char* fields;
        float SOPlayerData::*damage;  ///< Null for the boss factor.
        float held;
    };
    const char* window = R"("ActivationEvent": "OnLevelUp", "MaxPlayerLife": 0.5, )";
    for (const Case& each : {Case{PasiveType::Bleeding, "Bleeding", "AttackCustomization",
                                  "SOAttackCustomizationValues", "\"bossFactorBonus\": 0.5", nullptr, 0.5f},
                             Case{PasiveType::PlayerDamageModification, "PlayerDamageModification",
                                  "PlayerDamageModification", "SOPlayerDamageModification",
                                  R"("damageFactor": 0, "damageBonus": 5)", &SOPlayerData::DamageBonus, 5}}) {
        SCOPED_TRACE(each.behaviour);
        Runtime::ResetActive();
        granted.clear();
        PairWith({{each.typeName, each.behaviour}});
        Grant(each.type, Values(each.behaviour, each.values, std::string(window) + each.fields));
        Build();
        Runtime::Step();
        const float before = each.damage ? Data().*each.damage : GearPasiveController::BossDamageFactor;
        const auto added = [&] {
            return (each.damage ? Data().*each.damage : GearPasiveController::BossDamageFactor) - before;
        };
        Stat& life = *ThePlayer().GetStat(Stat::StatType::life);
        ApplyHit(ThePlayer(), Hit::Of(-0.6f * MaxLife()));
        Data().AddExp(5);
        EXPECT_FLOAT_EQ(added(), each.held) << "inside the window";
        life.SetValue(MaxLife());
        EXPECT_FLOAT_EQ(added(), 0) << "healed out of it";
        ApplyHit(ThePlayer(), Hit::Of(-0.6f * MaxLife()));
        EXPECT_FLOAT_EQ(added(), each.held) << "back inside";
        Assets::UnloadAll();
    }
}

// The food factor of the earlier generation climbs by its step, a
// cancellation takes one step off, and it never drops below 1.
TEST_F(PasivesInARun, TheEarlierFoodBonusStepsUpAndNeverBelowOne) {
    PairWith({{"Bleeding", "FoodBonus"}});
    Grant(PasiveType::Bleeding,
          Values("food", "SOFoodBonusValues",
                 R"("ActivationEvent": "OnLevelUp", "CancelationEvent": "OnBurguerTake", "bonusFactor": 0.2)"));
    Build();
    Runtime::Step();
    using Brackenspire::Pasives::FoodBonus;
    ASSERT_FLOAT_EQ(FoodBonus::BonusFactor, 1);
    Data().AddExp(5);
    Data().AddExp(10);
    EXPECT_FLOAT_EQ(FoodBonus::BonusFactor, 1.4f);
    Loot::LootItemStat::OnLifeCharged(10);
    EXPECT_FLOAT_EQ(FoodBonus::BonusFactor, 1.2f);
    Loot::LootItemStat::OnLifeCharged(10);
    Loot::LootItemStat::OnLifeCharged(10);
    EXPECT_FLOAT_EQ(FoodBonus::BonusFactor, 1);
}

}  // namespace
}  // namespace Drovenix::Gameplay
