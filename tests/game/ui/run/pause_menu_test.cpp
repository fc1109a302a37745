/*
 * Checks the numbers and the sound switch behind the pause menu of a run. The damage table is fed
 * by raising the weapon and item damage events directly while the held pieces change, so its lines
 * can be compared with exact sums. The sound test toggles the menu's switch and listens to the
 * mute events, which combine that switch with the profile's settings. The short damage format is
 * checked without a scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/content.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/ui/popup.h"
#include "engine/ui/widgets/text.h"
#include "game/common/app_state.h"
#include "game/data/user/so_settings.h"
#include "game/data/user/so_user_data.h"
#include "game/items/item.h"
#include "game/items/item_inventory.h"
#include "game/run/damage_match_stats.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/ui/run/popups/pause_popup.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"
#include "support/game_content.h"

namespace Drovenix::UI {
namespace {

using Brackenspire::ItemType;
using Brackenspire::WeaponType;
using Gameplay::DamageMatchStats;

// Shortening begins at exactly 10000: 9999 keeps its digits, 10000 loses its empty decimal to read
// 10K, and 12500 keeps one to read 12.5K.
TEST(PauseMenuDamageText, LargeTotalsAreShortened) {
    struct Case {
        int value;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "0"}, Case{9999, "9999"}, Case{10000, "10K"}, Case{12500, "12.5K"}, Case{1500000, "1.5M"}})
        EXPECT_EQ(PauseMenuDamageStatsElement::GetDamageText(c.value), c.text) << c.value;
}

/// The real run scene, started.
class PauseMenu : public ::testing::Test {
protected:
    void SetUp() override {
        test::OpenRunScene(5);
        // Thirty steps are half a second, enough for the starting weapon to have its line in the
        // table before a test reads it.
        Runtime::Advance(30);
        manager = Gameplay::GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        stats = DamageMatchStats::In(*manager);
        ASSERT_NE(stats, nullptr);
    }
    void TearDown() override { Runtime::ResetActive(); }
    static void Equip(Items::ItemInventory& items, const char* path) {
        // The template is put to level 0 before it is handed over, whatever level an earlier use
        // left on it.
        auto& model = *Templates::Get(path).Get<Items::Item>();
        model.SetLevel(0);
        items.EquipItem(model);
    }

    Gameplay::GameManager* manager = nullptr;
    DamageMatchStats* stats = nullptr;
};

TEST_F(PauseMenu, DamageIsCountedPerPieceHeldAndAnEvolutionTakesOverItsLine) {
    Gameplay::Player& player = *manager->GetPlayer();
    ASSERT_EQ(stats->WeaponStats().size(), 1u);
    // Damage arrives as a negative change of life, and the totals keep that sign.
    Weapons::Weapon::OnWeaponDamage(WeaponType::MachineGun, -1200);
    Weapons::Weapon::OnWeaponDamage(WeaponType::Lever, -50);  // not held: not counted
    Items::ItemInventory& items = *player.ItemsInventory;
    Equip(items, "templates/items/heat_shield");
    Equip(items, "templates/items/rubber_ball");
    Items::Item::OnItemDamage(ItemType::HeatShield, -300);
    Items::Item::OnItemDamage(ItemType::Rubberball, -200.5f);
    // The sum is -1200 - 300 - 200.5; the lever's -50 would make it -1750.5.
    EXPECT_FLOAT_EQ(stats->TotalDamage(), -1700.5f);

    auto& gatlin = *Templates::Get("templates/weapons/gatlin").Get<Weapons::Weapon>();
    player.WeaponsInventory->EquipWeapon(gatlin, true);
    // The hula hawk takes over the lines of both items: -300 and -200.5 become one line of -500.5,
    // so the item table shrinks from two lines to one.
    Equip(items, "templates/items/hula_hawk");
    ASSERT_EQ(stats->WeaponStats().size(), 1u);
    EXPECT_EQ(stats->WeaponStats()[0].first, WeaponType::Gatlin);
    EXPECT_EQ(stats->WeaponStats()[0].second, -1200);
    ASSERT_EQ(stats->ItemStats().size(), 1u);
    EXPECT_EQ(stats->ItemStats()[0].first, ItemType::HulaHawk);
    EXPECT_FLOAT_EQ(stats->ItemStats()[0].second, -500.5f);
    // The gun's earlier -1200 stays under its evolution's name, so a further -10 gives -1210.
    Weapons::Weapon::OnWeaponDamage(WeaponType::Gatlin, -10);
    EXPECT_EQ(stats->GetWeaponTotalDamage(), -1210);

    // The player announced again: the tables start over from what it holds, and gains count once.
    Gameplay::GameManager::OnPlayerSpawned(player);
    EXPECT_EQ(stats->GetWeaponTotalDamage(), 0);
    ASSERT_EQ(stats->ItemStats().size(), 3u) << "the shield, the balls and the hula hawk are still held";
    // One new piece adds one line. Had the second announcement registered the listener twice, the
    // count could go past 4.
    Equip(items, "templates/items/mower_blade");
    EXPECT_EQ(stats->ItemStats().size(), 4u);
}

TEST_F(PauseMenu, TheRunsSoundSwitchMutesOnTopOfTheSettings) {
    auto& settings = Assets::Load<Brackenspire::Data::User::SOUserData>("data/user/profile").Settings();
    settings.FX().Mute(true);
    settings.Music().Mute(true);
    // Clears the choice kept for the run's switch, so that the menu starts from the settings and
    // not from what an earlier run left.
    Drovenix::AppState::Get().runSoundMuted.reset();
    bool music = false, fx = false;
    PauseMenuPopup::OnMusicMuted.Add(manager, [&](bool muted) { music = muted; });
    PauseMenuPopup::OnFXMuted.Add(manager, [&](bool muted) { fx = muted; });
    Popup& popup = Popups::Get("GameplayPausePopup");
    popup.Show();
    Runtime::Step();
    SceneObject* icon = popup.Object().Find("Panel/Page/Sound/Muted");
    EXPECT_TRUE(icon->ActiveSelf()) << "both muted in the settings";
    popup.Object().Get<PauseMenuPopup>()->ToggleSound();
    EXPECT_FALSE(icon->ActiveSelf());
    // The switch now allows sound, but a channel is heard only when its own setting allows it too,
    // so both stay muted.
    EXPECT_TRUE(music) << "the settings still mute the music";
    EXPECT_TRUE(fx);
    settings.Music().Mute(false);
    // Two presses bring the switch back to where it stood. That makes the menu announce both
    // channels again, now with the music's setting open and the effects' setting still muted.
    popup.Object().Get<PauseMenuPopup>()->ToggleSound();
    popup.Object().Get<PauseMenuPopup>()->ToggleSound();
    EXPECT_FALSE(music);
    EXPECT_TRUE(fx);
}

}  // namespace
}  // namespace Drovenix::UI
