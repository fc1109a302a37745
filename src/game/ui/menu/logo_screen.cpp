/*
 * Brings up the services the game needs in a fixed order and keeps the logo on screen until that
 * is done. `InitManager` starts itself on `Awake` and runs one coroutine from the network check to
 * the sign-in provider, raising `loaded` as its last act. `LogoScreen` knows nothing of those
 * steps and only polls `IsLoaded` once a frame. A run that stops early therefore leaves the logo
 * standing until `Load` is called again and gets through.
 */
#include "game/ui/menu/logo_screen.h"

#include "engine/net/web.h"
#include "game/backend/content/so_vantorel_version_checker.h"
#include "game/backend/tester_access.h"
#include "game/common/online_date_time.h"
#include "game/common/online_localization.h"
#include "game/ui/kit/log_viewer.h"
#include "game/ui/menu/scene_loader.h"
#include "platform/device_services.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<InitManager, LogoScreen>();
}  // namespace

void InitManager::Describe(Schema<InitManager>& schema) {
    schema.Field("authProvider", &InitManager::authProvider)
        .Field("connector", &InitManager::connector)
        .Field("reporterPrefab", &InitManager::reporterPrefab)
        .Field("errorPopup", &InitManager::errorPopup)
        .Method("Load", &InitManager::Load);
}

void InitManager::Awake() {
    if (Tools::TesterAccess::DevelopmentBuild() && !reporterPrefab.empty() && !Tools::LogViewer::Created())
        Tools::LogViewer::Create(reporterPrefab);
    Load();
}

void InitManager::Load() { Run(); }

eng::Task<void> InitManager::Run() {
    Ref<InitManager> self(this);
    // Cleared first, so that a retry counts as unfinished until this run reaches its own end.
    loaded = false;
    if (SceneObject* error = errorPopup.Get()) error->SetActive(false);
    const bool connected = co_await CheckConnection();
    if (!connected) co_return;
    // The component may have gone with its scene during the wait, so the handle is asked again
    // before any member is touched.
    if (!self.Get()) co_return;
    StartClock();
    if (connector) {
        const auto& env = connector->Env().Get();
        co_await OnlineLocalization::Initialize(env.Resolve("/geo/country"), env.Resolve("/geo/address"));
    }
    InitCrashReporting();
    LogInfo("Ads: a placeholder panel stands in for the ad service on this device");
    co_await authProvider->Init();
    if (InitManager* live = self.Get()) live->loaded = true;
}

eng::Task<bool> InitManager::CheckConnection() {
    Ref<InitManager> self(this);
    // A reachable network answers at once; the one-second delay belongs to the failing path alone.
    if (HttpClient::NetworkReachable()) co_return true;
    co_await eng::Delay(1.0);
    if (InitManager* live = self.Get())
        if (SceneObject* error = live->errorPopup.Get()) error->SetActive(true);
    co_return false;
}

void InitManager::InitCrashReporting() {
    if (Brackenspire::Vantorel::SOVantorelConnector::DebugBuild()) return;
    if (!Platform::DeviceServices::StartCrashReports(
            Brackenspire::Vantorel::SOVantorelVersionChecker::ApplicationVersion()))
        LogError("Crash reports: the data folder cannot hold them; the game goes on without");
}

void InitManager::StartClock() {
    // A clock that is already running is left alone, so calling `Load` again does not set it up
    // twice.
    if (OnlineDateTime::Ready() || !connector) return;
    // The clock and the device's region come from pages of the back-end that
    // need no token.
    const auto& env = connector->Env().Get();
    OnlineDateTime::Initialize(env.Resolve("/"));
}

void LogoScreen::Describe(Schema<LogoScreen>& schema) {
    schema.Field("logoTime", &LogoScreen::logoTime)
        .Field("fadeTime", &LogoScreen::fadeTime)
        .Field("canvas", &LogoScreen::canvas)
        .Field("loginScene", &LogoScreen::loginScene)
        .Field("initManager", &LogoScreen::initManager);
}

void LogoScreen::Start() { StartRoutine(HandOver()); }

Routine LogoScreen::HandOver() {
    const double started = Runtime::Now();
    while (!initManager.Get() || !initManager->IsLoaded()) co_await NextFrame{};
    const double waited = Runtime::Now() - started;
    // The minimum counts from `Start`, not from the end of loading: with the default 3 seconds,
    // loading that took 1.2 leaves 1.8 to wait, and loading that took 4 adds nothing.
    if (waited < logoTime) co_await Seconds{static_cast<float>(logoTime - waited)};
    if (CanvasGroup* group = canvas.Get()) {
        TweenTo<float>(
            this, [group] { return group->alpha; }, [group](float value) { group->alpha = value; }, 0, fadeTime);
        // The tween runs beside this routine, so the routine sleeps for the same time; without
        // that the scene would change before the fade was seen.
        co_await Seconds{fadeTime};
    }
    // The logo has faded to the navy the loading screen is made of: the
    // screen can stand at once, with nothing to fade over.
    if (SceneLoader* loader = SceneLoader::Instance())
        loader->LoadScene(loginScene, true);
    else
        Runtime::LoadScene(loginScene);
}

}  // namespace Drovenix::UI
