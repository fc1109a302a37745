/*
 * Runs the login's downloads against a back-end on loopback and checks what they change in the
 * loaded assets. A test usually writes its designed content first, then starts the server, awaits
 * a download step and reads the assets again. Localized texts, data overrides and the daily
 * modifiers are covered, along with the entity directory and analytics uploads. Failures matter as
 * much as successes: a step that fails answers false, and the tests check that tables and
 * modifiers keep their earlier values. Assets are shared within a test, so listeners and overrides
 * set through one load are seen by the next.
 */
#include <optional>

#include "engine/core/json_io.h"
#include "engine/scene/templates.h"
#include "game/backend/back_end_fixture.h"
#include "game/backend/content/so_daily_challenge_modifiers.h"
#include "game/backend/content/so_vantorel_analytics.h"
#include "game/backend/content/so_vantorel_entities.h"
#include "game/backend/content/so_vantorel_scriptables.h"
#include "game/backend/so_vantorel_download_manager.h"
#include "game/data/so_system_data.h"
#include "game/data/so_text.h"
#include "game/data/vantorel_scriptable_object.h"

namespace Brackenspire::Vantorel {
namespace {

using Data::SOText;

/// The login's downloads through the game's own assets, against the real back-end.
class ContentDownload : public test::BackEnd {
protected:
    // Returns the shared asset, so a listener added through one call hears a download started
    // through another.
    SOVantorelDownloadManager& Manager() {
        return Assets::Load<SOVantorelDownloadManager>("data/backend/download_manager");
    }
    static std::string Text(const std::string& path) { return Assets::Load<SOText>(path).Text(); }
    // Returns a copy, so a table read before a download can be compared with the one after it.
    std::vector<int> Exp() {
        return Assets::Load<Drovenix::Data::SOSystemData>("data/system/system_data").UserExpByUserLevel;
    }

    std::vector<std::string> loading;
    // The callback appends to `loading` in the order of the calls. Tests that don't look at
    // progress pass an empty one instead.
    SOVantorelDownloadManager::Loading Record() {
        return [this](const std::string& text) { loading.push_back(text); };
    }
};

TEST_F(ContentDownload, TextsReplaceTheBuiltInOnesByKeyAndTheLaterRowWins) {
    // The rows cover a duplicate key, an empty text, an empty name, a missing English column and a
    // key that is looked up in the localization table rather than in a text asset.
    WriteServer("entities/localization.json", R"({"id": 1, "name": "localization", "responses": [
        {"name": "TryAgain", "english": "Have another go"},
        {"name": "TryAgain", "english": "Give it another go"},
        {"name": "ErrorTitle", "english": ""},
        {"name": "", "english": "nameless"},
        {"name": "Checking", "french": "Verification"},
        {"name": "shop.starter", "english": "Crash Kit"}]})");
    StartServer();
    // Read before the download, since the row for this key has an empty text and must leave the
    // built-in one in place.
    const std::string builtInTitle = Text("texts/login/ErrorTitle");
    // Stays empty unless the event is raised, so the check below proves both the call and its
    // language.
    std::optional<DeviceLanguage> reported;
    Manager().OnLocalize.Add(this, [&](DeviceLanguage language) { reported = language; });

    ASSERT_TRUE(Await(Manager().DownloadTexts(Record(), {})));
    EXPECT_EQ(Text("texts/login/TryAgain"), "Give it another go");
    EXPECT_EQ(Text("texts/login/ErrorTitle"), builtInTitle);
    // This row has only a French column, so with English in use the built-in text stays.
    EXPECT_EQ(Text("texts/login/Checking"), "Checking the ship's version...");
    EXPECT_EQ(reported, DeviceLanguage::English);
    EXPECT_EQ(Assets::Load<SOVantorelLocalization>("data/backend/localization").Texts().at("shop.starter"),
              "Crash Kit");
    EXPECT_EQ(loading, std::vector<std::string>{Text("texts/login/DownloadingTexts")});
}

TEST_F(ContentDownload, AnOverriddenLanguageReadsItsColumnFallsBackToEnglishOnlyWhenTheColumnIsMissing) {
    WriteServer("entities/localization.json", R"({"id": 1, "name": "localization", "responses": [
        {"name": "TryAgain", "english": "Try again!", "french": "Encore"},
        {"name": "ErrorTitle", "english": "Trouble", "french": ""},
        {"name": "Checking", "english": "Checking..."}]})");
    StartServer();
    auto& localization = Assets::Load<SOVantorelLocalization>("data/backend/localization");
    // Names a single member and must run before the download, which picks the column by it.
    Assets::ReadInto(localization, JsonDocument::Parse(R"({"overrideLanguage": "French"})").Root(), false);
    const std::string builtInTitle = Text("texts/login/ErrorTitle");
    std::optional<DeviceLanguage> reported;
    Manager().OnLocalize.Add(this, [&](DeviceLanguage language) { reported = language; });

    ASSERT_TRUE(Await(Manager().DownloadTexts({}, {})));
    EXPECT_EQ(Text("texts/login/TryAgain"), "Encore");
    // The French column exists but is empty, so neither the blank nor the English "Trouble"
    // replaces the built-in text.
    EXPECT_EQ(Text("texts/login/ErrorTitle"), builtInTitle);
    EXPECT_EQ(Text("texts/login/Checking"), "Checking...");
    // The override changes the column that is read, not the language the event reports.
    EXPECT_EQ(reported, DeviceLanguage::English);
}

TEST_F(ContentDownload, EntityNamesAreExactAndAnEntityWithoutRowsHasNoFirstRow) {
    WriteServer("entities/empty.json", R"({"id": 9, "name": "Empty", "responses": []})");
    StartServer();
    auto& entities = Assets::Load<SOVantorelEntities>("data/backend/entities");
    // An entity with no rows is not an error: the first row is null, while the array form below is
    // an empty array. An unknown name throws instead.
    EXPECT_EQ(Await(entities.GetFirst("Empty")), nullptr);
    EXPECT_EQ(Await(entities.GetFirstAsArray("Empty"))->Root().Size(), 0u);
    EXPECT_TRUE(entities.DirectoryLoaded());
    // Written out rather than with EXPECT_THROW because the message is checked too.
    try {
        Await(entities.GetFirstAsArray("versions"));
        ADD_FAILURE() << "a name in other letter case was found";
    } catch (const std::exception& failure) {
        EXPECT_STREQ(failure.what(), "Entity versions not found.");
    }

    // The directory is read once: an entity added to the back-end later is not seen.
    server.Stop();
    WriteServer("entities/later.json", R"({"id": 10, "name": "Later", "responses": [{"a": 1}]})");
    StartServer();
    // The restarted server has this entity, but the name is looked up in the directory kept from
    // the first read.
    EXPECT_THROW(Await(entities.GetFirstAsArray("Later")), std::runtime_error);
    EXPECT_EQ(Await(entities.GetFirstAsArray("Empty"))->Root().Size(), 0u);
}

TEST_F(ContentDownload, AnOverridableTableDescribesItsDocumentOwnMembersFirstAndItsIdLast) {
    for (const char* path : {"data/system/system_data", "data/run/enemy_life_data", "data/run/enemy_damage_data"}) {
        const auto& table = Assets::LoadAny(path);
        // The pointer form of the cast gives null for a table of another kind, so the assertion
        // can name the path.
        const auto* overridable = dynamic_cast<const VantorelScriptableObject*>(&table);
        ASSERT_NE(overridable, nullptr) << path;
        const eng::JsonDocument schema = eng::JsonDocument::Parse(overridable->GenerateSchema());
        const eng::JsonIn required = *schema.Root().Find("required");
        // Asks for at least one member besides the ID, and keeps the index of the last entry
        // valid.
        ASSERT_GT(required.Size(), 1u) << path;
        EXPECT_EQ(required[required.Size() - 1].String(), "ID") << path;
        EXPECT_EQ(schema.Root().Find("title")->String(), table.AssetName()) << path;
        EXPECT_EQ(schema.Root().Find("properties")->Find("ID")->Find("type")->String(), "integer") << path;
    }
}

TEST_F(ContentDownload, AnOverrideReplacesTheTablesItHoldsAndLeavesTheOthersAsConfigured) {
    WriteServer("scriptable-objects/system_data.json",
                R"({"id": 7, "name": "system_data", "data": {"UserExpByUserLevel": [5, 6], "NoSuchTable": [1]}})");
    StartServer();
    auto& system = Assets::Load<Drovenix::Data::SOSystemData>("data/system/system_data");
    // The override doesn't mention this table, so its size must be the same afterwards.
    const std::size_t missions = system.DailyMissions.size();
    // With more than two levels configured, a result of exactly {5, 6} shows that the list was
    // replaced, not overwritten entry by entry with the old tail left on.
    ASSERT_GT(Exp().size(), 2u);

    // The document also holds "NoSuchTable", which matches no member; it is passed over and the
    // step still succeeds.
    ASSERT_TRUE(Await(Manager().DownloadDataObjects(Record(), {})));
    EXPECT_EQ(Exp(), (std::vector<int>{5, 6}));
    EXPECT_EQ(system.DailyMissions.size(), missions);
    EXPECT_NE(std::find(loading.begin(), loading.end(), "Loading system_data..."), loading.end());

    auto& scriptables = Assets::Load<SOVantorelScriptables>("data/backend/scriptables");
    // An override can be fetched by id or by name. A name without one gives an empty optional, not
    // an exception.
    EXPECT_EQ(Await(scriptables.Download(7)).name, "system_data");
    EXPECT_FALSE(Await(scriptables.Download(std::string("levels"))).has_value());
}

TEST_F(ContentDownload, AnOverrideThatCannotBeReadFailsTheStepAndKeepsTheTable) {
    // The table is a list of integers, so the text "many" reaches the asset's reader and fails
    // there, after a successful download.
    WriteServer("scriptable-objects/system_data.json",
                R"({"id": 7, "name": "system_data", "data": {"UserExpByUserLevel": "many"}})");
    StartServer();
    const std::vector<int> before = Exp();
    std::string failed;
    Manager().OnDownloadDataObjectsFailed.Add(this, [&](const std::string& message) { failed = message; });

    EXPECT_FALSE(Await(Manager().DownloadDataObjects({}, {})));
    EXPECT_EQ(Exp(), before);
    EXPECT_FALSE(failed.empty());
    // The popup may open some steps after the task is done. StepUntil also returns when its rounds
    // run out, so the texts are still checked below.
    StepUntil([] { return !eng::Popups::Open().empty(); });
    // The player reads plain words; the reader's detail goes to the event and the log.
    EXPECT_TRUE(PopupSays("Something went wrong while talking to the base"));
    EXPECT_FALSE(PopupSays(failed));
}

TEST_F(ContentDownload, TheRequiredDataObjectIsAwaitedAndAFailedOneKeepsItsData) {
    StartServer();
    auto& modifiers = Assets::Load<Data::SODailyChallengeModifiers>("data/system/daily_modifiers");
    auto& connector = Assets::Load<SOVantorelConnector>("data/backend/connector");
    // Asks the server directly, which gives the expected modifiers without going through the asset
    // under test.
    const std::string today = Await(connector.Env().Get().SendText("challenge/daily/modifiers"));
    int downloads = 0;
    modifiers.OnDownload.Add(this, [&](const Data::ModifierPair&) { ++downloads; });

    ASSERT_TRUE(Await(Manager().DownloadScriptables(Record(), {})));
    // No step runs between the awaited call and this check, so the download must finish before the
    // task does.
    EXPECT_EQ(downloads, 1);
    // The added quotes make the bonus match a whole JSON string, not a part of a longer one.
    EXPECT_NE(today.find("\"" + modifiers.Data().bonus + "\""), std::string::npos);
    EXPECT_NE(std::find(loading.begin(), loading.end(), "Loading daily_modifiers..."), loading.end());

    const Data::ModifierPair held = modifiers.Data();
    // Stopping the server makes the second download fail; the held pair must stay and OnDownload
    // must not be raised again.
    server.Stop();
    EXPECT_FALSE(Await(Manager().DownloadScriptables({}, {})));
    EXPECT_EQ(modifiers.Data(), held);
    EXPECT_EQ(downloads, 1);
}

TEST_F(ContentDownload, OfflineEveryDownloadShowsTheNotConnectedText) {
    StartServer();
    const std::string offline = Text("texts/login/NotConnected");
    // The fixture's TearDown turns the network back on, so the setting does not reach the next
    // test.
    eng::HttpClient::SetOffline(true);
    using Step = eng::Task<bool> (SOVantorelDownloadManager::*)(SOVantorelDownloadManager::Loading,
                                                                SOVantorelDownloadManager::Progress);
    // The four steps share one signature, so a member pointer can run them through the same
    // checks.
    for (Step step : {&SOVantorelDownloadManager::DownloadTexts, &SOVantorelDownloadManager::DownloadScriptables,
                      &SOVantorelDownloadManager::DownloadDataObjects, &SOVantorelDownloadManager::InitStore}) {
        EXPECT_FALSE(Await((Manager().*step)({}, {})));
        StepUntil([] { return !eng::Popups::Open().empty(); });
        EXPECT_TRUE(PopupSays(offline));
        for (eng::Popup* popup : eng::Popups::Open()) popup->Hide();
        // Waits until the popup has gone; otherwise the next round could pass on the text left by
        // this one.
        StepUntil([] { return eng::Popups::Open().empty(); });
    }
}

TEST_F(ContentDownload, AStartingScriptableLoaderOverridesItsOwnList) {
    WriteServer("scriptable-objects/system_data.json",
                R"({"id": 7, "name": "system_data", "data": {"UserExpByUserLevel": [9]}})");
    StartServer();
    // Nothing here returns a task: the loader begins by itself once its node is built, so the
    // result has to be polled for.
    BuildNode(Runtime::Active(), nullptr, "Loader",
              JsonDocument::Parse(R"({"components": {"ScriptableLoader": {
        "vantorel": "data/backend/scriptables", "objects": ["data/system/system_data"]}}})")
                  .Root());
    StepUntil([&] { return Exp() == std::vector<int>{9}; });
    // StepUntil gives up quietly after 20000 rounds, so this line is what fails if the override
    // never arrives.
    EXPECT_EQ(Exp(), std::vector<int>{9});
}

TEST_F(ContentDownload, AnalyticsGoUpAsOneArrayAndAFailedUploadIsAnsweredWithFalse) {
    StartServer();
    auto& analytics = Assets::Load<SOVantorelAnalytics>("data/backend/analytics");
    // Only names and one payload are set, which shows how untouched fields are written: empty
    // strings, a null player and, for the second event, a null payload.
    std::vector<VantorelEvent> events(2);
    events[0].name = "login";
    events[0].payload = R"({"step": 3})";
    events[1].name = "intro_skipped";
    // The payload text is embedded as JSON, so {"step": 3} appears as an object and not as a
    // quoted string.
    const std::string body = SOVantorelAnalytics::Body(events);
    EXPECT_TRUE(
        body.starts_with(R"([{"name":"login","sessionId":"","datetime":"","os":"","version":"","playerId":null,)"
                         R"("payload":{"step":3},"Size":0},{"name":"intro_skipped",)"))
        << body;
    EXPECT_TRUE(body.ends_with(R"("playerId":null,"payload":null,"Size":0}])")) << body;
    EXPECT_TRUE(Await(analytics.Send(events)));
    // An empty batch counts as success.
    EXPECT_TRUE(Await(analytics.Send({})));
    eng::HttpClient::SetOffline(true);
    // A failed upload comes back as false, not as an exception, so callers can await it without a
    // handler.
    EXPECT_FALSE(Await(analytics.Send(events)));
}

}  // namespace
}  // namespace Brackenspire::Vantorel
