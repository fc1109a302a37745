/*
 * Collects the game's events in size-limited buffers and posts them to the back end, one buffer at
 * a time. RegisterEvent stamps an event with the session id and a player id and hands it to the
 * manager; ShouldSend decides when a post is due, and Send takes events out of their buffer once
 * the post has succeeded. Init has to run first, because without a manager new events are dropped
 * and Send returns at once. Pause and Close write a session record to the device before they force
 * a post, and RegisterPreviousData turns such a record into the quit event of that earlier
 * session.
 */
#include "game/services/analytics/so_vantorel_analytics_service.h"

#include <cstdio>
#include <random>

#include "engine/storage/device_store.h"
#include "game/backend/content/so_vantorel_analytics.h"
#include "game/backend/content/so_vantorel_version_checker.h"
#include "game/backend/so_login_manager.h"
#include "game/backend/so_vantorel_download_manager.h"
#include "game/backend/so_vantorel_player.h"
#include "game/backend/so_vantorel_player_manager.h"
#include "game/common/app_state.h"
#include "game/common/online_date_time.h"
#include "game/run/tables/so_player_data.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/shop/so_vantorel_purchase_manager.h"

namespace Drovenix::Services::Analytics {

namespace {
const bool registered = RegisterClasses<SOVantorelAnalyticsService>();

// Whole units, rounded down: 1023 gives "1023b", 1535 gives "1Kb" and the default buffer limit of
// 524288 gives "512Kb".
std::string SizeText(int bits) { return bits < 1024 ? fmt::format("{}b", bits) : fmt::format("{}Kb", bits / 1024); }
}  // namespace

std::string NewSessionId() {
    std::mt19937_64& stream = AppState::Get().names;
    // Draws unsigned values because the standard distribution does not accept character types; the
    // range 0 to 255 keeps the cast below lossless.
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char bytes[16];
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(byte(stream));
    // These two masks set the version and variant bits of a version 4 id and leave the other bits
    // random: 0xAB in byte 6 becomes 0x4B, and 0xFF in byte 8 becomes 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string id;
    for (int i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 group the 32 digits as 8-4-4-4-12.
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += fmt::format("{:02x}", bytes[i]);
    }
    return id;
}

void SOVantorelAnalyticsService::Describe(Schema<SOVantorelAnalyticsService>& schema) {
    schema.Field("vantorelAnalytics", &SOVantorelAnalyticsService::vantorelAnalytics)
        .Field("player", &SOVantorelAnalyticsService::player)
        .Field("sendInterval", &SOVantorelAnalyticsService::sendInterval)
        .Field("bufferBitSize", &SOVantorelAnalyticsService::bufferBitSize)
        .Field("maxBuffers", &SOVantorelAnalyticsService::maxBuffers)
        .Field("versionChecker", &SOVantorelAnalyticsService::versionChecker)
        .Field("loginManager", &SOVantorelAnalyticsService::loginManager)
        .Field("playerManager", &SOVantorelAnalyticsService::playerManager)
        .Field("downloadManager", &SOVantorelAnalyticsService::downloadManager)
        .Field("purchaseManager", &SOVantorelAnalyticsService::purchaseManager)
        .Field("rewardedAds", &SOVantorelAnalyticsService::rewardedAds)
        .Field("gameplayPlayerData", &SOVantorelAnalyticsService::gameplayPlayerData)
        .Field("logoScene", &SOVantorelAnalyticsService::logoScene)
        .Field("introScene", &SOVantorelAnalyticsService::introScene);
}

void SOVantorelAnalyticsService::Init() {
    sessionId = NewSessionId();
    manager = std::make_unique<VantorelEventsManager>(bufferBitSize);
    scenesTimes.clear();
    sending = false;
    failed = false;
    posting = nullptr;
    // The interval counts from here, so a lone first buffer waits a full `sendInterval` before its
    // post.
    sendTime = Runtime::Now();
    LogInfo("Analytics: Initiated");
}

double SOVantorelAnalyticsService::Elapsed() const { return Runtime::Now() - sendTime; }

bool SOVantorelAnalyticsService::ShouldSend() const {
    if (sending || !manager) return false;
    if (!SOAnalyticsService::ShouldSend()) return false;
    // The buffer count speeds up a post only while the last one succeeded; after a failure the
    // elapsed time alone decides.
    if (!failed && manager->Count() > 1) return true;
    return Elapsed() > sendInterval;
}

Task<void> SOVantorelAnalyticsService::Send() {
    if (sending || !manager) co_return;
    if (!manager->HasEvents()) {
        // An empty check counts as an attempt. Without the reset ShouldSend would stay true once
        // the interval had passed with nothing to post.
        sendTime = Runtime::Now();
        co_return;
    }
    sending = true;
    VantorelEvents* buffer = manager->Next();
    posting = buffer;
    // A copy, since RegisterEvent may add to this buffer while the post is awaited. With 40 events
    // copied and 3 added meanwhile, 40 are removed on success and the 3 keep the buffer alive.
    std::vector<VantorelEvent> events = buffer->Events();
    const int size = buffer->Size();
    bool sent = false;
    try {
        sent = co_await vantorelAnalytics->Send(events);
    } catch (const std::exception& failure) {
        // A thrown error leaves `sent` false, so it is treated like a refused post: the events
        // stay in the buffer and `failed` is set below.
        LogWarning("Analytics: {}", failure.what());
    }
    if (sent) {
        // The log holds plain words: no markup round the figures.
        LogInfo("Analytics: Sent {0} events with {1} of size", events.size(), SizeText(size));
        // Only what went out leaves: events added while the post was under way wait for the next.
        if (manager->Holds(buffer)) {
            buffer->RemoveFirst(events.size());
            if (buffer->Count() == 0) manager->Remove(buffer);
        }
    }
    failed = !sent;
    posting = nullptr;
    sendTime = Runtime::Now();
    sending = false;
}

Task<void> SOVantorelAnalyticsService::ForceSend() {
    // Makes Elapsed() exceed the interval even at engine time 0. Send moves `sendTime` to the
    // present, so further rounds run only while more than one buffer waits: three buffers give two
    // posts and leave the last.
    sendTime = -1.0 - sendInterval;
    failed = false;
    while (ShouldSend()) {
        co_await Send();
        if (failed) break;
    }
}

int SOVantorelAnalyticsService::PlayerId() const { return player ? player->Id() : 0; }

bool SOVantorelAnalyticsService::PlayerIsQa() const { return player && player->IsQa(); }

std::optional<std::string> SOVantorelAnalyticsService::PlayerIdText() const {
    const int id = PlayerId();
    if (id < 1) return std::nullopt;
    return std::to_string(id);
}

void SOVantorelAnalyticsService::RegisterEvent(const std::string& name, std::optional<std::string> payload) {
    RegisterEvent(name, PlayerIdText(), std::move(payload));
}

void SOVantorelAnalyticsService::RegisterEvent(const std::string& name, std::optional<std::string> playerId,
                                               std::optional<std::string> payload) {
    if (!manager || Full()) return;
    manager->Add(VantorelEvent(name, sessionId, std::move(playerId), std::move(payload)));
}

bool SOVantorelAnalyticsService::Full() const {
    // The clamp keeps a negative limit from turning into a huge unsigned number; a limit of 0 or
    // less makes the channel drop every event.
    return manager && manager->Count() >= static_cast<std::size_t>(std::max(0, maxBuffers));
}

std::string SOVantorelAnalyticsService::GetStorageKey(int playerId) {
    return playerId < 1 ? std::string() : "A" + std::to_string(playerId);
}

std::string SOVantorelAnalyticsService::GetStorageKey() const { return GetStorageKey(PlayerId()); }

void SOVantorelAnalyticsService::SaveData(int playerId) {
    if (playerId == 0 || !eng::DeviceStore::Installed()) return;
    JsonDocument record;
    JsonOut out = record.Writer();
    out.Member("datetime").String(OnlineDateTime::Fallback().ToString());
    out.Member("sessionId").String(sessionId);
    out.Member("time").Number(Runtime::Now());
    eng::DeviceStore::Get().SetString(GetStorageKey(playerId), record.Dump(2));
}

std::optional<JsonDocument> SOVantorelAnalyticsService::LoadData(int playerId) const {
    if (playerId == 0 || !eng::DeviceStore::Installed()) return std::nullopt;
    const std::string key = GetStorageKey(playerId);
    eng::KeyValueStore& store = eng::DeviceStore::Get();
    if (!store.HasKey(key)) return std::nullopt;
    return JsonDocument::Parse(store.GetString(key), key);
}

void SOVantorelAnalyticsService::DeleteData(int playerId) {
    if (playerId == 0 || !eng::DeviceStore::Installed()) return;
    const std::string key = GetStorageKey(playerId);
    if (eng::DeviceStore::Get().HasKey(key)) eng::DeviceStore::Get().DeleteKey(key);
}

Task<void> SOVantorelAnalyticsService::RegisterPreviousData(int playerId) {
    if (playerId == 0 || !eng::DeviceStore::Installed() || !eng::DeviceStore::Get().HasKey(GetStorageKey(playerId)))
        co_return;
    try {
        const std::optional<JsonDocument> record = LoadData(playerId);
        // When the buffers are full the stored session is not queued, yet its record is still
        // deleted at the end.
        if (record && manager && !Full()) {
            const JsonIn root = record->Root();
            const auto member = [&](std::string_view key) {
                std::optional<JsonIn> found = root.Find(key);
                if (!found) root.Fail(fmt::format("no \"{}\"", key));
                return *found;
            };
            const std::string earlierSession(member("sessionId").String());
            const std::string datetime(member("datetime").String());
            const JsonIn time = member("time");
            if (!time.IsNumber()) time.Fail("not a number");
            JsonDocument payload;
            payload.Writer().Member("time").Number(time.Number());
            // Uses the constructor that takes a date, so the event carries the stored session's id
            // and time of writing rather than those of the present session.
            manager->Add(
                VantorelEvent("OnApplicationQuit", earlierSession, datetime, std::to_string(playerId), payload.Dump()));
            co_await ForceSend();
            LogInfo("Analytics: Restored");
        }
    } catch (const std::exception& failure) {
        LogWarning("Analytics: {}", failure.what());
    }
    // Reached after an exception too, so a record that cannot be read is not tried again at the
    // next sign-in.
    DeleteData(playerId);
}

Task<void> SOVantorelAnalyticsService::Pause() {
    if (Runtime::Now() < 1) co_return;
    // Written before the post is awaited, because the process may be ended in the background
    // before the post finishes.
    SaveData(PlayerId());
    RegisterEvent("Pause", Payload().Add("time", static_cast<float>(Runtime::Now())));
    co_await ForceSend();
    LogInfo("Analytics: Paused");
}

void SOVantorelAnalyticsService::Resume() {
    if (Runtime::Now() < 1) return;
    RegisterEvent("Resume", Payload().Add("time", static_cast<float>(Runtime::Now())));
    LogInfo("Analytics: Resumed");
}

Task<void> SOVantorelAnalyticsService::Close() {
    // Kept across the wait, so that the record deleted below is the one saved here even if the
    // signed-in player changes meanwhile.
    const int playerId = PlayerId();
    SaveData(playerId);
    RegisterEvent("OnApplicationQuit", Payload().Add("time", static_cast<float>(Runtime::Now())));
    co_await ForceSend();
    // A quit whose last post never finishes (the process ends first) leaves
    // the record for the next sign-in; one that finishes, sent or not, ends
    // the session here.
    DeleteData(playerId);
    LogInfo("Analytics: Closed");
}

}  // namespace Drovenix::Services::Analytics
