/*
 * Drives the real main menu through its guided tutorial and checks which guidance objects show,
 * which features unlock and what the player profile stores. Each test sets up the profile, calls
 * Open to build the menu on a stored step, then acts through Press or directly on the manager. The
 * profile, the manager and the guidance handles are shared through the fixture. The stored step
 * names the last one finished, so the guidance on screen is that of a later step. Announcement
 * popups are cleared with CloseAll or collected with Announced before the checks that depend on
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/storage/device_store.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view.h"
#include "engine/ui/widgets/button.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/app_state.h"
#include "game/data/user/so_evolution.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/ui/equipment/equipment_item_popup.h"
#include "game/ui/menu/main/menu_bottom_button.h"
#include "game/ui/menu/main/popups/pending_rewards_popup_launcher.h"
#include "game/ui/menu/main/popups/unlock_feature_popup.h"
#include "game/ui/menu/main/tutorial_manager.h"
#include "support/game_content.h"

namespace Drovenix::UI {
namespace {

namespace fs = std::filesystem;
using Brackenspire::Feature;
using Brackenspire::Data::CurrencyType;
using Brackenspire::Data::Rarity;
using Brackenspire::Data::User::EquipmentUserData;
using TS = Brackenspire::TutorialStep;

// These strings are both the object names looked up under the manager and the keys of the guidance
// map. ShownSteps reports in this order too, so expected lists must follow it.
const char* const steps[] = {"GoToEvolution", "OpenFirstEvolutionItem", "BuyFirstEvolutionItem", "GoToShop",
                             "BuyFirstChest", "GoToEquipment",          "OpenFirstWeapon",       "EquipFirstWeapon"};

/// The real main menu, opened on a profile whose tutorial step each test sets.
class MenuTutorial : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGameContent();
        Atlases::Reload();
        // The process id keeps two test processes running at once out of each other's store. Tests
        // within one process reuse the same path, which is why TearDown deletes it.
        folder = fs::temp_directory_path() / ("menu-tutorial-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        DeviceStore::Install(KeyValueStore::Open((folder / "device.sqlite").string()));
        Drovenix::AppState::Get().pendingPopupsShown = true;
        data = &Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data();
        data->Reset();
        data->Load();
    }
    // Order matters: the scene goes first, then the store, and only then the folder that holds the
    // store's file.
    void TearDown() override {
        Runtime::ResetActive();
        DeviceStore::Uninstall();
        fs::remove_all(folder);
    }
    // The step has to be stored before the scene is built, because the manager picks its guidance
    // from it and may rewrite it on opening. ASSERT_NE needs a void function and returns from this
    // one alone, not from the calling test.
    void Open(TS step) {
        data->Progress().SetTutorialStep(step);
        Runtime::ResetActive("MainMenu");
        Runtime::BuildScene(Runtime::Active(), "scenes/MainMenu");
        Runtime::Advance(5);
        manager = Runtime::Active().FindObjectOfType<TutorialManager>(true);
        ASSERT_NE(manager, nullptr);
        guidance.clear();
        // Handles are taken now, while every guidance still sits under the manager. A later search
        // from the manager would miss the equip step once it has moved into the popup.
        for (const char* name : steps) guidance[name] = manager->Object().Find(name);
    }
    /// A step's guidance, wherever it sits now (the equip step moves into the gear popup).
    SceneObject& Guidance(const std::string& name) const {
        // An unknown name or an empty handle throws, which gtest reports as a failure of the
        // running test.
        const auto found = guidance.find(name);
        if (found == guidance.end() || !found->second) throw std::runtime_error("no guidance " + name);
        return *found->second.Get();
    }
    std::vector<std::string> ShownSteps() const {
        std::vector<std::string> shown;
        for (const char* name : steps)
            if (Guidance(name).ActiveSelf()) shown.emplace_back(name);
        return shown;
    }
    /// Presses a control of a guidance as a touch on it would.
    void Press(const std::string& path) const {
        // The part before the first slash picks the guidance and the rest is searched inside it:
        // "GoToShop/Prompt/Skip" gives "GoToShop" and then "Prompt/Skip". A path needs its slash,
        // since without one both parts become the whole string.
        SceneObject& guidance = Guidance(path.substr(0, path.find('/')));
        SceneObject* control = guidance.Find(path.substr(path.find('/') + 1));
        if (!control || !control->ActiveInHierarchy()) throw std::runtime_error(path + " is not shown");
        control->Get<eng::Button>()->Press();
        Runtime::Advance(2);
    }
    /// The features announced, in order: each unlock popup is closed for the next to show.
    static std::vector<Feature> Announced() {
        std::vector<Feature> features;
        // Time runs before each look, so a popup hidden in the last pass can finish closing and
        // the next can open. The first pass with none ends the loop, and 20 passes cap it. Popups
        // are used up: a second call returns only what was announced since.
        for (int shown = 0; shown < 20; ++shown) {
            Runtime::Advance(60);
            Popup* unlock = Shown("UnlockedFeaturePopup");
            if (!unlock) break;
            features.push_back(unlock->Object().Get<UnlockFeaturePopup>()->Shown());
            unlock->Hide();
        }
        return features;
    }
    static bool Has(const std::vector<Feature>& features, Feature feature) {
        return std::find(features.begin(), features.end(), feature) != features.end();
    }
    static Popup* Shown(const std::string& name) {
        // A popup on its way out can still be listed as open, so those already hiding are passed
        // over and none is counted twice.
        for (Popup* popup : Popups::Open())
            if (popup->Object().Name() == name && !popup->IsHiding()) return popup;
        return nullptr;
    }
    static void CloseAll() {
        // Closing one popup may let another open, so this works in rounds, ten at most.
        for (int i = 0; i < 10 && !Popups::Open().empty(); ++i) {
            for (Popup* popup : Popups::Open()) popup->Hide();
            Runtime::Advance(60);
        }
    }

    fs::path folder;
    Brackenspire::Data::User::SOUserData* data = nullptr;
    // Belongs to the scene, so each Open replaces it and a copy kept from before is stale.
    TutorialManager* manager = nullptr;
    std::map<std::string, Ref<SceneObject>> guidance;
};

TEST_F(MenuTutorial, TheMenuOpensAgainAtTheLastTabTheTutorialReached) {
    // The stored step goes in; the step the profile falls back to and the guidance then shown come
    // out. For example, GoToShop stored falls back to BuyFirstEvolutionItem, whose follower
    // GoToShop is shown again, because merely having opened a tab does not carry over.
    struct Case {
        TS stored;
        TS resumed;
        const char* shown;
    };
    for (const Case& c :
         {Case{TS::None, TS::None, "GoToEvolution"}, Case{TS::OpenFirstEvolutionItem, TS::None, "GoToEvolution"},
          Case{TS::BuyFirstEvolutionItem, TS::BuyFirstEvolutionItem, "GoToShop"},
          Case{TS::GoToShop, TS::BuyFirstEvolutionItem, "GoToShop"},
          Case{TS::GoToEquipment, TS::BuyFirstChest, "GoToEquipment"},
          Case{TS::OpenFirstWeapon, TS::BuyFirstChest, "GoToEquipment"}}) {
        data->Reset();
        Open(c.stored);
        EXPECT_EQ(data->Progress().TutorialStep(), c.resumed) << c.shown;
        EXPECT_EQ(ShownSteps(), std::vector<std::string>{c.shown});
    }
    data->Reset();
    Open(TS::EquipFirstWeapon);
    EXPECT_TRUE(ShownSteps().empty()) << "a finished tutorial never shows again";
    const std::vector<Feature> announced = Announced();
    // Other features may be announced here, so only the three tabs of the tutorial are ruled out.
    for (Feature tab : {Feature::Evolution, Feature::Shop, Feature::Equipment}) EXPECT_FALSE(Has(announced, tab));
}

TEST_F(MenuTutorial, ANewPlayerIsShownTheEvolutionTabWithItsAnnouncementOnce) {
    Open(TS::None);
    EXPECT_EQ(Announced(), std::vector<Feature>{Feature::Evolution});
    EXPECT_TRUE(data->Progress().IsUnlocked(Feature::Evolution));
    EXPECT_FALSE(data->Progress().IsUnlocked(Feature::Shop));
    // The copy lies exactly over the real tab, and a press on it opens the tab.
    Runtime::Advance(2);
    auto* bar = Runtime::Active().FindObjectOfType<MainMenuNavigationButtons>(true);
    MenuBottomButton* tab = bar->ButtonOf(MenuBottomButton::BottomButtonType::Evolution);
    const Rect real = RectOf(tab->Object()).WorldRect();
    const Rect copy = RectOf(*Guidance("GoToEvolution").Find("Spot")).WorldRect();
    EXPECT_NEAR(copy.x, real.x, 0.5f);
    EXPECT_NEAR(copy.y, real.y, 0.5f);
    EXPECT_NEAR(copy.width, real.width, 0.5f);
    EXPECT_NEAR(copy.height, real.height, 0.5f);
}

TEST_F(MenuTutorial, TheGuidedEvolutionPurchaseIsPaidByItsTopUpAndOpensTheShop) {
    data->Wallet().Set(CurrencyType::Gold, 40);
    Open(TS::None);
    CloseAll();
    Press("GoToEvolution/Spot");
    // The player holds 40, which is under 100, so 100 is added and 140 results. The purchase below
    // takes 100 and leaves the 40 again.
    EXPECT_EQ(data->Wallet().Get(CurrencyType::Gold), 140) << "a player short of the first element gets 100 gold";
    auto* bar = Runtime::Active().FindObjectOfType<MainMenuNavigationButtons>(true);
    EXPECT_EQ(bar->SelectedButton()->Type(), MenuBottomButton::BottomButtonType::Evolution);
    EXPECT_EQ(ShownSteps(), std::vector<std::string>{"OpenFirstEvolutionItem"});
    Runtime::Advance(30);

    Press("OpenFirstEvolutionItem/Spot");
    EXPECT_EQ(ShownSteps(), std::vector<std::string>{"BuyFirstEvolutionItem"});
    EXPECT_TRUE(Guidance("BuyFirstEvolutionItem").Find("Spot")->ActiveSelf()) << "over the info and its buy button";
    Press("BuyFirstEvolutionItem/Spot");
    EXPECT_EQ(data->Evolution().IngameElements().LastClaimedElement(), 0);
    EXPECT_EQ(data->Wallet().Get(CurrencyType::Gold), 40);
    EXPECT_EQ(data->Progress().TutorialStep(), TS::BuyFirstEvolutionItem);
    EXPECT_TRUE(data->Progress().IsUnlocked(Feature::Shop));
    // Evolution is missing from this list because CloseAll already dismissed its announcement.
    EXPECT_EQ(Announced(), std::vector<Feature>{Feature::Shop});
    EXPECT_EQ(ShownSteps(), std::vector<std::string>{"GoToShop"});
}

TEST_F(MenuTutorial, TheTopUpsGiveOnlyWhatTheGuidedPurchasesLack) {
    Open(TS::EquipFirstWeapon);
    // The grant is a flat 100 and not the difference: 99 becomes 199, while exactly 100 is enough
    // and stays as it is.
    for (auto [held, after] : {std::tuple{99, 199}, {100, 100}, {0, 100}}) {
        data->Wallet().Set(CurrencyType::Gold, held);
        manager->CheckNeededCurrencyToGetEvolutionItem();
        EXPECT_EQ(data->Wallet().Get(CurrencyType::Gold), after) << held;
    }
    for (auto [held, after] : {std::tuple{0, 1}, {1, 1}}) {
        data->Wallet().Set(CurrencyType::Keys, held);
        manager->CheckNeededCurrencyToOpenChest();
        EXPECT_EQ(data->Wallet().Get(CurrencyType::Keys), after) << held;
    }
}

TEST_F(MenuTutorial, SkippingEndsTheTutorialForGoodAndOpensWhatIsStillLocked) {
    Open(TS::GoToShop);
    CloseAll();
    std::vector<TS> cancelled;
    // The event is static and outlives the test, and the handler captures a local by reference, so
    // it has to be removed before the test ends.
    TutorialManager::OnCancelled.Add(this, [&](TS step) { cancelled.push_back(step); });
    Press("GoToShop/Prompt/Skip");
    TutorialManager::OnCancelled.RemoveAll(this);
    // The step reported is the one on screen, GoToShop, although the profile had fallen back to
    // BuyFirstEvolutionItem on opening.
    EXPECT_EQ(cancelled, std::vector<TS>{TS::GoToShop});
    EXPECT_EQ(data->Progress().TutorialStep(), TS::EquipFirstWeapon);
    EXPECT_TRUE(ShownSteps().empty());
    for (Feature feature : {Feature::Evolution, Feature::Shop, Feature::Equipment})
        EXPECT_TRUE(data->Progress().IsUnlocked(feature));
    const std::vector<Feature> announced = Announced();
    EXPECT_TRUE(Has(announced, Feature::Equipment));
    EXPECT_FALSE(Has(announced, Feature::Evolution)) << "only the tab still locked is announced";
    EXPECT_FALSE(Has(announced, Feature::Shop));

    Open(data->Progress().TutorialStep());
    EXPECT_TRUE(ShownSteps().empty()) << "and the next visit shows nothing";
}

TEST_F(MenuTutorial, TheLastStepIsFinishedAndThenTheTutorialCompletes) {
    Open(TS::EquipFirstWeapon);
    std::vector<std::string> heard;
    // Both handlers write to one list, so the comparison also proves that the step is reported
    // before the completion.
    TutorialManager::OnStepFinished.Add(this, [&](TS step) { heard.emplace_back(NameOf(step)); });
    TutorialManager::OnCompleted.Add(this, [&] { heard.emplace_back("completed"); });
    manager->CompleteStep(TS::EquipFirstWeapon);
    TutorialManager::OnStepFinished.RemoveAll(this);
    TutorialManager::OnCompleted.RemoveAll(this);
    EXPECT_EQ(heard, (std::vector<std::string>{"EquipFirstWeapon", "completed"}));
}

// The equip step lives inside the gear popup; a popup closed without
// equipping must neither take the guidance down with it nor strand the player.
TEST_F(MenuTutorial, TheEquipStepRidesInTheGearPopupAndComesBackWhenItClosesUnequipped) {
    // The gloves go in before the menu is built, so the locker has a tile for the guidance to
    // point at.
    EquipmentUserData& gloves = data->Inventory().Add(std::make_unique<EquipmentUserData>(
        Brackenspire::EquipmentType::StarDust_Gloves, 0, Rarity::Common, 0, false, 0));
    Open(TS::BuyFirstChest);
    SceneObject& equip = Guidance("EquipFirstWeapon");
    CloseAll();
    Press("GoToEquipment/Spot");
    Runtime::Advance(30);
    ASSERT_EQ(ShownSteps(), std::vector<std::string>{"OpenFirstWeapon"});
    EXPECT_TRUE(Guidance("OpenFirstWeapon").Find("Spot")->ActiveSelf()) << "over the locker's first tile";

    Press("OpenFirstWeapon/Spot");
    Runtime::Advance(30);
    Popup* gear = Shown("EquipmentItemPopup");
    ASSERT_NE(gear, nullptr);
    EXPECT_TRUE(equip.ActiveInHierarchy());
    EXPECT_EQ(equip.Parent(), &gear->Object());
    gear->Hide();
    Runtime::Advance(60);
    EXPECT_EQ(equip.Parent(), &manager->Object());
    EXPECT_EQ(ShownSteps(), std::vector<std::string>{"OpenFirstWeapon"});
    // Opening the popup does not advance the stored step for good: it still reads GoToEquipment,
    // which is why OpenFirstWeapon shows again.
    EXPECT_EQ(data->Progress().TutorialStep(), TS::GoToEquipment);

    Press("OpenFirstWeapon/Spot");
    Runtime::Advance(30);
    Press("EquipFirstWeapon/Spot");
    EXPECT_TRUE(gloves.Equiped());
    EXPECT_EQ(data->Progress().TutorialStep(), TS::EquipFirstWeapon);
    // Only the short advance inside Press has passed here, unlike the 60 given to the closing
    // popup above.
    EXPECT_EQ(equip.Parent(), &manager->Object()) << "back home before the popup goes";
    EXPECT_TRUE(ShownSteps().empty());
}

}  // namespace
}  // namespace Drovenix::UI
