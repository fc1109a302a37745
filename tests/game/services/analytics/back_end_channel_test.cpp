/*
 * Checks the analytics channel that gathers events in buffers of limited size and posts them to a
 * back-end. The first tests cover the buffers and the size of an event by themselves; the others
 * run the channel against a local server that they can stop, or with the HTTP client set offline
 * so that events stay in the buffers to be inspected. Time is engine time, which moves only as the
 * runtime is stepped, so the send interval can be tested to the second. Session records pass
 * through the device store, and the last tests raise the game's own notifications to see which
 * ones become events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/json_io.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/device_store.h"
#include "game/backend/back_end_fixture.h"
#include "game/services/analytics/so_vantorel_analytics_service.h"
#include "game/ui/events/patrol/patrol_controller.h"
#include "game/ui/kit/analytics_events.h"
#include "game/ui/run/hud/mech_button.h"
#include "game/ui/run/tutorials/chapter_cero_tutorial.h"
#include "game/ui/shop/offers/discount_lab.h"
#include "platform/device_services.h"

namespace Drovenix::Services::Analytics {
namespace {

using Brackenspire::Vantorel::VantorelEvent;

/// An event of a given size in bits: its name pads it out.
VantorelEvent Sized(int bits) {
    VantorelEvent event;
    // Written straight into the field, so the size need not match the event's text.
    event.Size = bits;
    return event;
}

// With a limit of 100 the sizes 60, 40, 1, 500, 1 fall into four buffers: 60 + 40, then 1, then
// 500, then 1.
TEST(VantorelEventsManager, ABufferTakesEventsUpToItsLimitAndABigEventLiesAlone) {
    VantorelEventsManager buffers(100);
    buffers.Add(Sized(60));
    buffers.Add(Sized(40));  // exactly at the limit: still fits
    EXPECT_EQ(buffers.Count(), 1u);
    buffers.Add(Sized(1));
    EXPECT_EQ(buffers.Count(), 2u);
    buffers.Add(Sized(500));  // bigger than the limit by itself
    buffers.Add(Sized(1));
    ASSERT_EQ(buffers.Count(), 4u);
    EXPECT_EQ(buffers.Next()->Size(), 100);
    // Extract drops the oldest buffer, so two calls remove the 100 and the 1 and bring the 500 to
    // the front.
    buffers.Extract();
    buffers.Extract();
    EXPECT_EQ(buffers.Next()->Size(), 500);
    // The last 1-bit event did not join the oversized buffer; it opened one of its own.
    EXPECT_EQ(buffers.Next()->Count(), 1u);
}

TEST(VantorelEvent, SizeCountsSixteenBitsPerCharacterOfTheIndentedPayloadAndLeavesTheVersionOut) {
    VantorelEvent event("Pause", "abc", "2026-12-29 10:00:00", std::nullopt, R"({"time":2.5,"deep":{"a":"é"}})");
    // The payload as written indented: {\n  "time": 2.5,\n  "deep": {\n    "a": "é"\n  }\n}
    const std::string indented = "{\n  \"time\": 2.5,\n  \"deep\": {\n    \"a\": \"e\"\n  }\n}";
    // Name 5, session 3, date 19, then the system's name and the payload. The comparison text has
    // a plain e because size() counts bytes: é takes two in UTF-8 but counts as one character in
    // the event's size.
    EXPECT_EQ(event.Size, 16 * static_cast<int>(5 + 3 + 19 + event.os.size() + indented.size()));
    // Assigning a field leaves `Size` as it was at construction, so SizeOf is called to count
    // again. The two characters of the player id add 32 bits and the longer version adds none.
    event.version = "a much longer version name";
    event.playerId = "42";
    EXPECT_EQ(VantorelEvent::SizeOf(event), event.Size + 16 * 2);
}

// Declared ahead because tests above its definition use it.
std::size_t CountNamed(const VantorelEventsManager& buffers, const std::string& name);

/// The back-end channel against the real back-end, with small buffers.
class BackEndChannel : public Brackenspire::Vantorel::test::BackEnd {
protected:
    void SetUp() override {
        BackEnd::SetUp();
        StartServer();
        channel = &Assets::Create<SOVantorelAnalyticsService>("test/analytics");
        const JsonDocument settings = JsonDocument::Parse(R"({
            "vantorelAnalytics": "data/backend/analytics",
            "sendInterval": 60, "bufferBitSize": )" + std::to_string(bufferBits) +
                                                          R"(, "maxBuffers": 3 })");
        // The settings must be in place before Init, which sets the channel up from them; a later
        // test that changes the buffer size calls Init again for the same reason.
        Assets::ReadInto(*channel, settings.Root(), true);
        channel->Init();
        // Keeps warnings and errors alike. The listener is registered under `this`, so TearDown
        // can remove it before the fixture it captures is gone.
        Log::OnMessage.Add(this, [this](LogLevel level, std::string_view text) {
            if (level >= LogLevel::Warning) warnings.emplace_back(text);
        });
    }
    void TearDown() override {
        Log::OnMessage.RemoveAll(this);
        BackEnd::TearDown();
    }
    void Register(int count) {
        // The payload numbers the events from 0, which lets a test tell which ones were kept.
        for (int i = 0; i < count; ++i) channel->RegisterEvent("Tick", Payload().Add("n", i));
    }
    /// Steps for this many seconds of engine time, polling like the manager;
    /// gives the number of posts started.
    int Poll(double seconds) {
        int started = 0;
        const double until = Runtime::Now() + seconds;
        while (Runtime::Now() < until) {
            if (channel->ShouldSend()) {
                ++started;
                // The post is only started here and goes on during the steps that follow; a caller
                // that needs its end waits for Sending() to turn false.
                channel->Send();
            }
            Runtime::Step();
        }
        return started;
    }

    // Small enough that 20 of the short events need more than one buffer and 60 overflow the three
    // allowed.
    static constexpr int bufferBits = 3000;
    SOVantorelAnalyticsService* channel = nullptr;
    std::vector<std::string> warnings;
};

TEST_F(BackEndChannel, ASingleBufferWaitsMoreThanTheIntervalAndASecondGoesAtOnce) {
    Register(1);
    // The rule is "more than the interval": exactly 60 s is not enough.
    while (!(channel->Elapsed() > 60)) {
        // Checked on each step up to and including 60 s, so a send that becomes due early fails at
        // the moment it does.
        ASSERT_FALSE(channel->ShouldSend()) << channel->Elapsed();
        Runtime::Step();
    }
    EXPECT_TRUE(channel->ShouldSend());
    Await(channel->Send());
    EXPECT_FALSE(channel->Buffers().HasEvents());
    Register(20);  // more than one buffer's worth
    ASSERT_GT(channel->Buffers().Count(), 1u);
    // Hardly any time has passed since the last post, so it is the second buffer that makes this
    // one due.
    EXPECT_TRUE(channel->ShouldSend());
}

TEST_F(BackEndChannel, EventsAddedWhileAPostIsUnderWayStayForTheNext) {
    Register(2);
    // The task is kept without being awaited: the post has begun, as the next check confirms, but
    // has not finished.
    eng::Task<void> send = channel->ForceSend();
    ASSERT_TRUE(channel->Sending());
    channel->RegisterEvent("Late", std::nullopt);
    Await(send);
    ASSERT_TRUE(channel->Buffers().HasEvents()) << "the event added during the post vanished with its buffer";
    // One event and not three: the two that were posted left, and the late one was not removed
    // with them.
    EXPECT_EQ(channel->Buffers().Next()->Count(), 1u);
    EXPECT_EQ(channel->Buffers().Next()->Events()[0].name, "Late");
    Await(channel->ForceSend());
    EXPECT_FALSE(channel->Buffers().HasEvents());
}

TEST_F(BackEndChannel, AFailingBackEndIsTriedOnceAndThenAfterTheIntervalHoweverManyBuffersWait) {
    Register(20);
    ASSERT_GE(channel->Buffers().Count(), 2u);
    server.Stop();
    int attempts = 0;
    // A second listener with its own key, so it can be removed without silencing the fixture's. It
    // refers to a local variable and therefore has to go before the test ends.
    Log::OnMessage.Add(&attempts, [&attempts](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error && text.starts_with("Analytics:")) ++attempts;
    });
    Await(channel->ForceSend());
    EXPECT_EQ(attempts, 1) << "a forced send went on retrying a back-end that fails";
    // The failed attempt restarts the interval: 59 s give no new post, and 2 s more pass the 60
    // and give exactly one, although several buffers wait.
    EXPECT_EQ(Poll(59), 0) << "the polling retried before the interval";
    EXPECT_EQ(Poll(2), 1);
    StepUntil([this] { return !channel->Sending(); });
    EXPECT_EQ(attempts, 2);
    Log::OnMessage.RemoveAll(&attempts);
    // Back again: the waiting buffers go out, down to the last one.
    StartServer();
    // With several buffers waiting, a forced send stops when one is left; a lone buffer, as in the
    // test before, is sent.
    Await(channel->ForceSend());
    EXPECT_EQ(channel->Buffers().Count(), 1u);
}

// While the back-end is away, the buffers that wait are kept as they are
// and what comes once they are full is dropped, without a word; a post that
// goes out makes room again. A restored quit is dropped the same way.
TEST_F(BackEndChannel, WithTheBuffersFullNewEventsAreDroppedUntilAPostGoesOut) {
    eng::HttpClient::SetOffline(true);
    Register(60);
    ASSERT_EQ(channel->Buffers().Count(), 3u);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(channel->Buffers().Next()->Events().front().payload, R"({"n":0})") << "the oldest are kept";
    // A copy, so the later comparison notices if the newest buffer changes.
    const auto lastKept = channel->Buffers().Newest()->Events().back().payload;
    EXPECT_NE(lastKept, R"({"n":59})");

    eng::DeviceStore::Get().SetString("A9",
                                      R"({"datetime": "2026-12-01 08:00:00", "sessionId": "earlier", "time": 1})");
    Await(channel->RegisterPreviousData(9));
    EXPECT_FALSE(eng::DeviceStore::Get().HasKey("A9")) << "deleted all the same";
    // The full buffers refuse the restored quit, yet its record is deleted from the store, so it
    // will not be tried again at a later sign-in.
    EXPECT_EQ(CountNamed(channel->Buffers(), "OnApplicationQuit"), 0u);
    EXPECT_EQ(channel->Buffers().Newest()->Events().back().payload, lastKept);

    eng::HttpClient::SetOffline(false);
    // One Send posts one buffer: three become two, which is the room the next event needs.
    Await(channel->Send());
    ASSERT_EQ(channel->Buffers().Count(), 2u);
    channel->RegisterEvent("Late", std::nullopt);
    EXPECT_EQ(CountNamed(channel->Buffers(), "Late"), 1u);
}

TEST_F(BackEndChannel, APauseInTheFirstSecondDoesNothingAndALaterOneKeepsTheSessionRecord) {
    const std::string key = SOVantorelAnalyticsService::GetStorageKey(7);
    EXPECT_EQ(key, "A7");
    EXPECT_EQ(SOVantorelAnalyticsService::GetStorageKey(0), "");
    Await(channel->Pause());
    EXPECT_FALSE(channel->Buffers().HasEvents());
    // Saves, loads and deletes under one player id. The date's 19 characters match the form
    // 2026-12-01 08:00:00 used by the restored records.
    channel->SaveData(7);
    const auto record = channel->LoadData(7);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Root().Find("sessionId")->String(), channel->SessionId());
    EXPECT_TRUE(record->Root().Find("time")->IsNumber());
    EXPECT_EQ(record->Root().Find("datetime")->String().size(), 19u);
    channel->DeleteData(7);
    EXPECT_FALSE(channel->LoadData(7));
}

TEST_F(BackEndChannel, AnEarlierSessionsRecordGoesOutAsItsQuitAndADamagedOneIsOnlyDeleted) {
    eng::DeviceStore::Get().SetString("A9",
                                      R"({"datetime": "2026-12-01 08:00:00", "sessionId": "earlier", "time": 321.5})");
    // With the server up the restored event is posted at once, so only the empty buffers and the
    // deleted key can be checked; the offline round below shows its content.
    Await(channel->RegisterPreviousData(9));
    EXPECT_FALSE(eng::DeviceStore::Get().HasKey("A9"));
    EXPECT_FALSE(channel->Buffers().HasEvents()) << "the restored event was posted";

    eng::HttpClient::SetOffline(true);
    eng::DeviceStore::Get().SetString("A9",
                                      R"({"datetime": "2026-12-01 08:00:00", "sessionId": "earlier", "time": 321.5})");
    Await(channel->RegisterPreviousData(9));
    ASSERT_TRUE(channel->Buffers().HasEvents());
    const VantorelEvent restored = channel->Buffers().Next()->Events().front();
    EXPECT_EQ(restored.name, "OnApplicationQuit");
    EXPECT_EQ(restored.sessionId, "earlier");
    EXPECT_EQ(restored.datetime, "2026-12-01 08:00:00");
    // The player comes from the argument, while the session and the date come from the record, so
    // the quit is credited to the session that ended and not to the current one.
    EXPECT_EQ(restored.playerId, "9");
    EXPECT_EQ(restored.payload, R"({"time":321.5})");

    // The time is text where a number is needed, which makes the record unusable.
    eng::DeviceStore::Get().SetString("A9", R"({"datetime": "x", "sessionId": "s", "time": "soon"})");
    // Earlier rounds may have logged something, and exactly one warning is expected from the
    // damaged record.
    warnings.clear();
    Await(channel->RegisterPreviousData(9));
    EXPECT_FALSE(eng::DeviceStore::Get().HasKey("A9"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("Analytics: ")) << warnings[0];
    // Still the single event of the round before: nothing was added for the damaged record.
    EXPECT_EQ(channel->Buffers().Next()->Count(), 1u);
}

/// Each manager's object is built inactive, given the channel, then woken.
AnalyticsManager& MakeManager(SOAnalyticsService& channel) {
    SceneObject& object = Runtime::Active().CreateObject("Analytics");
    // Add would otherwise wake the manager at once, while its list of services is still empty.
    object.SetActive(false);
    auto& manager = object.Add<AnalyticsManager>();
    manager.services = {&channel};
    object.SetActive(true);
    return manager;
}

// Looks through all buffers, since events of one name may be spread over several; each comparison
// adds 1 or 0.
std::size_t CountNamed(const VantorelEventsManager& buffers, const std::string& name) {
    std::size_t count = 0;
    for (const VantorelEvents& buffer : buffers.All())
        for (const VantorelEvent& event : buffer.Events()) count += event.name == name;
    return count;
}

TEST_F(BackEndChannel, ASecondManagerRemovesItselfAndLeavesTheChannelsAsTheyAre) {
    // Offline, nothing leaves the buffers, so the counts below cover each event that was heard.
    eng::HttpClient::SetOffline(true);
    MakeManager(*channel);
    const std::string session = channel->SessionId();
    Runtime::OnSceneLoaded("Tarnwick");
    ASSERT_EQ(CountNamed(channel->Buffers(), "LogoTarn"), 1u);

    // The logo scene again, as a tester's restart loads it: a second manager wakes.
    MakeManager(*channel);
    EXPECT_EQ(channel->SessionId(), session) << "the session began again";
    EXPECT_EQ(CountNamed(channel->Buffers(), "LogoTarn"), 1u) << "the buffers were wiped";
    Runtime::Step();  // the second one is gone
    Runtime::OnSceneLoaded("Tarnwick");
    // One event from each of the two loads. Three would mean that both managers listened, and one
    // that removing the second had cut off the first.
    EXPECT_EQ(CountNamed(channel->Buffers(), "LogoTarn"), 2u) << "heard twice, or no longer at all";
    EXPECT_EQ(AnalyticsManager::Instance()->services.size(), 1u);
}

TEST_F(BackEndChannel, TheCatalogueRecordsWhatItsRulesAllowAndNothingElse) {
    eng::HttpClient::SetOffline(true);
    // The fixture's small buffers would split the events; this size keeps them all in the one
    // buffer that is read below.
    Assets::ReadInto(*channel, JsonDocument::Parse(R"({"bufferBitSize": 524288})").Root(), true);
    channel->Init();
    channel->Subscribe();
    for (int step = 0; step <= 6; ++step) UI::ChapterCeroTutorial::OnTutorialStep(step);
    UI::PatrolController::OnCollected(120, 30, false, "");
    UI::PatrolController::OnCollected(80, 20, true, "5 Energy");
    using Lab = UI::Purchases::DiscountLab::DiscountLabCardController;
    // Only the daily collection appears in the expected list; the weekly one leaves no record.
    Lab::OnGoldCollected(Brackenspire::Periodicity::Weekly, 500);
    Lab::OnGoldCollected(Brackenspire::Periodicity::Daily, 50);
    AnalyticsButtonUsedEvent::OnButtonUsed("WeaponSlot");
    AnalyticsButtonUsedListener::OnClick("Play");
    UI::MechButton::OnRequestMechActivation(true);  // not on the tutorial map
    Runtime::OnSceneUnloaded("IntroTimeline");      // its load was never heard
    // Loaded twice to show that the count goes up: the payloads carry 1 and then 2, and the device
    // store keeps the 2.
    Runtime::OnSceneLoaded("Tarnwick");
    Runtime::OnSceneLoaded("Tarnwick");
    channel->Unsubscribe();
    // Raised after Unsubscribe, so it must leave no trace; a fourth tutorial record would mean
    // that a listener was still attached.
    UI::ChapterCeroTutorial::OnTutorialStep(1);

    std::vector<std::pair<std::string, std::string>> recorded;
    for (const VantorelEvent& event : channel->Buffers().Next()->Events())
        recorded.emplace_back(event.name, event.payload.value_or("none"));
    const std::string device = Platform::DeviceServices::DeviceId();
    // The order is that of the notifications above. Three of the seven tutorial steps are
    // recorded, and the button and mech notifications have no entry. Numbers stay numbers here,
    // 0.0, where the attribution log writes them as text.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Chapter0_MechTutorial", R"({"gameTime":0.0,"realTime":0.0})"},
        {"Chapter0_CrystalsTutorial", R"({"gameTime":0.0,"realTime":0.0})"},
        {"Chapter0_EliteTutorial", R"({"gameTime":0.0,"realTime":0.0})"},
        {"PatrolCollected", R"({"gold":120,"exp":30,"quick":false})"},
        {"PatrolCollected", R"({"gold":80,"exp":20,"quick":true,"cost":"5 Energy"})"},
        {"DiscountLabDaily", R"({"gold":50})"},
        {"IntroTimeline", R"({"elapsed":0.0})"},
        {"LogoTarn", R"({"deviceId":")" + device + R"(","times":1})"},
        {"LogoTarn", R"({"deviceId":")" + device + R"(","times":2})"},
    };
    EXPECT_EQ(recorded, expected);
    EXPECT_EQ(eng::DeviceStore::Get().GetInt("LogoTarn"), 2);
    // No player signed in: the records carry none.
    EXPECT_FALSE(channel->Buffers().Next()->Events().front().playerId);
}

}  // namespace
}  // namespace Drovenix::Services::Analytics
