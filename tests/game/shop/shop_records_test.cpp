/*
 * Checks the shop's record types and the alert text of the purchase manager, mostly without a
 * scene. The fixture pins the online clock to a fixed noon, and Ago derives purchase times from
 * it, so waits and day changes come out as exact figures. Prices, timed costs, daily deals and
 * JSON reading are tested on plain records; the alert test alone loads game content.
 */
#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/core/json_io.h"
#include "game/common/app_state.h"
#include "game/common/online_date_time.h"
#include "game/shop/offer_records.h"
#include "game/shop/shop_records.h"
#include "game/shop/so_vantorel_purchase_manager.h"
#include "support/game_content.h"

namespace Brackenspire::Vantorel::Shop {
namespace {

using Data::CurrencyType;
using Drovenix::OnlineDateTime;

class ShopRecords : public ::testing::Test {
protected:
    // Noon UTC leaves exactly 12 hours to the next day, the figure that the daily deals test
    // expects.
    void SetUp() override { OnlineDateTime::SetReference(*eng::DateTime::Parse("2026-03-10T12:00:00Z")); }
    void TearDown() override { OnlineDateTime::Forget(); }
    static eng::DateTime Ago(double seconds) { return OnlineDateTime::Now().AddSeconds(-seconds); }
};

TEST_F(ShopRecords, RealPricesShowEurosStorePricesOrLocalPrices) {
    RealCost cost;
    // Amounts are in hundredths: 499 reads as 4.99 and 999 as 9.99, with a ratio of 999 / 499,
    // about 2.
    cost.amount = 499;
    cost.baseAmount = 999;
    EXPECT_EQ(cost.DefaultLocalizedPrice(), (LocalizedPrice{"9.99\u20ac", "4.99\u20ac", 999.f / 499.f}));
    // With both amounts equal there is no discount, which is reported as a ratio of 0 and not 1.
    cost.baseAmount = 499;
    EXPECT_EQ(cost.DefaultLocalizedPrice().ratio, 0.f);

    // The store's own price scaled by the back-end's discount, in the store's currency.
    cost.amount = 250;
    // 500 / 250 gives a ratio of 2, so a store price of 5 has a base price of 10. The symbol keeps
    // its place and spacing from the store's text, while the number is written afresh: "$10"
    // without decimals, and "9.98" with a point although the store wrote a comma.
    cost.baseAmount = 500;
    EXPECT_EQ(cost.FromData({"$5.00", 5}), (LocalizedPrice{"$10", "$5.00", 2.f}));
    EXPECT_EQ(cost.FromData({"4,99 \u20ac", 4.99}).basePrice, "9.98 \u20ac");

    // A local price for the device's region wins; without one the store's price is scaled.
    cost.localAmounts = R"({"ZZ": {"priceMicros": 499, "basePriceMicros": 999}})";
    Drovenix::AppState::Get().shopRegion = "ZZ";
    // Scaling the store's 4.99 by 2 would give 9.98, so 9.99 shows that the region's own amounts
    // were used. The current price remains the store's text.
    EXPECT_EQ(cost.GetLocalizedPrice(StoreMetadata{"\u20ac4,99", 4.99}),
              (LocalizedPrice{"\u20ac9.99", "\u20ac4,99", 999.f / 499.f}));
    // No entry exists for this region, so the base price is again 5 times 2.
    Drovenix::AppState::Get().shopRegion = "DE";
    EXPECT_EQ(cost.GetLocalizedPrice(StoreMetadata{"$5.00", 5}).basePrice, "$10");
    // Without store data the back-end's 250 is shown in euros, with the trailing zero dropped.
    EXPECT_EQ(cost.GetLocalizedPrice(std::nullopt).currentPrice, "2.5\u20ac");
}

TEST_F(ShopRecords, AWaitPriceIsPaidOnceItsTimeHasPassed) {
    // A cost that was never paid has no start time to wait from, so it counts as expired even with
    // 60 seconds set.
    TimedCost never;
    never.type = CurrencyType::Time;
    never.amount = 60;
    EXPECT_TRUE(never.Expired());
    EXPECT_TRUE(never.IsEnough(0));

    TimedCost waiting = never;
    waiting.timesPurchased = 1;
    // 60 - 59.5 leaves half a second: 0 does not cover it, 1 does.
    waiting.lastPurchase = Ago(59.5);
    EXPECT_FLOAT_EQ(waiting.Remaining(), 0.5f);
    EXPECT_FALSE(waiting.IsEnough(0));
    EXPECT_TRUE(waiting.IsEnough(1));
}

TEST_F(ShopRecords, DailyDealsLockByCountAndWait) {
    struct Case {
        CurrencyType type;
        int times;
        double ago;  // < 0: never
        bool locked;
        double remaining;  // < -1e9: to the next day
    };
    const double toTomorrow = -2e9;
    // Timed deals cost 300 seconds, so 100 seconds ago leaves 200. The lock opens slightly early:
    // with 0.5 seconds left the deal is free, with 1.5 it is still locked. One take for gold, or a
    // third take of a timed deal, locks it until the next day however long ago it was.
    const Case cases[] = {
        {CurrencyType::Gold, 0, -1, false, 0},          {CurrencyType::Gold, 1, 10, true, toTomorrow},
        {CurrencyType::Time, 1, 100, true, 200},        {CurrencyType::Time, 2, 400, false, -100},
        {CurrencyType::Time, 1, 299.5, false, 0.5},     {CurrencyType::Time, 1, 298.5, true, 1.5},
        {CurrencyType::Time, 3, 400, true, toTomorrow},
    };
    for (const Case& c : cases) {
        Products::DailyProduct deal;
        deal.cost = Cost(c.type, c.type == CurrencyType::Time ? 300 : 50);
        deal.timesPurchased = c.times;
        if (c.ago >= 0) deal.lastPurchase = Ago(c.ago);
        EXPECT_EQ(deal.IsLocked(), c.locked) << c.times << " takes " << c.ago << " s ago";
        const double expected = c.remaining < -1e9 ? 12 * 3600.0 : c.remaining;
        EXPECT_NEAR(deal.RemainingTime(), expected, 1e-3) << c.times << " takes " << c.ago << " s ago";
    }
}

TEST_F(ShopRecords, OfferRecordsReadTheBackEndsJson) {
    // The unknown key must be skipped without upsetting the other fields. The card was last bought
    // at 23:59 the day before, about 12 hours before the pinned time, and can already be claimed,
    // so a full 24 hours is not required.
    eng::JsonDocument document = eng::JsonDocument::Parse(R"({
        "id": 2401, "name": "card", "customId": "monthly-cards_1", "type": "REAL_MONTHLY_CARD", "isPublished": true,
        "timesPurchased": 1, "lastPurchase": "2026-03-09T23:59:00Z", "unknown": 3,
        "cost": {"type": "EUR", "symbol": "\u20ac", "amount": 0, "baseAmount": 499},
        "rewards": [{"type": "Gems", "amount": 300}, {"type": "Gems", "amount": 100}],
        "availableAt": "2026-04-08T23:59:00Z"})");
    auto card = ReadRecord<Products::MonthlyCardProduct>(document.Root());
    EXPECT_EQ(card.customId, "monthly-cards_1");
    EXPECT_EQ(card.cost.baseAmount, 499);
    ASSERT_EQ(card.rewards.size(), 2u);
    EXPECT_TRUE(card.IsPurchased());
    EXPECT_TRUE(card.CanBeClaimed());
    EXPECT_FALSE(card.NeverPurchased());

    eng::JsonDocument deal = eng::JsonDocument::Parse(
        R"({"id": 1, "timesPurchased": 0, "lastPurchase": null, "cost": {"type": "Time", "amount": 300}})");
    auto daily = ReadRecord<Products::DailyProduct>(deal.Root());
    // A null date is read as the minimum date instead of failing.
    EXPECT_EQ(daily.lastPurchase, eng::DateTime::MinValue());
    EXPECT_EQ(daily.cost.type, CurrencyType::Time);
}

}  // namespace
}  // namespace Brackenspire::Vantorel::Shop

namespace Brackenspire::Vantorel {
namespace {

TEST(PurchaseAlerts, AWaitIsToldInHoursAndMinutesOrMinutesAndSeconds) {
    test::UseGameContent();
    auto& manager = Assets::Load<SOVantorelPurchaseManager>("data/shop/purchase_manager");
    std::string shown;
    manager.OnAlert.Add(&shown, [&](const std::string& text, const std::string&) { shown = text; });
    // Only the two largest units are told: 7530 seconds are 2 h 5 m 30 s, and the 30 seconds are
    // dropped. A unit that is zero leaves its space behind, hence the double space for 30 seconds
    // and the trailing one for a full hour.
    const std::pair<double, const char*> cases[] = {{7530, "Available in 2h 5m"},
                                                    {330, "Available in 5m 30s"},
                                                    {30, "Available in  30s"},
                                                    {3600, "Available in 1h "}};
    for (const auto& [seconds, text] : cases) {
        manager.ShowAlert(seconds);
        EXPECT_EQ(shown, text) << seconds;
    }
    manager.ShowAlert(Data::CurrencyType::Gems);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(shown.rfind("Not enough ", 0), 0u);
    Assets::UnloadAll();
}

}  // namespace
}  // namespace Brackenspire::Vantorel
