/*
 * Plays the real run scene with the player's weapons, first to see that a weapon can hold off the
 * enemies, then to see that the profile's equipped weapon is the one held. The first suite swaps
 * the weapon inside a running scene and steers by queued pointer events. The second prepares the
 * user inventory before the scene is built, because the run takes its weapon from there. Both
 * clear the active runtime afterwards and expect an error log that stayed empty.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/content.h"
#include "engine/assets/data_asset.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/render/window.h"
#include "engine/scene/templates.h"
#include "game/data/user/owned_gear.h"
#include "game/data/user/so_inventory.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/run/tables/so_player_data.h"
#include "game/weapons/weapon_inventory.h"
#include "support/game_content.h"

namespace Drovenix::Weapons {
namespace {

using Gameplay::GameManager;

/// The real run scene, the survivor holding one weapon in place of the machine gun.
class WeaponInLevels : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { test::OpenRunScene(5); }
    void TearDown() override { Runtime::ResetActive(); }

    // Drags the pointer from the centre by the given offset and keeps it there. The move is queued
    // again before every step, and the release gets a step of its own, so a call runs steps + 1
    // steps.
    static void Hold(Vec2 towards, int steps) {
        const Vec2 centre{540, 500};
        Input::Queue({.type = PointerEvent::Type::Down, .pointer = 0, .position = centre});
        for (int i = 1; i <= steps; ++i) {
            Input::Queue({.type = PointerEvent::Type::Move, .pointer = 0, .position = centre + towards});
            Runtime::Step();
        }
        Input::Queue({.type = PointerEvent::Type::Up, .pointer = 0, .position = centre + towards});
        Runtime::Step();
    }
};

TEST_P(WeaponInLevels, KillsTheEnemiesThatCloseIn) {
    int kills = 0;
    // IsEnemy adds 0 or 1, so the survivor's own death is not counted as a kill. The address of
    // the counter serves as the key for removing the listener.
    Character::OnCharacterDied.Add(&kills, [&kills](Character& dead) { kills += dead.IsEnemy(); });
    // Four seconds of play let the scene get under way before the weapon is exchanged.
    Runtime::Advance(240);
    Gameplay::Player* player = GameManager::Instance()->GetPlayer();
    ASSERT_NE(player, nullptr);
    WeaponInventory& inventory = *player->WeaponsInventory;
    // The machine gun goes first, so that the kills in the laps below come from the weapon under
    // test.
    inventory.UnEquipWeaponByName(WeaponType::MachineGun);
    const std::string path = std::string("templates/weapons/") + GetParam();
    const Weapon* model = Templates::Get(path).Get<Weapon>();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(inventory.EquipWeapon(*model, true), nullptr);

    // The four drags cancel out, so a lap is a square. Three laps of four drags at 61 steps make
    // 732 steps, about 12 seconds of play.
    for (int lap = 0; lap < 3; ++lap)
        for (Vec2 way : {Vec2{0, 300}, Vec2{-300, 0}, Vec2{0, -300}, Vec2{300, 0}}) Hold(way, 60);
    EXPECT_GT(kills, 3);
    EXPECT_GT(player->Life(), 0);
    EXPECT_EQ(Log::ErrorCount(), 0);
    // The lambda holds a reference to a local. Taking it off here also keeps deaths during the
    // picture below out of the count.
    Character::OnCharacterDied.RemoveAll(&kills);

    // Pictures are taken only when the variable names a folder; an ordinary run ends above without
    // opening a window.
    if (const char* folder = std::getenv("BRACKEN_WEAPON_PICTURES")) {
        auto window = Window::Open({.mode = WindowOptions::Mode::Offscreen});
        Hold({120, 60}, 24);
        // The same drag as in the Hold above, (540, 500) + (120, 60), but without a release, so
        // the picture shows the survivor while the pointer is still down.
        Input::Queue({.type = PointerEvent::Type::Down, .pointer = 0, .position = {540, 500}});
        for (int i = 0; i < 8; ++i) {
            Input::Queue({.type = PointerEvent::Type::Move, .pointer = 0, .position = {660, 560}});
            Runtime::Step();
        }
        ASSERT_TRUE(window->Screenshot(std::filesystem::path(folder) / (std::string(GetParam()) + ".png")));
    }
}

// The names are template file names under templates/weapons and also become test names, where
// GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(PlayerWeapons, WeaponInLevels,
                         ::testing::Values("laser_pistol", "outlaw", "gatlin", "bazooka", "bazinga", "nut_launcher",
                                           "electricnuts", "lever", "high_lever", "sword", "ascalon", "infectator",
                                           "germobomb"),
                         [](const auto& info) { return std::string(info.param); });

/// A profile whose equipped weapon is one of the seven base weapons: the run's
/// survivor holds that weapon, built from its own template.
class StartingWeapon : public ::testing::TestWithParam<WeaponType> {
protected:
    // The test body changes the inventory asset as well as the scene, so both are cleared and the
    // next weapon does not start with this one's leftovers.
    void TearDown() override {
        Runtime::ResetActive();
        auto& inventory = Assets::Load<Brackenspire::Data::User::SOInventory>("data/user/inventory");
        for (auto* weapon : inventory.Weapons()) inventory.Remove(*weapon);
    }
};

TEST_P(StartingWeapon, IsTheProfilesEquippedWeapon) {
    test::UseGameContent();
    auto* inventory = &Assets::Load<Brackenspire::Data::User::SOInventory>("data/user/inventory");
    inventory->Reset();
    // The nut launcher's case adds nothing and relies on Reset leaving that weapon equipped. In
    // the other cases the current weapon is unequipped before the new one is added and equipped.
    if (GetParam() != WeaponType::NutLauncher) {
        inventory->GetEquipedWeapon()->Unequip();
        inventory->Add(std::make_unique<Brackenspire::Data::User::WeaponUserData>(GetParam())).Equip();
    }
    test::BuildRunScene();
    Runtime::Advance(10);
    Gameplay::Player* player = GameManager::Instance()->GetPlayer();
    ASSERT_NE(player, nullptr);
    const auto& held = player->WeaponsInventory->WeaponsList();
    // One weapon exactly: neither the unequipped nut launcher nor a default machine gun may come
    // along. The name is then compared both on the held weapon and in the run's player data.
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held.front()->Name, GetParam());
    EXPECT_EQ(GameManager::Instance()->PlayerData()->Weapons().front().Id, GetParam());
    EXPECT_EQ(Log::ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(BaseWeapons, StartingWeapon,
                         ::testing::Values(WeaponType::Lever, WeaponType::Sword, WeaponType::NutLauncher,
                                           WeaponType::LaserPistol, WeaponType::MachineGun, WeaponType::Bazooka,
                                           WeaponType::Infectator),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
}  // namespace Drovenix::Weapons
