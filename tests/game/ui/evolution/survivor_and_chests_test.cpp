/*
 * Checks the survivor's upgrade screen and the boss chest menu, both opened inside the real main
 * menu by raising their view event. Tests prepare levels, prices, wallet and beaten bosses in the
 * loaded assets first, because Open builds the whole scene and hands back the finished screen.
 * They then call the action behind a button and compare the alert text, the labels and the wallet.
 * Refusals are tested one cause at a time, with everything else sufficient. A separate test covers
 * the bare rule for levelling up without any scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/content.h"
#include "engine/render/sprite.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/popup.h"
#include "engine/ui/view.h"
#include "engine/ui/widgets/text.h"
#include "game/data/catalogues/so_survivors.h"
#include "game/data/so_system_data.h"
#include "game/data/user/rewards/so_level_chests.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_survivor.h"
#include "game/data/user/so_wallet.h"
#include "game/ui/equipment/ui_alert.h"
#include "game/ui/evolution/character_customization.h"
#include "game/ui/evolution/level_chests_menu.h"
#include "game/ui/kit/names.h"
#include "support/game_content.h"

namespace Drovenix::UI {
namespace {

using Brackenspire::Data::Survivors::SOSurvivors;
using Brackenspire::Data::User::SOProgress;
using Brackenspire::Data::User::SOUserSurvivor;
using Brackenspire::Data::User::SOWallet;

TEST(SurvivorLevels, ASurvivorRisesOnlyBelowTheUserLevelAndTheLastLevel) {
    SOSurvivors library;
    // Four entries make levels 0 to 3. Survivor 2 with user 9 may still rise to 3, but survivor 3
    // may not, however high the user is. Survivor 1 with user 1 fails because the user must be
    // strictly ahead.
    library.Upgrades.resize(4);
    for (auto [survivor, user, can] :
         {std::tuple{0, 1, true}, {1, 1, false}, {2, 1, false}, {2, 9, true}, {3, 9, false}})
        EXPECT_EQ(Brackenspire::Data::User::SurvivorCanLevelUp(survivor, user, library), can)
            << survivor << " " << user;
}

/// A menu screen of the real menu scene, opened by its view event.
class MenuScreen : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGameContent();
        Atlases::Reload();
        Runtime::ResetActive("MainMenu");
        progress = &Assets::Load<SOProgress>("data/user/progress");
        wallet = &Assets::Load<SOWallet>("data/user/wallet");
        survivors = &Assets::Load<SOUserSurvivor>("data/user/survivor");
        chests = &Assets::Load<SOLevelChests>("data/user/level_chests");
        system = &Assets::Load<Drovenix::Data::SOSystemData>("data/system/system_data");
        // Set before the menu is built, so that the lab is opened without its announcement and no
        // such popup covers the screen under test.
        progress->SetTutorialStep(Brackenspire::TutorialStep::EquipFirstWeapon);
    }
    void TearDown() override { Runtime::ResetActive(); }
    template <class T>
    T& Open(const char* event) {
        // Builds the scene on every call, so a test prepares its data first and calls this once.
        Runtime::BuildScene(Runtime::Active(), "scenes/MainMenu");
        Runtime::Advance(5);
        Views::Raise(event);
        Runtime::Advance(3);
        T* found = Runtime::Active().FindObjectOfType<T>(true);
        // Throws where a gtest assertion cannot be used, since those need a void function and this
        // one returns a reference.
        if (!found) throw std::runtime_error("missing in the menu");
        return *found;
    }
    static std::string TextAt(Component& screen, const char* path) {
        return screen.Object().Find(path)->Get<Text>()->text;
    }
    static std::string Alert(Component& screen) { return TextAt(screen, "Alert/Text"); }
    // Null also for a popup that is open but already closing.
    static Popup* Shown(const std::string& name) {
        for (Popup* popup : Popups::Open())
            if (popup->Object().Name() == name && !popup->IsHiding()) return popup;
        return nullptr;
    }

    SOProgress* progress = nullptr;
    SOWallet* wallet = nullptr;
    SOUserSurvivor* survivors = nullptr;
    SOLevelChests* chests = nullptr;
    Drovenix::Data::SOSystemData* system = nullptr;
};

TEST_F(MenuScreen, TheSurvivorRisesForGoldAndEssencesAndNotPastTheUser) {
    auto& screen = Open<CharacterCustomizationController>("ToCharacterCustomization");
    // Prices are indexed by the level reached, so entry 1 is what the step from level 0 to level 1
    // costs.
    const auto& upgrade = Assets::Load<SOSurvivors>("data/survivors/survivors").Upgrades.at(1);
    // Gold and essences match the price exactly, so the first refusal can only come from the
    // user's level.
    wallet->Set(CurrencyType::Gold, upgrade.GoldPrice);
    wallet->Set(CurrencyType::Essences, upgrade.EssencesPrice);
    screen.Upgrade();
    EXPECT_EQ(screen.SurvivorLevel(), 0) << "the user is still at the survivor's level";
    EXPECT_EQ(Alert(screen), "Your survivor can't outgrow you. Gain a level first!");
    EXPECT_EQ(wallet->Gold(), upgrade.GoldPrice);

    progress->QA_SetLevel(3);
    // One essence short with enough gold: the alert names just the essences, and the gold must not
    // have been taken before the other price was checked.
    wallet->Set(CurrencyType::Essences, upgrade.EssencesPrice - 1);
    screen.Upgrade();
    EXPECT_EQ(Alert(screen), "Not enough essences");
    EXPECT_EQ(wallet->Gold(), upgrade.GoldPrice) << "nothing spent";
    // Now both fall short, and a single alert has to name both.
    wallet->Set(CurrencyType::Gold, 0);
    screen.Upgrade();
    EXPECT_EQ(Alert(screen), "Not enough gold and essences");

    int raised = -1;
    CharacterCustomizationController::OnCharacterUpgraded.Add(&screen.Object(), [&](int level) { raised = level; });
    // The 5 extra gold must be left over, which shows that the price is taken and not the whole
    // wallet.
    wallet->Set(CurrencyType::Gold, upgrade.GoldPrice + 5);
    wallet->Set(CurrencyType::Essences, upgrade.EssencesPrice);
    screen.Upgrade();
    EXPECT_EQ(screen.SurvivorLevel(), 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(wallet->Gold(), 5);
    EXPECT_EQ(wallet->Essences(), 0);
    // Levels are stored from 0 and shown from 1, so level 1 of the four reads 2/4 here and Lv.2 on
    // the portrait.
    EXPECT_EQ(TextAt(screen, "Card/Level/Value"), "2/4");
    EXPECT_EQ(TextAt(screen, "Portraits/Lenny/Level"), "Lv.2");
    EXPECT_EQ(TextAt(screen, "Portraits/Bob/Level"), "") << "not owned";
}

TEST_F(MenuScreen, AtTheLastLevelThereIsNoPriceNoGainAndNoLevelUp) {
    const auto& library = Assets::Load<SOSurvivors>("data/survivors/survivors");
    survivors->Set(survivors->SelectedSurvivor(), library.MaxLevel());
    // The user is five levels ahead and the wallet is full, so the last level is the only thing
    // left to stop the upgrade.
    progress->QA_SetLevel(library.MaxLevel() + 5);
    wallet->Set(CurrencyType::Gold, 1000000);
    wallet->Set(CurrencyType::Essences, 1000);
    auto& screen = Open<CharacterCustomizationController>("ToCharacterCustomization");
    EXPECT_FALSE(screen.Object().Find("Card/Damage/Next")->ActiveSelf());
    EXPECT_FALSE(screen.Object().Find("Card/Life/Arrow")->ActiveSelf());
    screen.ToggleUpgradePanel();
    EXPECT_TRUE(screen.UpgradePanelMoving());
    // Called while the panel is still sliding. An empty alert shows that the call was dropped and
    // not refused.
    screen.Upgrade();
    EXPECT_EQ(Alert(screen), "") << "ignored while the panel moves";
    // Lets the slide finish, after which Upgrade answers again.
    Runtime::Advance(30);
    EXPECT_FALSE(screen.UpgradePanelHidden());
    EXPECT_EQ(TextAt(screen, "Upgrade/Panel/Prices/Gold/Amount"), "-");
    EXPECT_EQ(TextAt(screen, "Upgrade/Panel/Prices/Essences/Amount"), "-");
    screen.Upgrade();
    // The last level has no message of its own: the alert is the one for a user level that is too
    // low, even though the user is ahead.
    EXPECT_EQ(Alert(screen), "Your survivor can't outgrow you. Gain a level first!");
    EXPECT_EQ(wallet->Essences(), 1000);
    screen.Back();
    Runtime::Advance(30);
    EXPECT_TRUE(screen.UpgradePanelHidden()) << "back closes the panel first";
}

TEST_F(MenuScreen, ABossChestGivesEveryPieceItsCounterPromisesAndTheFifthIsTheStarterWeapon) {
    auto& chest = system->LevelChests.at(0);
    // Replaces the loaded table's values before the menu reads them. Each equipment entry is a
    // count and a rarity.
    chest.gold = 0;
    chest.stars = 7;
    chest.equipmentItems = {
        {3, Rarity::Rare}, {1, Rarity::Epic}, {1, Rarity::Common}, {1, Rarity::Common}, {2, Rarity::Rare}};
    auto& menu = Open<LevelChestsMenu>("ToLevelChests");
    const std::vector<Product> rewards = menu.ChestRewards(0);
    // One product for the stars and none for the gold, then three single Rare pieces, one for each
    // of the next three entries, and one for the fifth: 8 in all.
    ASSERT_EQ(rewards.size(), 1u + 3 + 1 + 1 + 1 + 1);
    EXPECT_EQ(rewards[0], Product(Product::Type::Gems, 7)) << "no gold product for no gold";
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(rewards[i].type, Product::Type::Equipment);
        EXPECT_EQ(rewards[i].rarity, Rarity::Rare);
        EXPECT_EQ(rewards[i].amount, 1);
    }
    // The fifth entry asks for two Rare pieces but is paid as one Uncommon nut launcher, so its
    // count and rarity are not used.
    EXPECT_EQ(rewards.back(), Product(Brackenspire::WeaponType::NutLauncher, Rarity::Uncommon, 1, false, 0));
    EXPECT_TRUE(menu.Object().Find("Counters/Gear4")->ActiveSelf())
        << "the counter still shows the table's fifth reward";
    EXPECT_FALSE(menu.Object().Find("Counters/Gold")->ActiveSelf());
}

TEST_F(MenuScreen, ClaimingAReadyChestGrantsItAndMovesOnToTheNext) {
    // Beating the first boss of chapter 1 makes chest 0 ready, and the menu opens on it.
    chests->MarkBoss(1, 0);
    auto& menu = Open<LevelChestsMenu>("ToLevelChests");
    EXPECT_EQ(menu.CurrentChest(), 0);
    EXPECT_TRUE(menu.Object().Find("Claim")->ActiveSelf());
    EXPECT_FALSE(menu.Object().Find("Message")->ActiveSelf());
    const int gems = wallet->Gems();
    int claimed = -1;
    LevelChestsMenu::OnClaimed.Add(&menu.Object(), [&](int index) { claimed = index; });
    menu.ClaimReward();
    // The first claim has already moved the menu on to chest 1, whose boss is not beaten, so the
    // repeated call finds nothing to grant.
    menu.ClaimReward();
    EXPECT_EQ(claimed, 0);
    EXPECT_EQ(chests->GetChest(0), ClaimedState::Claimed);
    EXPECT_EQ(wallet->Gems(), gems + system->LevelChests[0].stars) << "granted once";
    EXPECT_EQ(menu.CurrentChest(), 1);
    EXPECT_FALSE(menu.Object().Find("Claim")->ActiveSelf()) << "the second boss is not beaten yet";
    EXPECT_EQ(TextAt(menu, "Message"), "Beat the second boss of chapter 1 to open this chest");
    // Time for the reward popup to appear and for the claimed chest to be drawn open.
    Runtime::Advance(90);
    EXPECT_NE(Shown("ChestRewards"), nullptr);
    EXPECT_TRUE(menu.Elements().at(0)->ShowsOpen());
}

TEST_F(MenuScreen, TheStripStartsAtTheChestAfterTheLastClaimed) {
    // All of chapter 2 is marked as beaten while the second boss of chapter 1 is not. The strip
    // must still stop at chest 1, the one after the last claimed, and not skip ahead to a chest
    // that is ready.
    for (int k = 0; k < 3; ++k) chests->MarkBoss(2, k);
    chests->MarkBoss(1, 0);
    // Follows the mark for its boss, as a chest has to be ready before it can be claimed.
    chests->ClaimChest(0);
    auto& menu = Open<LevelChestsMenu>("ToLevelChests");
    EXPECT_EQ(menu.CurrentChest(), 1);
    EXPECT_EQ(TextAt(menu, "Message"), "Beat the second boss of chapter 1 to open this chest");
    EXPECT_EQ(menu.currentLevel(), 1);
    Runtime::Advance(5);
    EXPECT_NEAR(menu.Elements().at(1)->Object().Find("Scaled")->LocalScale().x, 1.f, 0.05f)
        << "the current chest stands in the middle, at full size";
    // Chests shrink with their distance from the middle, so the neighbour has to be clearly below
    // full size.
    EXPECT_LT(menu.Elements().at(2)->Object().Find("Scaled")->LocalScale().x, 0.95f);
}

}  // namespace
}  // namespace Drovenix::UI
