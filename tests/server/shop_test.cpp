/*
 * Drives the shop routes over HTTP as a player would and checks status codes, rewards and purchase
 * counts. Most tests create a player, buy by product id, then read the list again to see what the
 * server recorded. Time moves only through SetNow, starting from the fixture's Wednesday noon, so
 * waits, daily resets and weekly resets are tested at exact moments. Refusals are told apart by
 * status: 400 for a malformed or mismatched request, 402 for a missing payment, 409 for a purchase
 * that is not open now.
 */
#include <map>

#include "server_fixture.h"

namespace vantorel::test {
namespace {

using ShopTest = ServerTest;

// The payload is JSON written out as a string inside the outer JSON, hence the dump. The product
// named in it can differ from the productId of the request, which lets a test send a mismatched
// receipt.
Json Receipt(const std::string& customId, const std::string& transaction) {
    return {{"store", "TestStore"},
            {"transactionId", transaction},
            {"payload", Json{{"productId", customId}, {"note", "test purchase"}}.dump()}};
}

// Paths as Shop() appends them to the player's address; one entry carries a query, so the rankings
// are read both with and without a week.
const std::vector<std::string> kLists = {"virtual/crates",
                                         "virtual/daily",
                                         "virtual/gold",
                                         "virtual/supplies",
                                         "virtual/rankings",
                                         "virtual/rankings?week=1",
                                         "virtual/discount-lab-bonus",
                                         "real/chapter-packs",
                                         "real/discount-lab/daily",
                                         "real/discount-lab/weekly",
                                         "real/discount-lab/monthly",
                                         "real/gems",
                                         "real/gems-bank",
                                         "real/monthly-cards",
                                         "real/starter-pack",
                                         "real/weapon-offer"};

TEST_F(ShopTest, AllSixteenListsAreFilledAndKeepTheirOrderAfterPurchases) {
    const int64_t id = NewPlayer("shopper");
    std::map<std::string, Json> before;
    for (const auto& list : kLists) {
        SCOPED_TRACE(list);
        const auto res = Get(Shop(id, list));
        ASSERT_EQ(res.status, 200);
        ASSERT_FALSE(res.body.empty());
        before[list] = res.body;
    }
    // The bonus track answers with an object holding its days and rewards, so it is not indexed
    // like a list.
    EXPECT_TRUE(before["virtual/discount-lab-bonus"].is_object());
    ASSERT_EQ(
        Post(Shop(id, "real/chapter-packs"), {{"productId", 2101}, {"receipt", Receipt("chapters_packs_1", "t1")}})
            .status,
        200);
    const auto after = Get(Shop(id, "real/chapter-packs")).body;
    ASSERT_EQ(after.size(), before["real/chapter-packs"].size());
    // Only ids are compared, since the purchase changes other fields of the bought entry. An entry
    // that moved after being bought would fail here.
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i]["id"], before["real/chapter-packs"][i]["id"]);
    EXPECT_EQ(after[0]["timesPurchased"], 1);
    EXPECT_TRUE(after[0]["lastPurchase"].is_string());
}

TEST_F(ShopTest, CrateWaitIsEnforcedAndEveryTenthGivesTheAdvertisedRarity) {
    const int64_t id = NewPlayer("crates");
    const auto buy = [&](const char* currency) {
        return Post(Shop(id, "virtual/crates"), {{"productId", 1001}, {"currency", currency}});
    };
    ASSERT_EQ(buy("Time").status, 200);
    EXPECT_EQ(buy("Time").status, 409);
    // The first crate was taken at 12:00, so 16:00 is the exact end of the wait, and that instant
    // already counts as open.
    server_.SetNow(At(2025, 3, 5, 16, 0));  // the four-hour wait is over
    ASSERT_EQ(buy("Time").status, 200);
    EXPECT_EQ(buy("Mystery").status, 400);
    // Two crates were bought with Time, and these seven with Keys make nine, so the next is the
    // tenth. The refused attempts above must not count, or the tenth would fall earlier.
    for (int n = 3; n <= 9; ++n) ASSERT_EQ(buy("Keys").status, 200);
    const auto tenth = buy("Keys");
    ASSERT_EQ(tenth.status, 200);
    const Json gear = tenth.body["dataStamp"];
    EXPECT_EQ(gear["rarity"], "Rare");
    EXPECT_TRUE(gear["type"] == "Weapon" || gear["type"] == "Equipment");
    const auto crate = Get(Shop(id, "virtual/crates")).body[0];
    EXPECT_EQ(crate["timesPurchased"], 10);
    // Each cost keeps its own count beside the total: 2 with Time and 8 with Keys make 10.
    EXPECT_EQ(crate["costs"][0]["timesPurchased"], 2);
    EXPECT_EQ(crate["costs"][1]["timesPurchased"], 8);
}

TEST_F(ShopTest, TenSupplyDrawsCountEachAndTheFiftiethIsSpecial) {
    const int64_t id = NewPlayer("supplies");
    const auto single = Post(Shop(id, "virtual/supplies"), {{"productId", 1101}, {"costIndex", 0}});
    ASSERT_EQ(single.status, 200);
    EXPECT_EQ(single.body.size(), 1u);
    Json last;
    // The single draw and four batches make 41, so the fifth batch holds draws 42 to 51, and index
    // 8 is draw 50. The total moves by ten per batch, not by one per request.
    for (int i = 0; i < 5; ++i) {
        last = Post(Shop(id, "virtual/supplies"), {{"productId", 1101}, {"costIndex", 1}}).body;
        ASSERT_EQ(last.size(), 10u);
    }
    EXPECT_EQ(last[8]["dataStamp"]["rarity"], "Epic");  // draw 50 is the ninth of this batch
    EXPECT_EQ(last[8]["dataStamp"]["special"], true);
    EXPECT_EQ(Get(Shop(id, "virtual/supplies")).body[0]["timesPurchased"], 51);
    // The two costs used above have indexes 0 and 1; an index past them is a bad request, not a
    // refused purchase.
    EXPECT_EQ(Post(Shop(id, "virtual/supplies"), {{"productId", 1101}, {"costIndex", 2}}).status, 400);
}

TEST_F(ShopTest, SeededDrawsRollTheSameGearAgain) {
    const auto tenDraws = [&](const std::string& player) {
        // Seeding again before each player restarts the sequence. Each call also makes a fresh
        // player, so both start with no earlier draws and a difference can only come from the
        // rolls.
        server_.SeedDraws(7);
        const auto res = Post(Shop(NewPlayer(player), "virtual/supplies"), {{"productId", 1101}, {"costIndex", 1}});
        EXPECT_EQ(res.status, 200);
        Json gear = Json::array();
        // Only the gear is kept for the comparison; other fields of a draw are left out.
        for (const Json& draw : res.body) gear.push_back(draw["dataStamp"]);
        return gear;
    };
    const Json first = tenDraws("first");
    EXPECT_EQ(first.size(), 10u);
    EXPECT_EQ(tenDraws("second"), first);
}

TEST_F(ShopTest, DailyDealsAreTakenOnceOrThriceAndResetAtMidnight) {
    const int64_t id = NewPlayer("daily");
    const auto deals = Get(Shop(id, "virtual/daily")).body;
    ASSERT_EQ(deals.size(), 4u);
    EXPECT_EQ(Get(Shop(id, "virtual/daily")).body, deals);  // the same all day
    // The ids are read from the answer, and the two deals follow different rules: the first can be
    // taken three times a day with a wait between, the second once.
    const int64_t timed = deals[0]["id"];
    const int64_t currency = deals[1]["id"];
    const auto take = [&](int64_t deal) { return Post(Shop(id, "virtual/daily"), {{"productId", deal}}).status; };
    EXPECT_EQ(take(currency), 200);
    EXPECT_EQ(take(currency), 409);
    EXPECT_EQ(take(timed), 200);
    EXPECT_EQ(take(timed), 409);  // two hours between takes
    server_.SetNow(At(2025, 3, 5, 14, 0));
    EXPECT_EQ(take(timed), 200);
    server_.SetNow(At(2025, 3, 5, 16, 0));
    EXPECT_EQ(take(timed), 200);
    server_.SetNow(At(2025, 3, 5, 18, 0));
    // The last take was at 16:00, so the two-hour wait has passed by 18:00 and the refusal can
    // only come from the daily limit of three.
    EXPECT_EQ(take(timed), 409);  // three a day
    EXPECT_EQ(Get(Shop(id, "virtual/daily")).body[0]["timesPurchased"], 3);

    // The first instant of the next UTC day already counts as the new day: the count is back to 0
    // and the last purchase is null.
    server_.SetNow(At(2025, 3, 6, 0, 0));
    const auto tomorrow = Get(Shop(id, "virtual/daily")).body;
    EXPECT_EQ(tomorrow[0]["timesPurchased"], 0);
    EXPECT_TRUE(tomorrow[0]["lastPurchase"].is_null());
    EXPECT_EQ(take(timed), 200);
}

TEST_F(ShopTest, AdGoldIsFreeTwiceADayThenAtItsPrice) {
    const int64_t id = NewPlayer("gold");
    // Reads the list anew on every call, so each check sees the price the server would ask at that
    // moment.
    const auto price = [&] { return Get(Shop(id, "virtual/gold")).body[0]["cost"]["amount"]; };
    EXPECT_EQ(price(), 0);
    ASSERT_EQ(Post(Shop(id, "virtual/gold"), {{"productId", 1301}}).status, 200);
    EXPECT_EQ(price(), 0);
    const auto reward = Post(Shop(id, "virtual/gold"), {{"productId", 1301}});
    EXPECT_EQ(reward.body["dataStamp"]["type"], "Gold");
    EXPECT_EQ(reward.body["amount"], 1000);
    // The price changes only after the second free take, so it applies to the third purchase of
    // the day.
    EXPECT_EQ(price(), 20);
    server_.SetNow(At(2025, 3, 6, 0, 1));
    EXPECT_EQ(price(), 0);
}

TEST_F(ShopTest, ReceiptsAreCheckedAndARepeatedTransactionCountsOnce) {
    const int64_t id = NewPlayer("payer");
    const std::string gems = Shop(id, "real/gems");
    // Three refusals: no payment for a priced offer, a receipt for another product, and a receipt
    // without its transaction. None may be counted, which the count of 1 further down confirms.
    EXPECT_EQ(Post(gems, {{"productId", 2201}, {"receipt", {{"required", false}}}}).status, 402);
    EXPECT_EQ(Post(gems, {{"productId", 2201}, {"receipt", Receipt("stars_slot_2", "t-wrong")}}).status, 400);
    EXPECT_EQ(Post(gems, {{"productId", 2201}, {"receipt", {{"store", "TestStore"}}}}).status, 400);
    const auto first = Post(gems, {{"productId", 2201}, {"receipt", Receipt("stars_slot_1", "t-1")}});
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body["dataStamp"]["type"], "Gems");
    EXPECT_EQ(first.body["amount"], 80);
    const auto again = Post(gems, {{"productId", 2201}, {"receipt", Receipt("stars_slot_1", "t-1")}});
    EXPECT_EQ(again.status, 200);
    // The repeat succeeds with the first answer, so a client that lost it can ask again, while the
    // count stays at 1.
    EXPECT_EQ(again.body, first.body);
    EXPECT_EQ(Get(gems).body[0]["timesPurchased"], 1);
    ASSERT_EQ(Post(gems, {{"productId", 2201}, {"receipt", Receipt("stars_slot_1", "t-2")}}).status, 200);
    EXPECT_EQ(Get(gems).body[0]["timesPurchased"], 2);  // gem packs repeat

    const int64_t other = NewPlayer("thief");
    // A transaction belongs to the player who first spent it; for another player it is a conflict,
    // not a repeat.
    EXPECT_EQ(Post(Shop(other, "real/gems"), {{"productId", 2201}, {"receipt", Receipt("stars_slot_1", "t-1")}}).status,
              409);
}

// A purchase request that names itself is carried out once: asked again (its
// answer was lost to a kill or a time-out), it gets its first answer and the
// counts do not move.
TEST_F(ShopTest, ARepeatedRequestGetsItsFirstAnswerAndIsGrantedOnce) {
    const int64_t id = NewPlayer("again");
    // The second daily deal can be taken once a day, so a repeat that was carried out again would
    // be refused with 409 rather than answered with 200.
    const int64_t deal = Get(Shop(id, "virtual/daily")).body[1]["id"];
    struct Case {
        std::string list;
        Json body;
    };
    const std::vector<Case> cases = {
        {"virtual/daily", {{"productId", deal}}},
        {"virtual/crates", {{"productId", 1001}, {"currency", "Keys"}}},
        {"virtual/supplies", {{"productId", 1101}, {"costIndex", 1}}},
        {"virtual/gold", {{"productId", 1301}}},
        {"real/monthly-cards", {{"productId", 2401}, {"receipt", Receipt("monthly-cards_1", "card-1")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        Json body = c.body;
        // The name includes the list, because one name used for two lists is refused, as checked
        // below.
        body["requestId"] = "r-" + c.list;
        const auto countsBefore = Get(Shop(id, c.list)).body;
        const auto first = Post(Shop(id, c.list), body);
        ASSERT_EQ(first.status, 200);
        const auto countsAfter = Get(Shop(id, c.list)).body;
        const auto again = Post(Shop(id, c.list), body);
        EXPECT_EQ(again.status, 200);
        EXPECT_EQ(again.body, first.body);
        EXPECT_EQ(Get(Shop(id, c.list)).body, countsAfter);
        // Shows that the first request did move the counts; without it, the equality above would
        // also hold for a purchase that changed nothing.
        EXPECT_NE(countsAfter, countsBefore);
    }
    // The same name for another list is no repeat, and names are checked.
    EXPECT_EQ(Post(Shop(id, "virtual/gold"), {{"productId", 1301}, {"requestId", "r-virtual/daily"}}).status, 409);
    EXPECT_EQ(Post(Shop(id, "virtual/gold"), {{"productId", 1301}, {"requestId", 7}}).status, 400);
    // 65 characters is too long for a name, and the number 7 above is refused because a name must
    // be a string.
    EXPECT_EQ(Post(Shop(id, "virtual/gold"), {{"productId", 1301}, {"requestId", std::string(65, 'x')}}).status, 400);
    // Another player's request of that name is their own.
    const int64_t other = NewPlayer("other");
    EXPECT_EQ(Post(Shop(other, "virtual/gold"), {{"productId", 1301}, {"requestId", "r-virtual/gold"}}).status, 200);
    // A refused request is not remembered: nothing was carried out.
    const Json twice{{"productId", deal}, {"requestId", "r-refused"}};
    // The loop already took this deal today, so the request is refused. After midnight the deal is
    // open again and the same name goes through, which it could not if the refusal had been stored
    // as its answer.
    EXPECT_EQ(Post(Shop(id, "virtual/daily"), twice).status, 409);
    server_.SetNow(At(2025, 3, 6, 0, 0));
    EXPECT_EQ(Post(Shop(id, "virtual/daily"), twice).status, 200);
}

// A deleted account's spent receipts stay spent: the same transaction for an
// account made again is refused.
TEST_F(ShopTest, AReceiptStaysSpentAfterItsAccountIsDeleted) {
    const int64_t id = NewPlayer("leaver");
    const Json buy{{"productId", 2201}, {"receipt", Receipt("stars_slot_1", "t-gone")}};
    ASSERT_EQ(Post(Shop(id, "real/gems"), buy).status, 200);
    ASSERT_EQ(Delete("players/" + std::to_string(id)).status, 200);
    const int64_t again = NewPlayer("leaver");
    // The same public id gets a new player id, so the refusal below cannot come from matching the
    // old id.
    EXPECT_NE(again, id);
    EXPECT_EQ(Post(Shop(again, "real/gems"), buy).status, 409);
    // The refused purchase leaves no trace in the new account's count.
    EXPECT_EQ(Get(Shop(again, "real/gems")).body[0]["timesPurchased"], 0);
}

TEST_F(ShopTest, OnceOnlyOffersRefuseASecondPurchase) {
    const int64_t id = NewPlayer("once");
    for (const auto& [list, offer, custom] : {std::tuple{"real/starter-pack", 2501, "starter_pack_1"},
                                              std::tuple{"real/weapon-offer", 2601, "weapon_offer_1"},
                                              std::tuple{"real/chapter-packs", 2102, "chapters_packs_2"}}) {
        SCOPED_TRACE(list);
        const std::string path = Shop(id, list);
        // The two attempts use different transactions, ending in a and b. With the same one, the
        // second would be taken for a repeat and answered with 200, so the limit of the offer
        // itself would go untested.
        const auto bought = Post(path, {{"productId", offer}, {"receipt", Receipt(custom, std::string(list) + "a")}});
        ASSERT_EQ(bought.status, 200);
        ASSERT_TRUE(bought.body.is_array());
        for (const auto& reward : bought.body) EXPECT_NE(reward["dataStamp"]["type"], "RandomRare");
        EXPECT_EQ(Post(path, {{"productId", offer}, {"receipt", Receipt(custom, std::string(list) + "b")}}).status,
                  409);
    }
    EXPECT_EQ(Get(Shop(id, "real/weapon-offer")).body[0]["canClaim"], false);
}

TEST_F(ShopTest, MonthlyCardRunsThirtyDaysWithOneClaimADayFromTheNextDay) {
    const int64_t id = NewPlayer("card");
    const std::string cards = Shop(id, "real/monthly-cards");
    const auto buy = Post(cards, {{"productId", 2401}, {"receipt", Receipt("monthly-cards_1", "m1")}});
    ASSERT_EQ(buy.status, 200);
    EXPECT_EQ(buy.body["amount"], 300);
    auto card = Get(cards).body[0];
    EXPECT_EQ(card["cost"]["amount"], 0);
    // Thirty days from 5 March 12:00: 26 days reach 31 March and 4 more reach 4 April, at the same
    // hour.
    EXPECT_EQ(card["availableAt"], "2025-04-04T12:00:00Z");
    const Json free{{"productId", 2401}, {"receipt", {{"required", false}}}};
    EXPECT_EQ(Post(cards, free).status, 409);  // not on the day of purchase
    // Only twelve hours after the purchase, yet the claim is open: claims go by calendar day, not
    // by 24 hours since the last one.
    server_.SetNow(At(2025, 3, 6, 0, 0));
    const auto claim = Post(cards, free);
    ASSERT_EQ(claim.status, 200);
    EXPECT_EQ(claim.body["amount"], 60);
    EXPECT_EQ(Post(cards, free).status, 409);
    // This is the exact moment given in availableAt, and the card no longer runs then. The price
    // is back, so the free request now fails with 402 for missing payment instead of 409.
    server_.SetNow(At(2025, 4, 4, 12, 0));  // the card has run out
    card = Get(cards).body[0];
    EXPECT_EQ(card["cost"]["amount"], 499);
    EXPECT_EQ(Post(cards, free).status, 402);
}

TEST_F(ShopTest, DiscountLabsOpenOncePerPeriodAndTheBonusTrackCountsDays) {
    const int64_t id = NewPlayer("lab");
    const Json free{{"receipt", {{"required", false}}}};
    const auto take = [&](const std::string& list, int64_t offer) {
        Json body = free;
        body["productId"] = offer;
        return Post(Shop(id, "real/discount-lab/" + list), body).status;
    };
    EXPECT_EQ(take("daily", 2001), 200);
    EXPECT_EQ(take("daily", 2001), 409);
    EXPECT_EQ(take("weekly", 2011), 200);
    const std::string bonus = Shop(id, "virtual/discount-lab-bonus");
    // Two labs were opened today but the track shows 1, because it counts days with an opening and
    // not the openings.
    EXPECT_EQ(Get(bonus).body["days"], 1);
    // One day has been counted, so the step that needs three is refused; the step for one day can
    // be claimed, and only once.
    EXPECT_EQ(Post(bonus, {{"productId", 1501}, {"requiredDays", 3}}).status, 409);
    const auto step = Post(bonus, {{"productId", 1501}, {"requiredDays", 1}});
    ASSERT_EQ(step.status, 200);
    EXPECT_EQ(step.body[0]["dataStamp"]["type"], "Gems");
    EXPECT_EQ(Post(bonus, {{"productId", 1501}, {"requiredDays", 1}}).status, 409);
    EXPECT_EQ(Get(bonus).body["rewards"][0]["claimed"], true);

    server_.SetNow(At(2025, 3, 6));  // Thursday: a new day, the same week
    EXPECT_EQ(take("daily", 2001), 200);
    EXPECT_EQ(take("weekly", 2011), 409);
    EXPECT_EQ(Get(bonus).body["days"], 2);
    // Five days after the first weekly opening the lab is open again, so the limit follows the
    // calendar week starting on Monday, not seven days from the last opening.
    server_.SetNow(At(2025, 3, 10));  // Monday
    EXPECT_EQ(take("weekly", 2011), 200);
}

TEST_F(ShopTest, DealsListEveryRealMoneyOffer) {
    // The escaped brackets spell filter[type], which keeps the deals whose type starts with REAL_.
    // The limit of 100 is above the 26 expected, so the count covers the whole list and not one
    // page.
    const auto deals = Read(client_->Get("/api/shops/deals?limit=100&filter%5Btype%5D=REAL_"));
    ASSERT_EQ(deals.status, 200);
    EXPECT_EQ(deals.body["data"].size(), 26u);
    for (const auto& deal : deals.body["data"]) {
        // rfind from position 0 can only match at the start, so a result of 0 means the type
        // begins with REAL_.
        EXPECT_EQ(deal["type"].get<std::string>().rfind("REAL_", 0), 0u);
        EXPECT_TRUE(deal["customId"].is_string());
    }
    EXPECT_EQ(Get("shops/deals?limit=5").body["data"].size(), 5u);
}

}  // namespace
}  // namespace vantorel::test
