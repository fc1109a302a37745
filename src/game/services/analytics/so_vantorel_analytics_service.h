#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/services/analytics/analytics_manager.h"
#include "game/services/analytics/vantorel_events.h"

#include "game/services/analytics/watched_sources.h"

namespace Brackenspire::Vantorel {
class SOVantorelAnalytics;
}

namespace Drovenix::Services::Analytics {

/// The back-end channel: the game's events as JSON records, kept in
/// size-limited buffers and posted one buffer at a time.
///
/// A buffer is posted as soon as a second one has begun, a single one once
/// `sendInterval` has passed since the last attempt. After a failed post the
/// channel waits the interval before it tries again, however many buffers
/// wait; while `maxBuffers` wait (the back-end stays away), new events are
/// dropped, and they are taken again once a post goes out. A post takes the
/// events its buffer holds when it starts; those added meanwhile stay.
///
/// The session lasts the process. Going to the background or quitting leaves
/// the session's record on the device under "A" and the player id; the next
/// back-end sign-in of that player posts it as the session's last event.
class SOVantorelAnalyticsService final : public SOAnalyticsService {
public:
    bool ShouldSend() const override;
    void Init() override;
    void Subscribe() override;
    void Unsubscribe() override;
    Task<void> Send() override;
    Task<void> Pause() override;
    void Resume() override;
    Task<void> Close() override;

    /// Counts the interval as passed and posts while the send rule holds:
    /// one waiting buffer, or buffers down to the last one; a failed post ends it.
    Task<void> ForceSend();

    /// With the signed-in player's id, or none before a sign-in.
    void RegisterEvent(const std::string& name, std::optional<std::string> payload);
    void RegisterEvent(const std::string& name, std::optional<std::string> playerId,
                       std::optional<std::string> payload);

    /// "A" and the id; empty for an id below 1.
    static std::string GetStorageKey(int playerId);
    std::string GetStorageKey() const;
    void SaveData(int playerId);
    std::optional<JsonDocument> LoadData(int playerId) const;
    void DeleteData(int playerId);
    /// Posts an earlier session's stored record as its "OnApplicationQuit", then deletes it.
    Task<void> RegisterPreviousData(int playerId);

    bool Sending() const { return sending; }
    double Elapsed() const;
    const std::string& SessionId() const { return sessionId; }
    VantorelEventsManager& Buffers() { return *manager; }

    static void Describe(Schema<SOVantorelAnalyticsService>& schema);

private:
    // The catalogue: what each game event becomes.
    void SubscribeStartUp();
    void SubscribeRuns();
    void SubscribeMenus();
    void SubscribeShop();
    void HandleSceneLoaded(const std::string& scene);
    void HandleSceneUnloaded(const std::string& scene);
    int PlayerId() const;
    bool PlayerIsQa() const;
    std::optional<std::string> PlayerIdText() const;
    /// Whether `maxBuffers` buffers or more wait: a new event is dropped.
    bool Full() const;

    Brackenspire::Vantorel::SOVantorelAnalytics* vantorelAnalytics = nullptr;
    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    float sendInterval = 60;  ///< Seconds.
    int bufferBitSize = 524288;
    int maxBuffers = 10;
    Brackenspire::Vantorel::SOVantorelVersionChecker* versionChecker = nullptr;
    Brackenspire::Auth::SOLoginManager* loginManager = nullptr;
    Brackenspire::Vantorel::SOVantorelPlayerManager* playerManager = nullptr;
    Brackenspire::Vantorel::SOVantorelDownloadManager* downloadManager = nullptr;
    Brackenspire::Vantorel::SOVantorelPurchaseManager* purchaseManager = nullptr;
    std::vector<Ads::SORewardedAd*> rewardedAds;
    Brackenspire::Data::Gameplay::SOPlayerData* gameplayPlayerData = nullptr;
    /// The scenes whose loads are told: the logo's and the intro's.
    std::string logoScene = "Tarnwick";
    std::string introScene = "IntroTimeline";

    std::string sessionId;
    std::unique_ptr<VantorelEventsManager> manager;
    double sendTime = 0;
    std::map<std::string, double> scenesTimes;
    bool sending = false;
    /// The last post failed: the next waits the interval.
    bool failed = false;
    /// The buffer being posted, while `sending`.
    const VantorelEvents* posting = nullptr;
    Subscriptions subscriptions;
};

/// A random (version 4) id in its 36-character lower-case form.
std::string NewSessionId();

}  // namespace Drovenix::Services::Analytics
