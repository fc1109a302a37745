/*
 * Checks the player accounts over HTTP: creating, finding, patching, deleting, marking testers,
 * resetting purchases and storing analytics. Requests go through the fixture's helpers, which
 * yield a status and a parsed body, while operator actions are called on the server object
 * directly. Tests count on a new store whose first player gets id 1 and on a clock standing at
 * noon UTC on 5 March 2025.
 */
#include "server_fixture.h"

namespace vantorel::test {
namespace {

using AccountsTest = ServerTest;

TEST_F(AccountsTest, CreatedPlayerIsFoundByExactPublicIdOnly) {
    const int64_t id = NewPlayer("device-abc");
    EXPECT_EQ(id, 1);
    // The brackets are percent-encoded here and plain in the calls below; the server has to read
    // both as the same filter.
    const auto found = Read(client_->Get("/api/players?filter%5BpublicId%5D=device-abc"));
    ASSERT_EQ(found.status, 200);
    ASSERT_EQ(found.body["data"].size(), 1u);
    EXPECT_EQ(found.body["data"][0]["id"], id);
    // A search result leaves out the save, which is served when the player is read by id.
    EXPECT_FALSE(found.body["data"][0].contains("data"));
    EXPECT_TRUE(Get("players?filter[publicId]=DEVICE-ABC").body["data"].empty());
    EXPECT_TRUE(Get("players?filter[publicId]=nobody").body["data"].empty());
}

TEST_F(AccountsTest, DuplicatePublicIdIsRefusedWithAMessage) {
    NewPlayer("twin");
    const auto again = Post("players", {{"publicId", "twin"}, {"alias", "b"}});
    EXPECT_EQ(again.status, 409);
    EXPECT_TRUE(again.body["message"].is_string());
    // The field error is filed under public_id, although the request spells the member publicId.
    EXPECT_TRUE(again.body["errors"]["public_id"].is_array());
}

TEST_F(AccountsTest, PatchMergesMembersAndReplacesTheSaveWhole) {
    const int64_t id = NewPlayer("p");
    const std::string path = "players/" + std::to_string(id);
    ASSERT_EQ(Patch(path, {{"data", {{"A", 1}, {"B", {{"c", 2}}}}}, {"lastUsedDevice", "Linux"}}).status, 200);
    ASSERT_EQ(Patch(path, {{"alias", "Renamed"}}).status, 200);
    // The new save names only B. A is gone afterwards and B is 3 rather than a blend with {"c":
    // 2}, while the device from the first patch stays, since this one does not mention it.
    ASSERT_EQ(Patch(path, {{"data", {{"B", 3}}}, {"countryCode", "ZZ"}}).status, 200);
    const auto player = Get(path).body;
    EXPECT_EQ(player["alias"], "Renamed");
    EXPECT_EQ(player["data"], (Json{{"B", 3}}));
    EXPECT_EQ(player["lastUsedDevice"], "Linux");
    EXPECT_EQ(player["countryCode"], "ZZ");
}

TEST_F(AccountsTest, TesterFlagAndServerMembersAreNeverTakenFromAClient) {
    const int64_t id = NewPlayer("sneaky");
    const std::string path = "players/" + std::to_string(id);
    // Members a client may not set are passed over without an error: the answer is 200 and the
    // checks below find them unchanged.
    ASSERT_EQ(Patch(path, {{"isQa", true}, {"id", 99}, {"createdAt", "2000-01-01T00:00:00Z"}}).status, 200);
    const auto player = Get(path).body;
    EXPECT_EQ(player["isQa"], false);
    EXPECT_EQ(player["id"], id);
    // The creation time comes from the fixture's clock, not from the patch.
    EXPECT_EQ(player["createdAt"], "2025-03-05T12:00:00Z");
    EXPECT_TRUE(server_.SetTester(static_cast<int>(id), true));
    EXPECT_EQ(Get(path).body["isQa"], true);
    EXPECT_FALSE(server_.SetTester(static_cast<int>(id) + 50, true)) << "no such player";
}

TEST_F(AccountsTest, SqlInANameIsPlainText) {
    const std::string hostile = "x' OR '1'='1'; DROP TABLE players; --";
    const int64_t id = NewPlayer(hostile, "Robert'); DROP TABLE players;--");
    NewPlayer("other");
    // Encoding keeps the quotes, spaces and semicolons inside the one query parameter. Were the
    // name pasted into the SQL, its OR '1'='1' would match both players instead of one.
    const auto found = Get("players?filter[publicId]=" + httplib::detail::encode_query_param(hostile));
    ASSERT_EQ(found.body["data"].size(), 1u);
    EXPECT_EQ(found.body["data"][0]["id"], id);
    EXPECT_EQ(found.body["data"][0]["alias"], "Robert'); DROP TABLE players;--");
    // The second player can still be read, so the table was not dropped.
    EXPECT_EQ(Get("players/2").status, 200);
}

TEST_F(AccountsTest, DeletedIdsAreNeverReused) {
    const int64_t first = NewPlayer("a");
    ASSERT_EQ(Delete("players/" + std::to_string(first)).status, 200);
    EXPECT_EQ(Get("players/" + std::to_string(first)).status, 404);
    // The public id is free again after the deletion, but the number is not. A plain SQLite rowid
    // would be handed out again here, because the deleted row held the highest one.
    EXPECT_EQ(NewPlayer("a"), first + 1);
}

TEST_F(AccountsTest, OnlyATestersPurchasesAreResetAndTheSaveStays) {
    const int64_t id = NewPlayer("r");
    const std::string path = "players/" + std::to_string(id);
    SaveKills(id, 5);
    ASSERT_EQ(
        Post(Shop(id, "real/discount-lab/daily"), {{"productId", 2001}, {"receipt", {{"required", false}}}}).status,
        200);
    ASSERT_EQ(Post(Shop(id, "virtual/gold"), {{"productId", 1302}}).status, 200);
    // Taken after both purchases, so that the comparison below shows the effect of the reset
    // alone.
    const Json saved = Get(path).body["data"];

    EXPECT_EQ(Get(path + "/reset").status, 403) << "a player nobody marked";
    // The refused reset must not have touched the purchase; the count is still 1.
    EXPECT_EQ(Get(Shop(id, "virtual/gold")).body[1]["timesPurchased"], 1);
    EXPECT_EQ(Get("players/99/reset").status, 404);

    ASSERT_TRUE(server_.SetTester(static_cast<int>(id), true));
    ASSERT_EQ(Get(path + "/reset").status, 200);
    EXPECT_EQ(Get(Shop(id, "virtual/gold")).body[1]["timesPurchased"], 0);
    EXPECT_EQ(Get(Shop(id, "real/discount-lab/daily")).body[0]["timesPurchased"], 0);
    EXPECT_EQ(Get(path).body["data"], saved) << "the save is the player's, not the purchases'";

    // With the mark taken off, the HTTP route would refuse again; the direct call on the server
    // does not ask for it.
    ASSERT_TRUE(server_.SetTester(static_cast<int>(id), false));
    ASSERT_EQ(Post(Shop(id, "virtual/gold"), {{"productId", 1302}}).status, 200);
    EXPECT_TRUE(server_.ResetPurchases(static_cast<int>(id))) << "the operator may reset anyone";
    EXPECT_EQ(Get(Shop(id, "virtual/gold")).body[1]["timesPurchased"], 0);
    EXPECT_FALSE(server_.ResetPurchases(99));
}

TEST_F(AccountsTest, AnalyticsBatchIsStored) {
    // A null payload is accepted and counts as stored. An empty batch is fine too, but a single
    // event outside an array is a 400.
    const Json batch = Json::array({{{"name", "Start"}, {"sessionId", "s"}, {"payload", {{"time", 1}}}},
                                    {{"name", "Pause"}, {"sessionId", "s"}, {"payload", nullptr}}});
    const auto res = Post("analytics", batch);
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.body["stored"], 2);
    EXPECT_EQ(Post("analytics", Json::array()).status, 200);
    EXPECT_EQ(Post("analytics", {{"name", "not an array"}}).status, 400);
}

}  // namespace
}  // namespace vantorel::test
