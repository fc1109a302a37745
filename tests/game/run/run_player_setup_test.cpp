// A new run takes the profile's life, speed and damage: the equipment, the
// survivor's level, and the gear's damage once the profile has any experience.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/assets/data_asset.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/runtime.h"
#include "game/characters/stat.h"
#include "game/data/user/owned_gear.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_survivor.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/run/so_player_data.h"

namespace Drovenix::Gameplay {
namespace {

using Brackenspire::EquipmentType;
using Brackenspire::WeaponType;
using Brackenspire::Data::Rarity;
using Brackenspire::Data::User::EquipmentUserData;
using Brackenspire::Data::User::SOInventory;
using Brackenspire::Data::User::SOProgress;
using Brackenspire::Data::User::SOUserSurvivor;
using Brackenspire::Data::User::WeaponUserData;

std::filesystem::path SourceContent() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content";
}

struct Profile {
    const char* name;
    int userLevel;
    int userExp;
    int survivorLevel;
    // What the run starts with.
    float damageBonus;
    float weaponDamageBonus;
    float life;
};

class RunPlayerSetup : public ::testing::TestWithParam<Profile> {
protected:
    void SetUp() override {
        Content::SetRoots(SourceContent(), BRACKEN_BAKED_DIR);
        Atlases::Reload();
    }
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
    inventory.Remove(*inventory.Weapons().front());
    inventory.Add(std::make_unique<WeaponUserData>(WeaponType::NutLauncher, 3, Rarity::Common, 0, false, 0)).Equip();
    inventory.Add(std::make_unique<EquipmentUserData>(EquipmentType::StarDust_Armor, 0, Rarity::Common, 0, false, 0))
        .Equip();
    auto& progress = Assets::Load<SOProgress>("data/user/progress");
    progress.QA_SetLevel(profile.userLevel);
    progress.QA_SetExp(profile.userExp);
    auto& survivor = Assets::Load<SOUserSurvivor>("data/user/survivor");
    survivor.Set(survivor.SelectedSurvivor(), profile.survivorLevel);

    Runtime::ResetActive("Levels");
    Runtime::BuildScene(Runtime::Active(), "scenes/Levels");
    Runtime::Advance(1);

    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    const auto* data = manager->PlayerData();
    EXPECT_FLOAT_EQ(data->DamageBonus, profile.damageBonus);
    EXPECT_FLOAT_EQ(data->WeaponDamageBonus, profile.weaponDamageBonus);
    const Player* player = manager->GetPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->Life(), profile.life);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Profiles, RunPlayerSetup,
                         ::testing::Values(Profile{"NewPlayerIgnoresGearDamage", 0, 0, 0, 1, 0, 115},
                                           Profile{"ExperienceAloneCounts", 0, 10, 0, 17, 16, 115},
                                           Profile{"ReturningPlayer", 4, 0, 0, 17, 16, 115},
                                           Profile{"SurvivorLevelAddsLife", 4, 0, 2, 17, 16, 125}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Drovenix::Gameplay
