// A new run takes the profile's life, speed and damage: the equipment, the
// survivor's level, and the gear's damage once the profile has any experience.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/assets/data_asset.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/runtime.h"
#include "game/characters/stat.h"
#include "game/data/catalogues/so_gear_library.h"
#include "game/data/catalogues/so_survivors.h"
#include "game/data/user/owned_gear.h"
#include "game/data/user/so_evolution.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_user_survivor.h"
#include "game/run/game_manager.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/tables/so_player_data.h"
#include "game/run/tables/so_recipes.h"
#include "game/weapons/weapon_inventory.h"
#include "support/game_content.h"

namespace Drovenix::Gameplay {
namespace {

using Brackenspire::EquipmentType;
using Brackenspire::PasiveType;
using Brackenspire::PlayerCharacterId;
using Brackenspire::WeaponType;
using Brackenspire::Data::Rarity;
using Brackenspire::Data::User::EquipmentUserData;
using Brackenspire::Data::User::SOInventory;
using Brackenspire::Data::User::SOProgress;
using Brackenspire::Data::User::SOUserSurvivor;
using Brackenspire::Data::User::WeaponUserData;

// One row sets the user data through its first numbers and gives the expected run values after
// them. The rows are built by position, so a field added or moved here shifts the meaning of each
// row below.
struct Profile {
    const char* name;
    int userLevel;
    int userExp;
    int survivorLevel;
    // What the run starts with.
    float damageBonus;
    float weaponDamageBonus;
    // With the armour's 15, the rows leave 100 for the rest: 100 + 15 + 0 = 115 at survivor level
    // 0, and 100 + 15 + 10 = 125 at level 2.
    float life;
};

class RunPlayerSetup : public ::testing::TestWithParam<Profile> {
protected:
    void SetUp() override {
        test::UseGameContent();
        Atlases::Reload();
    }
    // The scene goes first, because its objects still refer to assets that UnloadAll takes away.
    // Unloading also discards what a test wrote into the shared user data, so the next row starts
    // from a fresh load.
    void TearDown() override {
        Runtime::ResetActive();
        Assets::UnloadAll();
    }
};

// A Common nut launcher at level 3 gives (10 + 2 x 3) x 1.0 = 16 points; a
// Common first-set armour at level 0 gives 10 x 1.5 = 15 life; the survivor's
// first levels give damage 1 and life 0, 5, 10.
TEST_P(RunPlayerSetup, StartsFromTheProfile) {
    const Profile& profile = GetParam();
    auto& inventory = Assets::Load<SOInventory>("data/user/inventory");
    inventory.Reset();
    // Reset must leave at least one weapon, since front() is dereferenced without a check. Taking
    // it out makes room for a weapon whose level and rarity the test knows.
    inventory.Remove(*inventory.Weapons().front());
    // Add takes ownership and hands back the stored item, so Equip acts on the inventory's own
    // entry. Level 3 is what makes the 16 points of the rows.
    inventory.Add(std::make_unique<WeaponUserData>(WeaponType::NutLauncher, 3, Rarity::Common, 0, false, 0)).Equip();
    inventory.Add(std::make_unique<EquipmentUserData>(EquipmentType::StarDust_Armor, 0, Rarity::Common, 0, false, 0))
        .Equip();
    auto& progress = Assets::Load<SOProgress>("data/user/progress");
    // Level and experience are set separately because either one alone must switch the gear's
    // damage on: the rows try 0 and 10, then 4 and 0.
    progress.QA_SetLevel(profile.userLevel);
    progress.QA_SetExp(profile.userExp);
    auto& survivor = Assets::Load<SOUserSurvivor>("data/user/survivor");
    // The level goes to whichever survivor is selected, so the test does not depend on which one
    // the content selects by default.
    survivor.Set(survivor.SelectedSurvivor(), profile.survivorLevel);

    // The profile has to be complete by now: the run takes its starting values from it when the
    // next frame starts the scene, and later changes would come too late for the checks.
    test::BuildRunScene();
    Runtime::Advance(1);

    GameManager* manager = GameManager::Instance();
    // A fatal check, because the manager is dereferenced right after it; the same goes for the
    // player below.
    ASSERT_NE(manager, nullptr);
    const auto* data = manager->PlayerData();
    EXPECT_FLOAT_EQ(data->DamageBonus, profile.damageBonus);
    EXPECT_FLOAT_EQ(data->WeaponDamageBonus, profile.weaponDamageBonus);
    const Player* player = manager->GetPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->Life(), profile.life);
    // Values can come out right even though something was reported on the way, so a start that
    // logs an error fails as well.
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// The first row keeps the armour's life (115) while losing the weapon's 16 damage, which shows
// that the experience condition touches damage only. The lambda turns the row's name into the
// test's name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Profiles, RunPlayerSetup,
                         ::testing::Values(Profile{"NewPlayerIgnoresGearDamage", 0, 0, 0, 1, 0, 115},
                                           Profile{"ExperienceAloneCounts", 0, 10, 0, 17, 16, 115},
                                           Profile{"ReturningPlayer", 4, 0, 0, 17, 16, 115},
                                           Profile{"SurvivorLevelAddsLife", 4, 0, 2, 17, 16, 125}),
                         [](const auto& info) { return std::string(info.param.name); });

/// The run built from the game's content, with the profile and the sheet as
/// a test leaves them before the run starts.
class RunStartGear : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGameContent();
        // Added before the first Load, so that the fixture and each test can also find assets
        // under this second root.
        Content::AddSearchRoot(std::filesystem::path(BRACKEN_TEST_CONTENT));
        Atlases::Reload();
        inventory = &Assets::Load<SOInventory>("data/user/inventory");
        inventory->Reset();
        survivor = &Assets::Load<SOUserSurvivor>("data/user/survivor");
        survivor->Reset();
    }
    void TearDown() override {
        Runtime::ResetActive();
        Assets::UnloadAll();
    }
    // Builds the scene, lets `tune` change the manager while the run has not started, then
    // advances one frame so that the run reads the result. Inventory and survivor records must be
    // ready before the call, and anything that should affect the start belongs in `tune`, not
    // after it.
    GameManager& Start(const std::function<void(GameManager&)>& tune = {}) {
        test::BuildRunScene();
        GameManager* manager = GameManager::Instance();
        // The default argument is an empty function, which tests as false; calling it would throw.
        if (tune) tune(*manager);
        Runtime::Advance(1);
        return *manager;
    }
    // Keeps the order and the duplicates of the player's list, so comparing the result with a
    // vector also checks where each passive came in.
    static std::vector<PasiveType> Types(GameManager& manager) {
        std::vector<PasiveType> types;
        for (const auto& entry : manager.PlayerData()->Pasives()) types.push_back(entry.Pasive);
        return types;
    }

    // Both pointers are borrowed from the asset store and end with UnloadAll; SetUp fetches them
    // again for each test.
    SOInventory* inventory = nullptr;
    SOUserSurvivor* survivor = nullptr;
};

struct GearStart {
    const char* name;
    WeaponType weapon;
    Rarity weaponRarity;
    Rarity armourRarity;
    // Expected in this exact order, the weapon's passives before the armour's.
    std::vector<PasiveType> pasives;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RunStartGearPasives : public RunStartGear, public ::testing::WithParamInterface<GearStart> {};

// Gear first in the profile's order, a prestige weapon through its base
// weapon's table; a rarity without a passive list adds nothing.
TEST_P(RunStartGearPasives, ComeFromTheRarityTables) {
    const GearStart& each = GetParam();
    inventory->Remove(*inventory->Weapons().front());
    inventory->Add(std::make_unique<WeaponUserData>(each.weapon, 0, each.weaponRarity, 0, false, 0)).Equip();
    inventory
        ->Add(std::make_unique<EquipmentUserData>(EquipmentType::StarDust_Armor, 0, each.armourRarity, 0, false, 0))
        .Equip();
    // The manager's tables are replaced before the first frame, because the passives are collected
    // when the run starts.
    GameManager& manager = Start([](GameManager& m) {
        m.weapons = &Assets::Load<Brackenspire::Data::Items::SOWeapons>("data/gear/with_pasives/weapons");
        m.equipment = &Assets::Load<Brackenspire::Data::Items::SOEquipments>("data/gear/with_pasives/equipments");
    });
    EXPECT_EQ(Types(manager), each.pasives);
}

// In the second row the Common nut launcher gives Bleeding and the Uncommon armour nothing, so the
// list has one entry and the missing passive list causes no failure.
INSTANTIATE_TEST_SUITE_P(Gear, RunStartGearPasives,
                         ::testing::Values(GearStart{"PrestigeWeaponThenArmour",
                                                     WeaponType::Electricnuts,
                                                     Rarity::Uncommon,
                                                     Rarity::Common,
                                                     {PasiveType::GodShield, PasiveType::CriticModification,
                                                      PasiveType::OneShotKill}},
                                           GearStart{"ArmourRarityWithoutPasives",
                                                     WeaponType::NutLauncher,
                                                     Rarity::Common,
                                                     Rarity::Uncommon,
                                                     {PasiveType::Bleeding}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The unselected survivor gives only its shared abilities, and its walk
// ends at the first one above its level even when later ones are lower.
TEST_F(RunStartGear, SurvivorPasivesStopAtTheUnlockLevel) {
    using Pasive = Brackenspire::Data::Survivors::SOSurvivor::SurvivorPasiveData;
    // `unlockLevel` is compared with the survivor's own level, and `allSurvivors` marks an ability
    // that counts even while its survivor is not the selected one.
    const auto entry = [](PasiveType type, int unlockLevel, bool allSurvivors) {
        Pasive pasive;
        pasive.pasive.type = type;
        pasive.unlockLevel = unlockLevel;
        pasive.allSurvivors = allSurvivors;
        return pasive;
    };
    // Without the starting weapon the expected list can hold survivor abilities alone.
    inventory->Remove(*inventory->Weapons().front());
    survivor->Add(PlayerCharacterId::Alberr, 2);
    GameManager& manager = Start([&](GameManager& m) {
        auto& survivors = m.survivorsLibrary->Survivors;
        // The lists below are assigned by position, so this makes sure that entry 0 really is the
        // selected survivor. A fatal check returns from the lambda only, which is why the lambda
        // returns nothing.
        ASSERT_EQ(survivors[0]->SurvivorName, survivor->SelectedSurvivor());
        // At level 0 Bleeding (0) is given even though it is not shared, and GodShield (1) is
        // above the level.
        survivors[0]->pasives = {entry(PasiveType::Bleeding, 0, false), entry(PasiveType::GodShield, 1, true)};
        // At level 2 the walk skips CriticModification as not shared and goes on, takes
        // OneShotKill (1), and ends at ProjectileDodge (3). LifeRegeneration would qualify with 0
        // but is never reached, so the order of a survivor's list matters.
        survivors[1]->pasives = {entry(PasiveType::CriticModification, 0, false),
                                 entry(PasiveType::OneShotKill, 1, true), entry(PasiveType::ProjectileDodge, 3, true),
                                 entry(PasiveType::LifeRegeneration, 0, true)};
    });
    EXPECT_EQ(Types(manager), (std::vector<PasiveType>{PasiveType::Bleeding, PasiveType::OneShotKill}))
        << "the selected survivor up to its level 0, then the other's shared ones up to its level 2";
}

// Survivors are unlocked in any order: each record gives its own
// survivor's abilities, not those of the library's entry at its place.
TEST_F(RunStartGear, SurvivorPasivesComeFromTheSurvivorUnlockedNotFromItsPlace) {
    using Pasive = Brackenspire::Data::Survivors::SOSurvivor::SurvivorPasiveData;
    // The unlock level keeps its default, which has to be reachable at level 0 for Robin's ability
    // to appear.
    const auto shared = [](PasiveType type) {
        Pasive pasive;
        pasive.pasive.type = type;
        pasive.allSurvivors = true;
        return pasive;
    };
    inventory->Remove(*inventory->Weapons().front());
    survivor->Add(PlayerCharacterId::Robin, 0);
    GameManager& manager = Start([&](GameManager& m) {
        // Emptying the whole library first means that only the two abilities set below can show
        // up. The library is a shared asset; TearDown unloads it, so the edit does not reach the
        // next test.
        for (auto* each : m.survivorsLibrary->Survivors) each->pasives.clear();
        // Alberr is not unlocked here, so its OneShotKill in the result would mean that a record
        // was matched to the library by place.
        m.survivorsLibrary->GetSurvivor(PlayerCharacterId::Alberr)->pasives = {shared(PasiveType::OneShotKill)};
        m.survivorsLibrary->GetSurvivor(PlayerCharacterId::Robin)->pasives = {shared(PasiveType::GodShield)};
    });
    EXPECT_EQ(Types(manager), (std::vector<PasiveType>{PasiveType::GodShield}));
}

// `evolution` and `challenge` are two separate ways to ask for the prestige weapon, and the rows
// show that either one is enough.
struct PrestigeStart {
    const char* name;
    bool evolution;
    bool challenge;
    const char* recipes;  ///< In place of the game's, or null.
    WeaponType main;      ///< The weapon the run holds at the start.
};

class RunStartPrestige : public RunStartGear, public ::testing::WithParamInterface<PrestigeStart> {};

// The prestige weapon takes the main weapon's place at its profile rarity,
// and the base weapon is kept out of the run's cards.
TEST_P(RunStartPrestige, MainWeaponGivesWayToItsPrestigeForm) {
    const PrestigeStart& start = GetParam();
    inventory->Remove(*inventory->Weapons().front());
    inventory->Add(std::make_unique<WeaponUserData>(WeaponType::NutLauncher, 0, Rarity::Rare, 0, false, 0)).Equip();
    auto& profile = Assets::Load<Brackenspire::Data::User::SOUserData>("data/user/profile");
    // Claims are wiped first, so a row with `evolution` false cannot inherit the prestige ability
    // from the loaded profile.
    profile.Evolution().PasiveElements().Reset();
    if (start.evolution)
        profile.Evolution().PasiveElements().Claim(Brackenspire::Data::Evolution::PasiveAbility::PrestigeWeapon);
    GameManager& manager = Start([&](GameManager& m) {
        // The challenge rule lives in the run's stats, which exist only once the scene is built,
        // so it is set here and not with the profile above.
        m.GameStats()->PrestigeWeapon = start.challenge;
        if (start.recipes) m.recipes = &Assets::Load<SORecipes>(start.recipes);
    });
    const auto& weapons = manager.PlayerData()->Weapons();
    // Exactly one weapon proves a replacement and not an addition, and makes the index below
    // valid.
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons[0].Id, start.main);
    EXPECT_EQ(weapons[0].Rarity, Rarity::Rare);
    const Weapons::WeaponInventory& held = *manager.GetPlayer()->WeaponsInventory;
    EXPECT_NE(held.GetWeaponByName(start.main), nullptr);
    // Derived from the expected weapon, so the same checks cover both outcomes: after a swap the
    // nut launcher is not held and is the single banned weapon; without one it is held and nothing
    // is banned.
    const bool swapped = start.main != WeaponType::NutLauncher;
    EXPECT_EQ(held.GetWeaponByName(WeaponType::NutLauncher) == nullptr, swapped);
    EXPECT_EQ(held.BannedWeaponsByPrestige,
              swapped ? std::vector<WeaponType>{WeaponType::NutLauncher} : std::vector<WeaponType>{});
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// An item recipe ahead of the weapon's must not hide it, so ItemRecipeFirst still swaps. With item
// recipes alone there is no form to change into, and the nut launcher stays although the ability
// is claimed.
INSTANTIATE_TEST_SUITE_P(
    Starts, RunStartPrestige,
    ::testing::Values(
        PrestigeStart{"Neither", false, false, nullptr, WeaponType::NutLauncher},
        PrestigeStart{"EvolutionPasive", true, false, nullptr, WeaponType::Electricnuts},
        PrestigeStart{"ChallengeRule", false, true, nullptr, WeaponType::Electricnuts},
        PrestigeStart{"ItemRecipeFirst", true, false, "data/run/item_before_weapon_recipes", WeaponType::Electricnuts},
        PrestigeStart{"NoWeaponRecipe", true, false, "data/run/item_only_recipes", WeaponType::NutLauncher}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Drovenix::Gameplay
