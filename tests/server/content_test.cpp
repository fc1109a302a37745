/*
 * Covers what the server hands out besides player data: entity texts, daily modifiers, open pages,
 * its clock and the scriptable-object overrides. Time is either set on the fixture's server or
 * shifted on a second one, and the replies show it through the Date header and the day's
 * modifiers. Content is given when a server starts, so the override test stops the server,
 * prepares a folder and starts it again.
 */
#include <chrono>
#include <fstream>

#include "server/clock.h"

#include "server_fixture.h"

namespace vantorel::test {
namespace {

using ContentTest = ServerTest;

TEST_F(ContentTest, EntitiesServeTheTextsAndANonEmptyVersionList) {
    const auto entities = Get("entities").body;
    std::map<std::string, int64_t> ids;
    // Entity ids are looked up by name rather than written down. The assertion comes before any
    // ids[...] below, since operator[] would quietly add a missing name with id 0.
    for (const auto& e : entities) ids[e["name"]] = e["id"];
    ASSERT_TRUE(ids.count("localization") && ids.count("Versions"));
    const auto versions = Get("entities/" + std::to_string(ids["Versions"]) + "/responses").body;
    ASSERT_FALSE(versions.empty());
    EXPECT_TRUE(versions[0]["android"].is_string());
    const auto texts = Get("entities/" + std::to_string(ids["localization"]) + "/responses").body;
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(texts[0]["name"].is_string() && texts[0]["english"].is_string());
}

TEST_F(ContentTest, DailyModifiersStayAllDayAndChangeWithTheDay) {
    server_.SetNow(At(2025, 3, 5, 0, 0));
    const auto morning = Get("challenge/daily/modifiers").body;
    // The last minute of the day must give the same modifiers as its first, and one minute later
    // they must differ.
    server_.SetNow(At(2025, 3, 5, 23, 59));
    EXPECT_EQ(Get("challenge/daily/modifiers").body, morning);
    EXPECT_TRUE(morning["bonus"].is_string() && morning["penalty"].is_string());
    server_.SetNow(At(2025, 3, 6, 0, 0));
    EXPECT_NE(Get("challenge/daily/modifiers").body, morning);
}

TEST_F(ContentTest, PagesOutsideTheApiNeedNoTokenAndCarryTheServersDate) {
    httplib::Client anonymous("127.0.0.1", server_.Port());
    const auto page = anonymous.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    // The header follows the server's set clock, not the machine's.
    EXPECT_EQ(page->get_header_value("Date"), "Wed, 05 Mar 2025 12:00:00 GMT");
    const auto country = Json::parse(anonymous.Get("/geo/country")->body);
    EXPECT_EQ(country["ip"], "127.0.0.1");
    EXPECT_TRUE(country["country"].is_string());
    EXPECT_TRUE(Json::parse(anonymous.Get("/geo/address")->body)["cc"].is_string());
}

// The playtest tool runs the server it started ahead of the system clock: a
// shift given before the start holds from the first reply on, and more can
// be added while it runs.
TEST_F(ContentTest, AShiftedClockRunsAheadOfTheSystemClockFromTheFirstReply) {
    server_.Stop();
    Server later;
    later.ShiftClock(std::chrono::hours(24 * 3));
    // Port 0 lets the system pick a free port, which Port() then reports. The data folder is
    // separate from the fixture's.
    later.Start(dataDir_ / "later", 0, "token");
    httplib::Client anonymous("127.0.0.1", later.Port());
    // The first 16 characters of an HTTP date are its day, as in "Wed, 05 Mar 2025"; the time of
    // day is left out of the comparison.
    const auto day = [&] { return anonymous.Get("/")->get_header_value("Date").substr(0, 16); };
    const auto daysAhead = [](int days) {
        const auto now = std::chrono::system_clock::now() + std::chrono::hours(24 * days);
        return HttpDate(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count()).substr(0, 16);
    };
    EXPECT_EQ(day(), daysAhead(3));
    // Shifts add up: three days and one more make four.
    later.ShiftClock(std::chrono::hours(24));
    EXPECT_EQ(day(), daysAhead(4));
    later.Stop();
}

TEST_F(ContentTest, OverridesAreFoundByNameAndEmptyWhenThereAreNone) {
    // No match is an empty list with the usual data member, not an error.
    EXPECT_EQ(Read(client_->Get("/api/scriptable-objects/?filter%5Bname%5D=SOSystemData")).body,
              (Json{{"data", Json::array()}}));

    server_.Stop();
    const auto content = dataDir_ / "content";
    // The default content is copied into the test's own folder, so the override is added without
    // changing the original and the rest is still served.
    std::filesystem::copy(DefaultContentDir(), content, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(content / "scriptable-objects");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the server starts.
    std::ofstream(content / "scriptable-objects" / "levels.json")
        << R"({"id": 7, "name": "Levels", "data": {"Rows": [1]}})";
    StartServer(content);
    const auto found = Get("scriptable-objects/?filter[name]=Levels").body["data"];
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["data"], (Json{{"Rows", {1}}}));
    // The id and the name come from inside the JSON: it is found as 7 and "Levels", though the
    // file is called levels.json.
    EXPECT_EQ(Get("scriptable-objects/7").body["name"], "Levels");
    EXPECT_EQ(Get("scriptable-objects/8").status, 404);
}

}  // namespace
}  // namespace vantorel::test
