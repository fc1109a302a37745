/*
 * Exercises the evolution track inside the built main menu, from the announcement of the feature
 * to buying elements and passives. Tests change the loaded profile, wallet and catalogue, mostly
 * before the menu is built, then act on the rows and read the same assets back. The two lists
 * recycle a small pool of rows, so a row is looked up by the index it shows at that moment.
 * Animated values are checked after enough frames have run for them to settle. The last test
 * stands apart and reads the older evolution format without any scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/runtime.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view.h"
#include "engine/ui/widgets/text.h"
#include "game/data/catalogues/so_evolution_catalogue.h"
#include "game/data/user/so_evolution.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_wallet.h"
#include "game/ui/evolution/evolution_controller.h"
#include "game/ui/evolution/evolution_elements.h"
#include "game/ui/evolution/legacy_evolution.h"
#include "game/ui/evolution/ui_carrossel.h"
#include "game/ui/menu/main/menu_bottom_button.h"
#include "support/game_content.h"

namespace Drovenix::UI {
namespace {

using Brackenspire::Data::CurrencyType;
using Brackenspire::Data::User::SOProgress;
using Brackenspire::Data::User::SOWallet;
namespace Evo = Brackenspire::Data::Evolution;

/// The evolution track of the real menu.
class EvolutionTrack : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGameContent();
        Atlases::Reload();
        Runtime::ResetActive("MainMenu");
        // These are the very assets the menu works on, so a value set here reaches the screen, and
        // a purchase made there can be read through the same pointers.
        progress = &Assets::Load<SOProgress>("data/user/progress");
        wallet = &Assets::Load<SOWallet>("data/user/wallet");
        catalogue = &Assets::Load<Evo::SOEvolution>("data/evolution/catalogue");
        evolution = &Assets::Load<Brackenspire::Data::User::SOEvolution>("data/user/evolution");
    }
    // What a test bought and claimed stays in the loaded profile: the next
    // test loads it afresh.
    void TearDown() override {
        // The scene goes first, while the assets its objects refer to are still loaded.
        Runtime::ResetActive();
        Assets::UnloadAll();
    }
    // Returns nothing because a fatal assertion needs a void function. The controller it finds is
    // left in track, which stays null until this has run, so List and RowShowing work only after
    // it.
    void Open() {
        Runtime::BuildScene(Runtime::Active(), "scenes/MainMenu");
        Runtime::Advance(5);
        // A menu that has just started may have popups up, and closing one can let another
        // through, so this repeats until none is open. Each gets 40 frames to finish hiding, as it
        // may stay listed until then.
        while (!Popups::Open().empty()) {
            Popups::Open().front()->Hide();
            Runtime::Advance(40);
        }
        Views::Raise("ToEvolution");
        Runtime::Advance(3);
        track = Runtime::Active().FindObjectOfType<EvolutionController>(true);
        ASSERT_NE(track, nullptr);
    }
    UICarrossel& List(const char* side) const { return *track->Object().Find(side)->Get<UICarrossel>(); }
    template <class Row>
    Row& RowShowing(const char* side, int index) const {
        // Items and Indexes run in parallel: the item at position i currently shows the element
        // Indexes()[i]. Because items are reused, the returned row stands for this index only
        // until the list scrolls or the row is refreshed.
        const UICarrossel& list = List(side);
        for (std::size_t i = 0; i < list.Items().size(); ++i)
            if (list.Indexes()[i] == index) return *list.Items()[i]->Object().Get<Row>();
        // Reached when the index exists but is scrolled out of the pool, as well as when there is
        // no such index.
        throw std::runtime_error("no row shows " + std::to_string(index));
    }
    static Popup* Shown(const std::string& name) {
        // Popups that are closing are skipped, so a popup that has just been dismissed does not
        // pass for a visible one.
        for (Popup* popup : Popups::Open())
            if (popup->Object().Name() == name && !popup->IsHiding()) return popup;
        return nullptr;
    }

    SOProgress* progress = nullptr;
    SOWallet* wallet = nullptr;
    Evo::SOEvolution* catalogue = nullptr;
    Brackenspire::Data::User::SOEvolution* evolution = nullptr;
    EvolutionController* track = nullptr;
};

TEST_F(EvolutionTrack, ANewPlayerIsToldOfTheLabAndAPlayerPastItsTutorialStepIsNot) {
    // The menu is built by hand because Open would close the very announcement this test looks
    // for. Nothing unlocks the feature here: starting the menu does.
    Runtime::BuildScene(Runtime::Active(), "scenes/MainMenu");
    Runtime::Advance(5);
    EXPECT_TRUE(progress->IsUnlocked(Brackenspire::Feature::Evolution));
    EXPECT_NE(Shown("UnlockedFeaturePopup"), nullptr);
    auto* bar = Runtime::Active().FindObjectOfType<MainMenuNavigationButtons>(true);
    EXPECT_FALSE(bar->ButtonOf(MenuBottomButton::BottomButtonType::Evolution)->Locked());
}

TEST_F(EvolutionTrack, APlayerPastTheLabsTutorialStepFindsItOpenWithoutAnAnnouncement) {
    // Set before the menu is built, since the unlocking happens during the first frames.
    progress->SetTutorialStep(Brackenspire::TutorialStep::EquipFirstWeapon);
    // Every other feature is announced already, so any announcement would be the lab's.
    for (int f = 0; f < SOProgress::FeaturesLength(); ++f)
        if (static_cast<Brackenspire::Feature>(f) != Brackenspire::Feature::Evolution)
            progress->QA_Unlock(static_cast<Brackenspire::Feature>(f));
    Runtime::BuildScene(Runtime::Active(), "scenes/MainMenu");
    Runtime::Advance(5);
    EXPECT_TRUE(progress->IsUnlocked(Brackenspire::Feature::Evolution));
    EXPECT_EQ(Shown("UnlockedFeaturePopup"), nullptr);
}

TEST_F(EvolutionTrack, PassivesStandBesideTheFirstElementOfTheirLevelAndTheLastClosesTheTrack) {
    Open();
    const int n = static_cast<int>(catalogue->IngameElements.size());
    int placed = 0;
    // Runs to n inclusive, as the track has one row more than it has elements. That extra row has
    // no element to compare levels with, so the level check is skipped there.
    for (int k = 0; k <= n; ++k)
        if (const auto* passive = track->PasiveAt(k)) {
            if (k < n) {
                EXPECT_EQ(catalogue->IngameElements[static_cast<std::size_t>(k)].Level, passive->RequiredPlayerLevel);
            }
            // Comparing addresses while placed counts up proves that the passives appear in
            // catalogue order, none twice. The total below proves that none is left out.
            EXPECT_EQ(passive, &catalogue->Pasives[static_cast<std::size_t>(placed++)]);
        }
    EXPECT_EQ(track->PasiveAt(n), &catalogue->Pasives.back()) << "shown on the last row";
    EXPECT_EQ(placed, static_cast<int>(catalogue->Pasives.size()));
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(EvolutionTrack, NothingBoughtStartsAtTheFirstRowWithTheFillAtItAndItsIconLit) {
    Open();
    const UICarrossel& left = List("Track/Viewport/Left");
    EXPECT_EQ(left.Indexes().front(), 0);
    // With no purchase the fill is exactly as tall as the list's padding, which is where the first
    // row begins.
    EXPECT_FLOAT_EQ(track->FillHeight(), left.Padding().x) << "not one row below the track";
    auto& first = RowShowing<EvolutionIngameElement>("Track/Viewport/Left", 0);
    EXPECT_FALSE(first.IconLocked());
    EXPECT_TRUE(first.BuyButtonShown());
    // Only the next element in order is lit and for sale, so the one after it must be dark and
    // without a button.
    EXPECT_TRUE(RowShowing<EvolutionIngameElement>("Track/Viewport/Left", 1).IconLocked());
    EXPECT_FALSE(RowShowing<EvolutionIngameElement>("Track/Viewport/Left", 1).BuyButtonShown());
}

TEST_F(EvolutionTrack, TheRecyclingListShowsThePoolAroundTheRowAskedFor) {
    Open();
    UICarrossel& left = List("Track/Viewport/Left");
    // The pool holds eight rows and starts one before the index asked for, so 25 shows 24 to 31.
    // There is no row before 0, so asking for 0 starts at 0 itself.
    left.SetPositionbyRewardIndex(25, 0);
    EXPECT_EQ(left.Indexes(), (std::vector<int>{24, 25, 26, 27, 28, 29, 30, 31}));
    left.SetPositionbyRewardIndex(0, 0);
    EXPECT_EQ(left.Indexes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // An index far beyond the end is held to the end of the list and leaves no empty rows.
    left.SetPositionbyRewardIndex(1000, 0);
    EXPECT_EQ(left.Indexes().back(), static_cast<int>(catalogue->IngameElements.size()) - 2);
}

TEST_F(EvolutionTrack, ARowThatWasEmptyCarriesAPassiveAgainWhenRecycled) {
    Open();
    auto& row = RowShowing<EvolutionPasiveElement>("Track/Viewport/Right", 1);
    // PasiveAt and Refresh do not count alike: PasiveAt(1) is empty, yet Refresh(1) below shows
    // the first passive, and Refresh(0) is the call that empties the row.
    ASSERT_EQ(track->PasiveAt(1), nullptr) << "row 0 carries no passive";
    row.Refresh(1);
    EXPECT_TRUE(row.BuyButtonShown()) << "the first passive is for sale from the start";
    // The same row object goes from filled to empty and back, as it does while scrolling. Whatever
    // the empty state switches off must be switched on again by the next refresh.
    row.Refresh(0);
    EXPECT_FALSE(row.InfoButtonInteractable());
    EXPECT_FALSE(row.BuyButtonShown()) << "an empty row sells nothing";
    EXPECT_EQ(row.PasiveIndex(), -1);
    row.Refresh(1);
    EXPECT_TRUE(row.InfoButtonInteractable());
    EXPECT_EQ(row.PasiveIndex(), 0);
    EXPECT_TRUE(row.BuyButtonShown());
}

TEST_F(EvolutionTrack, ElementsAreBoughtInOrderForTheirPriceAndTheNextOneOpens) {
    wallet->Set(CurrencyType::Gold, 1000);
    Open();
    // Starts at -1 because 0 is a valid index: a value of 0 afterwards shows that the event was
    // raised for the first element.
    int purchased = -1;
    EvolutionIngameElement::OnElementPurchased.Add(&track->Object(), [&](int index) { purchased = index; });
    auto& first = RowShowing<EvolutionIngameElement>("Track/Viewport/Left", 0);
    // Has to be at most the 1000 gold set above for the purchase to go through.
    const auto price = catalogue->IngameElements[0].Price.Amount();
    first.Buy();
    EXPECT_EQ(purchased, 0);
    EXPECT_EQ(wallet->Gold(), 1000 - price);
    EXPECT_EQ(evolution->IngameElements().LastClaimedElement(), 0);
    // Holds because the first element raises damage and nothing else has been bought, so its
    // points are the whole bonus.
    EXPECT_EQ(evolution->DamageBonus(), catalogue->IngameElements[0].Points);
    EXPECT_FALSE(first.BuyButtonShown());
    EXPECT_TRUE(RowShowing<EvolutionIngameElement>("Track/Viewport/Left", 1).BuyButtonShown());
    // Emptying the wallet leaves the price as the only obstacle, as element 1 is next in order and
    // on sale. The purchase is refused and the popup for getting currency opens instead.
    wallet->Set(CurrencyType::Gold, 0);
    RowShowing<EvolutionIngameElement>("Track/Viewport/Left", 1).Buy();
    Runtime::Advance(30);
    EXPECT_NE(Shown("GetCurrency"), nullptr);
    EXPECT_EQ(evolution->IngameElements().LastClaimedElement(), 0) << "nothing bought without the gold";
}

// The fill follows the purchases and the mark the user level, each easing its
// own value: the fill's height, the mark's place.
TEST_F(EvolutionTrack, TheFillGrowsToTheLastPurchaseAndTheMarkMovesToTheUserLevel) {
    wallet->Set(CurrencyType::Gold, 100000);
    Open();
    eng::RectTransform& fill = RectOf(*track->Object().Find("Track/Viewport/Content/Fill"));
    eng::RectTransform& mark = RectOf(*track->Object().Find("Track/Viewport/Content/You"));
    // Both the size and the place of each bar are kept, so the test can tell which one an
    // animation moved.
    const float fillStart = fill.sizeDelta.y, fillPlace = fill.anchoredPosition.y;
    const float markStart = mark.anchoredPosition.y, markHeight = mark.sizeDelta.y;

    // Bought in this order because an element opens only after the one before it.
    RowShowing<EvolutionIngameElement>("Track/Viewport/Left", 0).Buy();
    RowShowing<EvolutionIngameElement>("Track/Viewport/Left", 1).Buy();
    ASSERT_EQ(evolution->IngameElements().LastClaimedElement(), 1);
    Runtime::Advance(60);
    EXPECT_GT(track->FillHeight(), fillStart);
    EXPECT_FLOAT_EQ(fill.sizeDelta.y, track->FillHeight());
    // The fill grows from a fixed place. If its animation wrote the position as well, the bar
    // would drift along the track with each purchase.
    EXPECT_FLOAT_EQ(fill.anchoredPosition.y, fillPlace);
    EXPECT_FLOAT_EQ(mark.anchoredPosition.y, markStart) << "the mark waits for the level";

    progress->QA_SetLevel(progress->Level() + 2);
    // Called after the level has changed, as it takes the new level from the progress. The 60
    // frames that follow let the mark reach its place.
    track->UpdateLevelMark();
    Runtime::Advance(60);
    EXPECT_GT(track->MarkPosition(), markStart);
    EXPECT_FLOAT_EQ(mark.anchoredPosition.y, track->MarkPosition());
    // The counterpart of the check on the fill: the mark may change its place but not its height.
    EXPECT_FLOAT_EQ(mark.sizeDelta.y, markHeight);
    EXPECT_FLOAT_EQ(fill.sizeDelta.y, track->FillHeight());
}

TEST_F(EvolutionTrack, APassiveIsBoughtWithTokensAndAShortWalletOffersTokensOnlyAfterTheFirstChapter) {
    wallet->Set(CurrencyType::EvolutionToken, 0);
    Open();
    // Row 1 of the right list carries passive 0, hence the catalogue index 0 in the checks below.
    auto& row = RowShowing<EvolutionPasiveElement>("Track/Viewport/Right", 1);
    row.Buy();
    Runtime::Advance(30);
    EXPECT_EQ(Shown("GetCurrency"), nullptr) << "no offer before the first chapter is won";
    // The refused attempt must leave the row usable, so the same row is bought again once there
    // are tokens.
    wallet->Set(CurrencyType::EvolutionToken, 5);
    row.Buy();
    EXPECT_EQ(evolution->PasiveElements().LastClaimedElement(), 0);
    EXPECT_EQ(wallet->EvolutionTokens(), 5 - catalogue->Pasives[0].RequiredEvolutionTokens);
    EXPECT_EQ(evolution->PasiveElements().Get(catalogue->Pasives[0].Pasive), 1.f);
}

TEST_F(EvolutionTrack, RowsReadTheirElementInItsOwnTerms) {
    Open();
    for (std::size_t k = 0; k < catalogue->IngameElements.size(); ++k)
        if (catalogue->IngameElements[k].Type == Evo::EvolutionElementType::BombDamage) {
            // Changes the loaded catalogue itself, which TearDown unloads. The stored 0.05 must
            // appear as a figure containing 50, so this type of element is not printed as it is
            // stored.
            catalogue->IngameElements[k].Points = 0.05f;
            // Works only while k is among the rows in the pool, which starts at the first element.
            // Otherwise RowShowing throws.
            auto& row = RowShowing<EvolutionIngameElement>("Track/Viewport/Left", static_cast<int>(k));
            row.Refresh(static_cast<int>(k));
            const std::string stats = row.Object().Find("Info/Stats")->Get<Text>()->text;
            EXPECT_NE(stats.find("50"), std::string::npos) << stats;
            break;
        }
    const int last = static_cast<int>(catalogue->IngameElements.size()) - 1;
    auto& row = RowShowing<EvolutionIngameElement>("Track/Viewport/Left", 0);
    // Refresh takes any element index, so a visible row can show the last element without
    // scrolling to it.
    row.Refresh(last);
    EXPECT_TRUE(row.Object().Find("Mark")->ActiveSelf());
    // Levels are stored from 0. A last element at level 9, for example, gives 11: one for the
    // level after it and one for counting from 1.
    EXPECT_EQ(row.Object().Find("Mark/Text")->Get<Text>()->text,
              "Lv." + std::to_string(catalogue->IngameElements.back().Level + 2))
        << "one past its level, shown from 1";
}

TEST(LegacyEvolution, AnOldDocumentLoadsAndEachAbilityWritesItsOwnFixedValue) {
    SOEvolution& legacy = Assets::Create<SOEvolution>("data/test/legacy_evolution");
    // SpeedBonus is listed at positions 0 and 2, so the lookup has to pick the first.
    // FreeResurrections is missing from the document and gives -1.
    legacy.FromJson(
        R"({"ID": 4, "IngameElements": [{"Type": "Life", "Points": 10, "Level": 2, "Currency": "Stars", "Price": 30}],
                      "Pasives": [{"Level": 1, "Pasive": "SpeedBonus", "Price": 2, "Title": "Quick"},
                                  {"Level": 3, "Pasive": "CriticPossibilityFactor", "Price": 4},
                                  {"Level": 5, "Pasive": "SpeedBonus", "Price": 9}]})");
    EXPECT_EQ(legacy.ID, 4);
    ASSERT_EQ(legacy.IngameElements.size(), 1u);
    EXPECT_EQ(legacy.IngameElements[0].Currency, LegacyCurrency::Stars);
    EXPECT_EQ(legacy.GetPasiveIndex(LegacyPasive::SpeedBonus), 0) << "the first entry";
    EXPECT_EQ(legacy.GetPasiveIndex(LegacyPasive::CriticPossibilityFactor), 1);
    EXPECT_EQ(legacy.GetPasiveIndex(LegacyPasive::FreeResurrections), -1);

    Drovenix::Data::SOUserData old;
    for (auto ability :
         {LegacyPasive::CriticPossibilityFactor, LegacyPasive::ItemsCooldownFactor, LegacyPasive::AliensGiveFoodChance,
          LegacyPasive::PrestigeWeapon, LegacyPasive::FreeResurrections, LegacyPasive::None})
        EvolutionPasiveElementData::GetPasive(old, ability);
    EXPECT_FLOAT_EQ(old.CriticChanceFactor, 1.08f);
    EXPECT_FLOAT_EQ(old.ItemsCooldownFactor, 0.95f);
    EXPECT_FLOAT_EQ(old.AliensGiveFoodChance, 0.03f);
    EXPECT_TRUE(old.PrestigeWeaponPasive);
    EXPECT_EQ(old.FreeResurrections, 2);
    // SpeedBonus is not among the abilities applied, so its factor keeps the neutral value of 1.
    EXPECT_FLOAT_EQ(old.SpeedFactor, 1.f) << "untouched";
}

}  // namespace
}  // namespace Drovenix::UI
