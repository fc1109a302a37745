/*
 * Exercises shop purchases from the touch on a card or popup to the outcome, judged by purchase
 * events, wallet balances, product slots and open popups. The fixture signs a player in, starts
 * the purchase manager and folds its success and failure events into two counters. Since answers
 * take several frames, a test prepares a slot or the wallet, touches a controller, then steps the
 * runtime until a counter moves before it compares. The last test needs no fixture and pins the
 * texts and numbers shown on cards.
 */
#include <chrono>
#include <functional>
#include <thread>

#include "engine/scene/templates.h"
#include "engine/ui/popup.h"
#include "engine/ui/view.h"
#include "game/backend/back_end_fixture.h"
#include "game/data/user/offers/so_timed_offers.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/shop/real_offers.h"
#include "game/shop/so_vantorel_purchase_manager.h"
#include "game/shop/virtual_offers.h"
#include "game/ui/menu/popup_manager.h"
#include "game/ui/shop/cards/chapter_pack_card.h"
#include "game/ui/shop/cards/crate_card.h"
#include "game/ui/shop/cards/daily_card.h"
#include "game/ui/shop/crate_probability_popup.h"
#include "game/ui/shop/offers/discount_lab.h"
#include "game/ui/shop/offers/gems_bank.h"
#include "game/ui/shop/offers/offer_popups.h"
#include "game/ui/shop/shop_product_popup.h"
#include "platform/ad_service.h"
#include "platform/store_service.h"

namespace Brackenspire::Vantorel {
namespace {

using namespace Shop::Products;
using Data::CurrencyType;
namespace ShopUI = Drovenix::UI::Purchases::Shop;

/// The shop's screens on the real content, signed in against the real back-end
/// on loopback, with the local store and video answered without their sheets.
class ShopScreens : public test::BackEnd {
protected:
    void SetUp() override {
        BackEnd::SetUp();
        StartServer();
        auto store = std::make_unique<Platform::LocalStoreService>();
        store->AnswerWith(true);
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards;
        // tests use it to change the store's answer while the service is installed.
        this->store = store.get();
        Platform::StoreService::Install(std::move(store));
        auto ads = std::make_unique<Platform::LocalAdService>();
        this->ads = ads.get();
        Platform::AdService::Install(std::move(ads));
        Runtime::Active().CreateObject("Popups").Add<Drovenix::UI::PopupManager>();
        player = &Assets::Load<SOVantorelPlayer>("data/backend/player");
        player->Reset();
        // The sign-in comes before the manager starts. A failure of this fatal check ends SetUp,
        // and GoogleTest then skips the test body instead of running it with a null manager.
        ASSERT_TRUE(Await(
            player->SignIn(std::make_shared<const Auth::Identity>(Auth::AuthProviders::Anonymous, "shopper"), {}, {})));
        manager = &Assets::Load<SOVantorelPurchaseManager>("data/shop/purchase_manager");
        ASSERT_TRUE(Await(manager->Init({}, {})));
        manager->OnVirtualProductPurchased.Add(this, [this](auto&&...) { ++bought; });
        manager->OnVirtualProductPurchaseFailed.Add(this, [this](auto&&...) { ++failed; });
        manager->OnRealProductPurchased.Add(this, [this](auto&&...) { ++bought; });
        manager->OnRealProductPurchaseFailed.Add(this, [this](auto&&...) { ++failed; });
    }
    void TearDown() override {
        BackEnd::TearDown();
        Platform::StoreService::Install(nullptr);
        Platform::AdService::Install(nullptr);
    }

    /// Steps in real time until `done`, within a few seconds.
    static void SettleUntil(const std::function<bool()>& done, int milliseconds = 6000) {
        // The steady clock keeps a change of wall time from stretching or cutting the wait. The
        // condition is tested before each step, and running out of time is not reported here: the
        // caller's expectations after the wait must catch it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            Runtime::Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    static void Settle(int milliseconds) {
        SettleUntil([] { return false; }, milliseconds);
    }

    SceneObject& Screen(const std::string& layout) {
        return Instantiate(Templates::Get(layout), &Runtime::Active().CreateObject("Canvas"));
    }
    template <class List>
    List& ListAt(const std::string& path) {
        return Assets::Load<List>("data/shop/" + path);
    }
    Data::User::SOUserData& Profile() const { return player->Data(); }
    static bool Open(const std::string& name) {
        for (Popup* popup : Popups::Open())
            if (popup->Object().Name() == name && !popup->IsHiding()) return true;
        return false;
    }

    SOVantorelPlayer* player = nullptr;
    SOVantorelPurchaseManager* manager = nullptr;
    Platform::LocalStoreService* store = nullptr;
    Platform::LocalAdService* ads = nullptr;
    int bought = 0;
    int failed = 0;
};

TEST_F(ShopScreens, AnAdDealBuysOnceForOneVideoHoweverOftenAClosedOneWasAsked) {
    SceneObject& shop = Screen("ui/shop/shop_screen");
    auto* deal = shop.Find("List/Viewport/Content/Daily/Deal0")->Get<ShopUI::DailyCardAdController>();
    ASSERT_NE(deal, nullptr);
    // The first claim was taken long ago: the later ones need a video.
    auto& slot = ListAt<SODailyProducts>("daily")[0];
    DailyProduct taken = slot.Product();
    taken.timesPurchased = 1;
    // Yesterday's midnight plus one hour: at 15:30 today this gives yesterday 01:00. The last
    // claim is thus 23 to 47 hours old and falls on the previous UTC day.
    taken.lastPurchase = DateTime::UtcNow().AddDays(-1).Date().AddHours(1);
    slot.SetProduct(taken);

    // Two tries end with a closed video, each given 200 ms to finish. If either left its request
    // pending, the one watched video below would complete more than one purchase.
    ads->WatchWith(false);
    deal->TryPurchase(*deal->Object().Get<ShopUI::DailyCard>());
    Settle(200);
    deal->TryPurchase(*deal->Object().Get<ShopUI::DailyCard>());
    Settle(200);
    EXPECT_EQ(bought + failed, 0) << "a closed video buys nothing";
    ads->WatchWith(true);
    deal->TryPurchase(*deal->Object().Get<ShopUI::DailyCard>());
    SettleUntil([&] { return bought + failed > 0; });
    // The wait above ends at the first outcome, so this extra time lets a surplus one arrive
    // before the sum is compared with 1.
    Settle(300);
    EXPECT_EQ(bought + failed, 1) << "one video, one purchase";
}

TEST_F(ShopScreens, AJarBoughtAfterACancelledTryMovesOnOneSize) {
    auto& bank = Profile().GemsBank();
    while (bank.Step() < 2) bank.NextStep(3);
    ASSERT_EQ(bank.Size(), Data::User::GemsBankSize::S);
    auto open = [] {
        Popup& popup = Popups::Get("GemsBank");
        popup.Object().Get<Drovenix::UI::GemsBankPopup>()->Setup();
        popup.Show();
        return popup.Object().Get<Drovenix::UI::GemsBankPopup>();
    };
    store->AnswerWith(false);
    open()->Claim();
    // The failure event marks the end of the cancelled try. The store's answer may change only
    // after it, or the first claim could receive the second answer.
    SettleUntil([&] { return failed > 0; });
    EXPECT_EQ(bank.Size(), Data::User::GemsBankSize::S) << "a cancelled purchase leaves the jar full";
    store->AnswerWith(true);
    open()->Claim();
    SettleUntil([&] { return bought > 0; });
    // A size moved twice would end past M, so the test waits beyond the first success before it
    // reads the jar.
    Settle(300);
    EXPECT_EQ(bank.Size(), Data::User::GemsBankSize::M);
    EXPECT_EQ(bank.Step(), 0);
}

TEST_F(ShopScreens, BuyingTheLastPackShownBringsTheRowBackToACard) {
    Profile().Progress().QA_SetChapter(3);
    SceneObject& shop = Screen("ui/shop/shop_screen");
    auto* packs = shop.Find("List/Viewport/Content/ChapterPacks")->Get<ShopUI::ChapterPacksSlideshow>();
    ASSERT_NE(packs, nullptr);
    packs->SetupCards();
    ASSERT_EQ(packs->PackList().size(), 3u);
    // Three cards have indexes 0 to 2: from the first card two calls reach the end, and the third
    // must leave the index alone.
    packs->Next();
    packs->Next();
    packs->Next();
    EXPECT_EQ(packs->Index(), 2) << "the last card is as far as it goes";
    auto& slot = ListAt<SOChapterPackProducts>("chapter_packs")[2];
    // Changing the slot does not touch the row, which is rebuilt by SetupCards. Index 2 then lies
    // outside a list of two and has to come down to 1.
    ChapterPackProduct sold = slot.Product();
    sold.timesPurchased = 1;
    slot.SetProduct(sold);
    packs->SetupCards();
    EXPECT_EQ(packs->PackList().size(), 2u);
    EXPECT_EQ(packs->Index(), 1) << "the row shows the new last card";
    EXPECT_FALSE(shop.Find("List/Viewport/Content/ChapterPacks/Next")->ActiveSelf());
}

TEST_F(ShopScreens, TheLabsCountdownRunsAgainWhenTheLabIsShownAgain) {
    Drovenix::OnlineDateTime::SetReference(DateTime::UtcNow());
    SceneObject& lab = Screen("ui/shop/discount_lab");
    auto* view = lab.Get<Drovenix::UI::DiscountLabController>();
    lab.Get<View>()->Show();
    Settle(100);
    EXPECT_TRUE(view->CountdownRunning());
    lab.Get<View>()->Hide();
    // Checked without a step in between: hiding must stop the countdown at once, not on a later
    // frame.
    EXPECT_FALSE(view->CountdownRunning());
    lab.Get<View>()->Show();
    Settle(100);
    EXPECT_TRUE(view->CountdownRunning());
    view->SelectWeeklies();
    Settle(100);
    EXPECT_TRUE(view->CountdownRunning());
}

TEST_F(ShopScreens, TheConfirmedPurchaseNeverLeavesItsNoticeBehind) {
    Profile().Wallet().Set(CurrencyType::Gems, 500);
    SceneObject& shop = Screen("ui/shop/shop_screen");
    auto* deal = shop.Find("List/Viewport/Content/Daily/Deal1")->Get<ShopUI::DailyCardController>();
    deal->TryPurchase(*deal->Object().Get<ShopUI::DailyCard>());
    Settle(600);
    ASSERT_TRUE(Open("ShopProduct"));
    Popups::Top()->Object().Get<Drovenix::UI::ShopProductPopup>()->Purchase();
    bool noticeAfterwards = false;
    SettleUntil(
        [&] {
            // The condition runs before each step, so it doubles as a recorder: a notice found
            // open after the purchase sets the flag, and closing it later does not clear it. While
            // the purchase is still under way the notice is allowed.
            if (bought > 0 && Open("Purchasing")) noticeAfterwards = true;
            return bought > 0 && !Popups::AnyAnimating() && Open("ChestRewards");
        },
        8000);
    Settle(1500);
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(noticeAfterwards || Open("Purchasing"));
    EXPECT_TRUE(Open("ChestRewards"));
}

// The crate's request is under way before the save is tried: its answer is
// the purchase's one outcome, and the save that could not go first is no
// reason to report it failed (and then charge and grant it anyway).
TEST_F(ShopScreens, APurchaseThatCannotSendTheSaveFirstHasItsRequestsOutcome) {
    Profile().Wallet().Set(CurrencyType::Keys, 5);
    std::string message;
    manager->OnVirtualProductPurchaseFailed.Add(this, [&](auto&, auto&, int, const std::string& m) { message = m; });
    auto& crate = ListAt<SOCrateProducts>("crates")[0];
    // A save made offline, that the back-end then refuses (too large), while the crate's request goes through.
    eng::HttpClient::SetOffline(true);
    // Saving while offline leaves the save unsent, which the check below confirms, so the purchase
    // starts with a save still waiting to go.
    player->Save();
    eng::HttpClient::SetOffline(false);
    ASSERT_FALSE(player->Synced());
    // Replaces the locally stored save with one padded by 5 << 20 = 5,242,880 characters. The
    // refusal then concerns the save, while the crate's own request keeps its normal size.
    eng::DeviceStore::Get().SetString(
        player->LocalKey(), "{\"LastSession\":\"2099-01-01T00:00:00Z\",\"Pad\":\"" + std::string(5 << 20, 'x') + "\"}");
    auto rewards = Await(
        manager->Purchase(crate.Product(), crate.Product()[CurrencyType::Keys], 0, crate.Purchase(CurrencyType::Keys)));
    ASSERT_TRUE(rewards);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Profile().Wallet().Get(CurrencyType::Keys), 4);
    EXPECT_FALSE(Open("GenericPopup"));

    // Offline from the start: the failure names the connection.
    Settle(500);
    eng::HttpClient::SetOffline(true);
    rewards = Await(
        manager->Purchase(crate.Product(), crate.Product()[CurrencyType::Keys], 0, crate.Purchase(CurrencyType::Keys)));
    eng::HttpClient::SetOffline(false);
    EXPECT_FALSE(rewards);
    EXPECT_EQ(message, "No internet connection");
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Profile().Wallet().Get(CurrencyType::Keys), 4);
}

TEST_F(ShopScreens, TheTenthCrateAndTheFiftiethSupplyGiveWhatTheirCardsAdvertise) {
    Profile().Wallet().Set(CurrencyType::Keys, 20);
    Profile().Wallet().Set(CurrencyType::Gems, 10000);
    SceneObject& shop = Screen("ui/shop/shop_screen");
    auto* crate = shop.Find("List/Viewport/Content/Crates/Scrap")->Get<ShopUI::CrateCardController>();
    auto* supply = shop.Find("List/Viewport/Content/Supply")->Get<ShopUI::SupplyCardController>();
    std::vector<Data::Product> last;
    // Added under the same owner as the fixture's handlers, which keep counting: the loops below
    // wait on bought while this one keeps the rewards. Each purchase overwrites the list, so after
    // a loop it holds the final purchase alone.
    manager->OnVirtualProductPurchased.Add(this, [&](auto&, auto&, int, const auto& rewards) { last = rewards; });

    auto& crates = ListAt<SOCrateProducts>("crates")[0];
    for (int i = 0; i < 10; ++i) {
        const int before = bought;
        if (i == 9) {
            EXPECT_EQ(crate->Remaining(), 1);
        }
        crate->TryWithCurrency();
        SettleUntil([&] { return bought > before && crates.Product().timesPurchased == i + 1; });
    }
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].rarity, Data::Rarity::Rare) << "the card's tenth rarity";
    EXPECT_EQ(crate->Remaining(), 10);

    auto& supplies = ListAt<SOSupplyProducts>("supplies")[0];
    for (int i = 0; i < 5; ++i) {
        const int before = bought;
        supply->TryPurchaseTen(*supply->Object().Get<ShopUI::SupplyCard>());
        SettleUntil([&] { return bought > before && supplies.Product().timesPurchased == 10 * (i + 1); });
    }
    ASSERT_EQ(last.size(), 10u);
    // Five purchases of ten were made, so the list holds draws 41 to 50 and its final entry is the
    // fiftieth.
    EXPECT_TRUE(last.back().special) << "the fiftieth draw";
    EXPECT_EQ(last.back().rarity, Data::Rarity::Epic);
    EXPECT_EQ(supply->RemainingTo50(), 50);
}

TEST_F(ShopScreens, AMonthlyCardPaysFromTheNextDayOnOnceADay) {
    // The card hides its popup when it buys, and a hidden popup may be let go: every
    // touch goes to the card of a freshly shown popup.
    const auto touchCard = [] {
        Popup& popup = Popups::Get("MonthlyCards");
        popup.Show();
        popup.Object().Find("Panel/Patrol")->Get<Drovenix::UI::MonthlyCardsCard>()->Purchase();
    };
    auto& slot = ListAt<SOMonthlyCardProducts>("monthly_cards")[0];
    const int gems = Profile().Wallet().Get(CurrencyType::Gems);
    touchCard();
    SettleUntil([&] { return bought == 1 && slot.Product().IsPurchased(); });
    EXPECT_EQ(Profile().Wallet().Get(CurrencyType::Gems), gems + 300);
    EXPECT_FALSE(slot.Product().CanBeClaimed()) << "not on the day it was bought";
    touchCard();
    Settle(300);
    EXPECT_EQ(bought, 1);

    for (int day = 1; day <= 2; ++day) {
        // Days are counted from the real present, not from the previous round: 24 hours ahead,
        // then 48. The server's clock and the game's online clock must move together, so that both
        // sides see the same new day.
        const auto next = std::chrono::system_clock::now() + std::chrono::hours(24 * day);
        server.SetNow(next);
        Drovenix::OnlineDateTime::SetReference(DateTime::UtcNow().AddDays(day));
        ASSERT_TRUE(slot.Product().CanBeClaimed());
        touchCard();
        // A claim arrives through the same success event as a purchase, so bought reaches 2 and
        // then 3, with the gems 360 and then 420 above the start.
        SettleUntil([&] { return bought == 1 + day && !slot.Product().CanBeClaimed(); });
        EXPECT_EQ(Profile().Wallet().Get(CurrencyType::Gems), gems + 300 + 60 * day) << "day " << day;
    }
}

TEST(ShopTexts, CountdownsRemainingLinesAndOddsReadAsTheCardsShowThem) {
    // 90061 seconds are 25 * 3600 + 60 + 1: the hours run past 24 instead of turning into days.
    EXPECT_EQ(ShopUI::ClockText(90061), "25:01:01");
    // 3725 seconds are 1 h 2 min 5 s. Once hours are shown the seconds are dropped, and the
    // trailing space is part of the text.
    EXPECT_EQ(ShopUI::CrateTimer("Free in", 3725), "Free in: 1h 02m ");
    EXPECT_EQ(ShopUI::CrateTimer("Free in", 125), "Free in: 02m 05s");
    EXPECT_EQ(ShopUI::CrateTimer("Free in", 59), "Free in: 59s");
    // RARITY and 0 in the pattern give way to the name and the number, each in its own colour. The
    // blue share 0.627451 * 255 is 160, or A0 in hexadecimal.
    EXPECT_EQ(ShopUI::RemainingLine("RARITY in 0", "Epic", Color(0.f, 0.f, 0.627451f), 7),
              "<color=#0000A0>Epic</color> in <color=#fed60d>7</color>");
    // The first number is how many were drawn so far. The fiftieth draw does not count as a tenth
    // one: at 40 the next plain ten is 60, hence 20, while the fiftieth is 10 away. At 49 this
    // gives 60 - 49 = 11 and 50 - 49 = 1, and at 50 both counts start afresh.
    for (auto [n, ten, fifty] :
         {std::tuple{0, 10, 50}, {9, 1, 41}, {39, 1, 11}, {40, 20, 10}, {45, 15, 5}, {49, 11, 1}, {50, 10, 50}})
        EXPECT_EQ(
            std::pair(ShopUI::SupplyCardController::RemainingTo10(n), ShopUI::SupplyCardController::RemainingTo50(n)),
            std::pair(ten, fifty))
            << n;
    EXPECT_EQ(ShopUI::DiscountPercent(Shop::Cost(CurrencyType::Gems, 75, 100)), 25);
    // 0.75 is exact in binary and gives a clean 25. 0.8 is not, so the discount lands just under
    // 20 and loses its fraction.
    EXPECT_EQ(ShopUI::DiscountPercent(Shop::Cost(CurrencyType::Gems, 80, 100)), 19) << "single precision, as written";
    EXPECT_EQ(ShopUI::DiscountPercent(Shop::Cost(CurrencyType::Gems, 0, 100)), std::nullopt);
    EXPECT_EQ(Drovenix::UI::PercentText(0.05f), "5");
    EXPECT_EQ(Drovenix::UI::PercentText(0.125f), "12.5");
    EXPECT_EQ(Drovenix::UI::Purchases::DiscountLab::LabCountdown(TimeSpan(1, 0, 0, 0)), "1d 00h ");
    // Seconds have no leading zero here, unlike in CrateTimer, while the minutes below keep two
    // digits even at zero.
    EXPECT_EQ(Drovenix::UI::Purchases::DiscountLab::LabCountdown(TimeSpan(0, 0, 59, 5)), "59m 5s");
    EXPECT_EQ(Drovenix::UI::Purchases::DiscountLab::LabCountdown(TimeSpan(0, 0, 0, 30)), "00m 30s");
}

}  // namespace
}  // namespace Brackenspire::Vantorel
