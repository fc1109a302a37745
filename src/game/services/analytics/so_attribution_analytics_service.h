#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/services/analytics/analytics_manager.h"

#include "game/services/analytics/watched_sources.h"

namespace Drovenix::Services::Analytics {

/// The attribution channel: the start-up, the intro, the tutorial map's run
/// and the menu tutorial, and rewarded ads, each handed at once to the
/// attribution service as one event with the token the service issued for
/// it. It keeps no buffer; delivery is the service's.
class SOAttributionAnalyticsService final : public SOUnbufferedAnalyticsService {
public:
    BRACKEN_NESTED_ENUM(Events, int, LogoTarn, CheckVersion, ServiceSignIn, VantorelRegister, VantorelSignIn,
                        DownloadDataObjects, DownloadScriptables, InitStore, IntroTimeline, LevelStart,
                        Chapter0_MechTutorial, Chapter0_CrystalsTutorial, Chapter0_EliteTutorial, Chapter0_BossSpawn,
                        Chapter0_BossDie, Chapter0_ChestWheel, Chapter0_LevelUp, Chapter0_Horde, Chapter0_GetOffMech,
                        Chapter0_MechManual, Chapter0_MechAuto, Chapter0_LowBattery, LevelEnded, TutorialFinish,
                        TutorialCancel, IAP)
    static constexpr std::size_t EventCount = 26;
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    void Subscribe() override;

    /// Hands the event with its token and these parameters, in order, to the service.
    void LaunchEvent(Events name, const Parameters& parameters) const;

    const std::string& Token(Events name) const { return tokens[static_cast<std::size_t>(name)]; }

    static void Describe(Schema<SOAttributionAnalyticsService>& schema);

private:
    void HandleSceneLoaded(const std::string& scene);
    void HandleSceneUnloaded(const std::string& scene);

    /// The service's token of each event, by `Events` value.
    std::array<std::string, EventCount> tokens;
    Brackenspire::Vantorel::SOVantorelVersionChecker* versionChecker = nullptr;
    Brackenspire::Auth::SOLoginManager* loginManager = nullptr;
    Brackenspire::Vantorel::SOVantorelPlayerManager* playerManager = nullptr;
    Brackenspire::Vantorel::SOVantorelDownloadManager* downloadManager = nullptr;
    Brackenspire::Vantorel::SOVantorelPurchaseManager* purchaseManager = nullptr;
    Brackenspire::Data::Gameplay::SOPlayerData* gameplayPlayerData = nullptr;
    std::vector<Ads::SORewardedAd*> rewardedAds;
    std::string logoScene = "Tarnwick";
    std::string introScene = "IntroTimeline";

    /// Engine time of the intro scene's load.
    float introStart = 0;
};

/// The social network's channel: attached to the level, tutorial-end and
/// tutorial-cancel events, it records nothing and never sends.
class SOSocialAnalyticsService final : public SOUnbufferedAnalyticsService {
public:
    BRACKEN_NESTED_ENUM(Environments, int, Auto, Debug, Production)

    bool ShouldSend() const override { return false; }
    void Subscribe() override;

    bool IsTracking() const { return tracking; }
    // Hooks for the social network's own reports; nothing calls them.
    void CompletedRegistration(const std::string& /*registrationMethod*/) {}
    void AdClick(const std::string& /*block*/) {}
    void AdImpression(const std::string& /*block*/) {}
    void Purchase(const std::string& /*productId*/) {}

    static void Describe(Schema<SOSocialAnalyticsService>& schema);

private:
    Environments environment = Environments::Auto;
    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    bool tracking = false;
};

}  // namespace Drovenix::Services::Analytics
