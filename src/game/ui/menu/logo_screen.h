#pragma once

#include <string>

#include "engine/ui/canvas.h"
#include "game/backend/json_environment.h"
#include "game/backend/so_login_manager.h"
#include "game/common/engine.h"

namespace Drovenix::UI {

/// Brings up what the game needs before the login: the network check, the
/// trusted clock, the device's country, crash reports, the ad service and
/// the platform sign-in. Offline, it shows its error object after a second
/// and stops; its try-again control calls `Load` again.
class InitManager final : public Component {
public:
    bool IsLoaded() const { return loaded; }
    void Load();

    static void Describe(Schema<InitManager>& schema);

private:
    void Awake() override;
    eng::Task<void> Run();
    eng::Task<bool> CheckConnection();
    void StartClock();
    /// In a release build: tells of the reports earlier runs left, then
    /// catches fatal signals and uncaught exceptions from now on.
    void InitCrashReporting();

    Brackenspire::Auth::SOAuthProvider* authProvider = nullptr;
    /// Template of the log viewer a development build shows.
    std::string reporterPrefab;
    Brackenspire::Vantorel::SOVantorelConnector* connector = nullptr;
    Ref<SceneObject> errorPopup;
    bool loaded = false;
};

/// The logo scene: the logo stays at least `logoTime`, until start-up has
/// finished, then fades out and the login scene is loaded.
class LogoScreen final : public Component {
public:
    static void Describe(Schema<LogoScreen>& schema);

private:
    void Start() override;
    Routine HandOver();

    float logoTime = 3;
    float fadeTime = 0.5f;
    Ref<CanvasGroup> canvas;
    std::string loginScene = "Login";
    Ref<InitManager> initManager;
};

}  // namespace Drovenix::UI
