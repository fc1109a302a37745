/*
 * Turns notices from the game, its scenes and its backend managers into attribution events.
 * Subscribe attaches a handler to each source; a handler collects its values as pairs of texts and
 * gives them to LaunchEvent, which finds the event's token and hands the result to the device
 * services straight away. Much of the run's reporting is limited to the tutorial map, and that is
 * checked when the notice arrives, not when the handler is attached. The intro's start time is
 * kept between two handlers, so its scene's load has to be heard before its unload.
 */
#include "game/services/analytics/so_attribution_analytics_service.h"

#include <fmt/format.h>

#include "game/backend/content/so_vantorel_version_checker.h"
#include "game/backend/so_login_manager.h"
#include "game/backend/so_vantorel_download_manager.h"
#include "game/backend/so_vantorel_player.h"
#include "game/backend/so_vantorel_player_manager.h"
#include "game/characters/mech_controller.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/enemies/alien_spawner.h"
#include "game/enemies/camera_zoom.h"
#include "game/loot/chest.h"
#include "game/run/game_manager.h"
#include "game/run/run.h"
#include "game/run/tables/so_player_data.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/shop/so_vantorel_purchase_manager.h"
#include "game/ui/menu/main/tutorial_manager.h"
#include "game/ui/run/hud/mech_button.h"
#include "game/ui/run/tutorials/chapter_cero_tutorial.h"
#include "platform/device_services.h"

namespace Drovenix::Services::Analytics {

namespace {
const bool registered = RegisterClasses<SOAttributionAnalyticsService, SOSocialAnalyticsService>();

using Events = SOAttributionAnalyticsService::Events;
using Parameters = SOAttributionAnalyticsService::Parameters;
using Brackenspire::Auth::Identity;
using Brackenspire::Data::MapType;
using Gameplay::GameManager;

/// A number as its default text: the shortest that reads back the same.
std::string Text(float value) { return fmt::format("{}", value); }
// Without this overload a flag would convert to float and be sent as 1 or 0 instead of a word.
std::string Text(bool value) { return value ? "True" : "False"; }
// The cast picks the float overload; a double would fit the float and the bool one equally well
// and not compile.
std::string Now() { return Text(static_cast<float>(Runtime::Now())); }

const std::string& DeviceId() { return Platform::DeviceServices::DeviceId(); }

bool OnTutorialMap() { return Gameplay::Run::OnMap(MapType::Tutorial); }

// Reads both clocks at the moment of the call, so handlers call it when their event fires and
// never keep its result.
Parameters RunTimes() {
    return {{"gameTime", Text(Gameplay::Run::ElapsedGameTime())}, {"realTime", Text(Gameplay::Run::ElapsedRealTime())}};
}

Parameters SignIn(const Identity& identity) {
    return {
        {"deviceId", DeviceId()}, {"provider", std::string(eng::NameOf(identity.provider))}, {"userId", identity.id}};
}

// Takes the list by value and extends its own copy. A failed attempt goes out under the same event
// as a successful one, and the added "error" entry is what tells them apart.
Parameters Failed(Parameters parameters, const std::string& error) {
    parameters.emplace_back("error", error);
    return parameters;
}

Parameters Device() { return {{"deviceId", DeviceId()}}; }

}  // namespace

void SOAttributionAnalyticsService::Describe(Schema<SOAttributionAnalyticsService>& schema) {
    schema.Field("tokens", &SOAttributionAnalyticsService::tokens)
        .Field("versionChecker", &SOAttributionAnalyticsService::versionChecker)
        .Field("loginManager", &SOAttributionAnalyticsService::loginManager)
        .Field("playerManager", &SOAttributionAnalyticsService::playerManager)
        .Field("downloadManager", &SOAttributionAnalyticsService::downloadManager)
        .Field("purchaseManager", &SOAttributionAnalyticsService::purchaseManager)
        .Field("gameplayPlayerData", &SOAttributionAnalyticsService::gameplayPlayerData)
        .Field("rewardedAds", &SOAttributionAnalyticsService::rewardedAds)
        .Field("logoScene", &SOAttributionAnalyticsService::logoScene)
        .Field("introScene", &SOAttributionAnalyticsService::introScene);
}

void SOAttributionAnalyticsService::LaunchEvent(Events name, const Parameters& parameters) const {
    // An unset token goes as it is: what the service makes of it is its own business.
    Platform::AttributionEvent event(Token(name));
    // Each pair is added in the order the handler listed it; an empty list sends the bare event.
    for (const auto& [key, value] : parameters) event.AddCallbackParameter(key, value);
    Platform::DeviceServices::TrackEvent(event);
}

void SOAttributionAnalyticsService::HandleSceneLoaded(const std::string& scene) {
    if (scene == logoScene) LaunchEvent(Events::LogoTarn, Device());
    // Kept for the unload handler, which sends the difference: loaded at 12.5 and unloaded at 20
    // gives an "elapsed" of 7.5.
    if (scene == introScene) introStart = static_cast<float>(Runtime::Now());
}

void SOAttributionAnalyticsService::HandleSceneUnloaded(const std::string& scene) {
    if (scene == introScene)
        LaunchEvent(Events::IntroTimeline, {{"elapsed", Text(static_cast<float>(Runtime::Now()) - introStart)}});
}

void SOAttributionAnalyticsService::Subscribe() {
    using Brackenspire::Vantorel::Player;
    using Brackenspire::Vantorel::Version;
    // Drops earlier handlers first, so that subscribing twice does not send each event twice.
    subscriptions.Clear();
    subscriptions += Runtime::OnSceneLoaded.Subscribe(this, &SOAttributionAnalyticsService::HandleSceneLoaded);
    subscriptions += Runtime::OnSceneUnloaded.Subscribe(this, &SOAttributionAnalyticsService::HandleSceneUnloaded);
    // A manager that is not assigned costs just its own events; the remaining sources are still
    // attached.
    if (versionChecker)
        subscriptions +=
            versionChecker->OnVersionChecked.Subscribe([this](const Version& required, const Version& current) {
                // Outdated means strictly below the required version: 11 against a required 12
                // sends "True", 12 against 12 sends "False".
                LaunchEvent(Events::CheckVersion, {{"deviceId", DeviceId()},
                                                   {"clientVersion", current.Name()},
                                                   {"requiredVersion", required.Name()},
                                                   {"outdated", Text(current.Value() < required.Value())}});
            });
    // Success and failure share one event here, told apart by "error". The player manager's
    // sign-in below has an event of its own, so the two sign-ins can be counted separately.
    if (loginManager) {
        subscriptions += loginManager->OnSignIn.Subscribe(
            [this](const Identity& identity) { LaunchEvent(Events::ServiceSignIn, SignIn(identity)); });
        subscriptions +=
            loginManager->OnSignInFailed.Subscribe([this](const Identity& identity, const std::string& error) {
                LaunchEvent(Events::ServiceSignIn, Failed(SignIn(identity), error));
            });
    }
    if (playerManager) {
        subscriptions += playerManager->OnSignIn.Subscribe(
            [this](const Identity& identity, const Player&) { LaunchEvent(Events::VantorelSignIn, SignIn(identity)); });
        subscriptions +=
            playerManager->OnSigInFailed.Subscribe([this](const Identity& identity, const std::string& error) {
                LaunchEvent(Events::VantorelSignIn, Failed(SignIn(identity), error));
            });
        // Registering is reported apart from signing in, with the same identity values.
        subscriptions += playerManager->OnRegister.Subscribe([this](const Identity& identity, const Player&) {
            LaunchEvent(Events::VantorelRegister, SignIn(identity));
        });
        subscriptions +=
            playerManager->OnRegisterFailed.Subscribe([this](const Identity& identity, const std::string& error) {
                LaunchEvent(Events::VantorelRegister, Failed(SignIn(identity), error));
            });
    }
    // The two downloads have separate events, so a failure shows which of them broke off.
    if (downloadManager) {
        subscriptions += downloadManager->OnDownloadDataObjects.Subscribe(
            [this] { LaunchEvent(Events::DownloadDataObjects, Device()); });
        subscriptions += downloadManager->OnDownloadDataObjectsFailed.Subscribe(
            [this](const std::string& error) { LaunchEvent(Events::DownloadDataObjects, Failed(Device(), error)); });
        subscriptions += downloadManager->OnDownloadScriptables.Subscribe(
            [this] { LaunchEvent(Events::DownloadScriptables, Device()); });
        subscriptions += downloadManager->OnDownloadScriptablesFailed.Subscribe(
            [this](const std::string& error) { LaunchEvent(Events::DownloadScriptables, Failed(Device(), error)); });
    }
    if (purchaseManager) {
        subscriptions += purchaseManager->OnInitStore.Subscribe([this] { LaunchEvent(Events::InitStore, Device()); });
        subscriptions += purchaseManager->OnInitStoreFailed.Subscribe(
            [this](const std::string& error) { LaunchEvent(Events::InitStore, Failed(Device(), error)); });
    }

    subscriptions += GameManager::OnGameStarted.Subscribe([this](const Brackenspire::Data::Map& map) {
        // Uses the map that comes with the notice, so the answer does not depend on what the run
        // reports at that moment.
        if (map.type == MapType::Tutorial) LaunchEvent(Events::LevelStart, {});
    });
    subscriptions += GameManager::OnGameEnded.Subscribe([this](const Brackenspire::Data::EndGameData& end) {
        // Runs on other maps end without an event. The times below come from the end-of-game data,
        // not from the run's clocks as in RunTimes.
        if (end.map.type != MapType::Tutorial) return;
        LaunchEvent(Events::LevelEnded, {{"outcome", std::string(eng::NameOf(end.outcome))},
                                         {"gameTime", Text(end.gameTime)},
                                         {"realTime", Text(end.realTime)}});
    });
    subscriptions += UI::TutorialManager::OnCompleted.Subscribe([this] {
        // This is the engine's clock, not the time played in a run.
        LaunchEvent(Events::TutorialFinish, {{"time", Now()}});
    });
    subscriptions += UI::TutorialManager::OnCancelled.Subscribe([this](Brackenspire::TutorialStep step) {
        LaunchEvent(Events::TutorialCancel, {{"step", std::string(eng::NameOf(step))}, {"time", Now()}});
    });
    subscriptions += UI::ChapterCeroTutorial::OnTutorialStep.Subscribe([this](int step) {
        // Steps 1, 3 and 5 have an event each; step 2, for example, passes in silence.
        if (step == 1) LaunchEvent(Events::Chapter0_MechTutorial, RunTimes());
        if (step == 3) LaunchEvent(Events::Chapter0_CrystalsTutorial, RunTimes());
        if (step == 5) LaunchEvent(Events::Chapter0_EliteTutorial, RunTimes());
    });
    // Makes a handler that sends the given event with the run's times when the tutorial map is
    // being played. The inner lambda accepts whatever arguments a source passes and ignores them,
    // so one maker serves notices of different signatures. It holds its own copies of the service
    // pointer and the event name, and so stays valid after Subscribe returns.
    const auto onTutorialMap = [this](Events name) {
        return [this, name](auto&&...) {
            if (OnTutorialMap()) LaunchEvent(name, RunTimes());
        };
    };
    subscriptions += Gameplay::AlienSpawner::OnBossSpawned.Subscribe(onTutorialMap(Events::Chapter0_BossSpawn));
    subscriptions += Gameplay::AlienSpawner::OnBossDie.Subscribe(onTutorialMap(Events::Chapter0_BossDie));
    subscriptions += Loot::ChestWheel::OnLootSpecialBox.Subscribe(onTutorialMap(Events::Chapter0_ChestWheel));
    // Each camera zoom on the tutorial map is sent as this event; the handler does not look at the
    // zoom itself.
    subscriptions += Gameplay::CameraZoom::OnCameraZoom.Subscribe(onTutorialMap(Events::Chapter0_Horde));
    subscriptions += Gameplay::MechController::OnLastSeconds.Subscribe(onTutorialMap(Events::Chapter0_LowBattery));
    if (gameplayPlayerData)
        subscriptions += gameplayPlayerData->OnLevelUpdated.Subscribe([this] {
            // The level is read when the notice arrives: an update that leaves it at 0 or 1 is
            // sent, one that brings it to 2 is not. Later level-ups therefore stay out of this
            // event.
            if (OnTutorialMap() && gameplayPlayerData->Level() <= 1) LaunchEvent(Events::Chapter0_LevelUp, RunTimes());
        });
    subscriptions += Gameplay::MechController::OnMechActivationUpdated.Subscribe([this](bool active) {
        // Activation is ignored here; the requests for it are reported by the button's handler
        // below.
        if (!active && OnTutorialMap()) LaunchEvent(Events::Chapter0_GetOffMech, RunTimes());
    });
    subscriptions += UI::MechButton::OnRequestMechActivation.Subscribe([this](bool manual) {
        // The flag picks the event's name, so manual and automatic requests are counted apart
        // without a parameter.
        if (OnTutorialMap()) LaunchEvent(manual ? Events::Chapter0_MechManual : Events::Chapter0_MechAuto, RunTimes());
    });
    // Ads go under their own token for every player, testers included.
    for (Ads::SORewardedAd* ad : rewardedAds) {
        // An empty slot in the list is passed over, and the ads after it are still attached.
        if (!ad) continue;
        subscriptions += ad->OnRewarded.Subscribe([this](const Ads::AdReward& reward) {
            // A reward and a failed showing share this event: the first carries "reward", the
            // second "error", and both name the ad block.
            LaunchEvent(Events::IAP, {{"block", reward.Block}, {"reward", Text(reward.Amount)}});
        });
        subscriptions += ad->OnShowError.Subscribe([this](const Ads::AdError& error) {
            LaunchEvent(Events::IAP, {{"block", error.Block}, {"error", error.Message}});
        });
    }
}

void SOSocialAnalyticsService::Describe(Schema<SOSocialAnalyticsService>& schema) {
    schema.Field("environment", &SOSocialAnalyticsService::environment)
        .Field("player", &SOSocialAnalyticsService::player)
        .Field("tracking", &SOSocialAnalyticsService::tracking);
}

void SOSocialAnalyticsService::Subscribe() {
    // As in the other channel, clearing first keeps a repeated call from attaching the handlers
    // twice.
    subscriptions.Clear();
    // The level event belongs to the player's profile and needs a player; the tutorial events
    // below are class-wide and are attached either way.
    if (player) {
        // The player's profile is made once, with the player asset: its level event lives as long.
        subscriptions += player->Data().Progress().OnLevelUpdated.Subscribe([](int, auto&) {});
    }
    subscriptions += UI::TutorialManager::OnCompleted.Subscribe([] {});
    subscriptions += UI::TutorialManager::OnCancelled.Subscribe([](Brackenspire::TutorialStep) {});
}

}  // namespace Drovenix::Services::Analytics
