/*
 * Checks the weekly kill ranking and the prizes claimed from it. Kills reach the ranking through
 * ordinary saves, and the clock is moved between saves to place them in different weeks. Claims go
 * through a shop whose offers are the ranking's tiers, open once the week they reward is over.
 */
#include "server_fixture.h"

namespace vantorel::test {
namespace {

using RankingTest = ServerTest;

TEST_F(RankingTest, KillsAreTheWeeksGrowthOfTheSavesAndTestersAreLeftOut) {
    const int64_t ann = NewPlayer("ann", "Ann");
    const int64_t bo = NewPlayer("bo", "Bo");
    const int64_t tester = NewPlayer("qa", "Tester");
    server_.SetTester(static_cast<int>(tester), true);
    server_.SetNow(At(2025, 3, 2));  // Sunday, the week before
    // A total saved in the earlier week is the base for the next one: Ann scores 1040 - 1000 = 40.
    // Bo has no earlier save, so his full 90 count and put him ahead.
    SaveKills(ann, 1000);
    server_.SetNow(At(2025, 3, 4));
    SaveKills(ann, 1040);
    SaveKills(bo, 90);
    SaveKills(tester, 5000);

    const auto top = Get("rankings?topResults=10").body;
    ASSERT_EQ(top["top"].size(), 2u);
    EXPECT_EQ(top["top"][0], (Json{{"place", 1}, {"character", "Bob"}, {"alias", "Bo"}, {"kills", 90}}));
    EXPECT_EQ(top["top"][1]["kills"], 40);
    EXPECT_EQ(top["max"], 2);
    EXPECT_EQ(Get("players/" + std::to_string(ann) + "/rankings").body["place"], 2);
    // Place 0 stands for a player who is not ranked, here the tester despite 5000 kills.
    EXPECT_EQ(Get("players/" + std::to_string(tester) + "/rankings").body["place"], 0);
    // week=1 looks one week back, where Ann's growth was the whole 1000.
    EXPECT_EQ(Get("players/" + std::to_string(ann) + "/rankings?week=1").body["kills"], 1000);
    EXPECT_EQ(Get("rankings?topResults=1").body["top"].size(), 1u);
}

TEST_F(RankingTest, OnlyLastWeeksEarnedTierCanBeClaimedAndOnlyOnce) {
    const int64_t id = NewPlayer("champ");
    server_.SetNow(At(2025, 3, 5));
    // The only player with kills takes first place, which earns the first tier, product 1401.
    SaveKills(id, 10);
    const std::string thisWeek = Shop(id, "virtual/rankings");
    for (const auto& tier : Get(thisWeek).body) EXPECT_FALSE(tier["canClaim"]);
    EXPECT_EQ(Post(thisWeek, {{"productId", 1401}}).status, 409);  // the week has not ended

    server_.SetNow(At(2025, 3, 11));  // the next Tuesday
    const auto tiers = Get(thisWeek + "?week=1").body;
    ASSERT_EQ(tiers.size(), 5u);
    EXPECT_EQ(tiers[0]["cost"], (Json{{"type", "RankingPlace"}, {"amount", 1}, {"baseAmount", 0}}));
    EXPECT_TRUE(tiers[0]["canClaim"]);
    EXPECT_FALSE(tiers[1]["canClaim"]);
    // The claim itself names no week; it is judged by the week that has just ended.
    EXPECT_EQ(Post(thisWeek, {{"productId", 1402}}).status, 409);  // not the tier earned
    const auto claim = Post(thisWeek, {{"productId", 1401}});
    ASSERT_EQ(claim.status, 200);
    EXPECT_EQ(claim.body.size(), 2u);
    EXPECT_EQ(claim.body[1]["dataStamp"]["rarity"], "Epic");
    // The repeat is refused, and the list agrees by no longer offering the tier.
    EXPECT_EQ(Post(thisWeek, {{"productId", 1401}}).status, 409);
    EXPECT_FALSE(Get(thisWeek + "?week=1").body[0]["canClaim"]);
}

}  // namespace
}  // namespace vantorel::test
