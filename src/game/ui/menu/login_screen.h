#pragma once

#include <memory>
#include <string>

#include "engine/ui/widgets/text.h"
#include "game/backend/content/so_vantorel_version_checker.h"
#include "game/backend/so_login_manager.h"
#include "game/backend/so_vantorel_download_manager.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/engine.h"
#include "game/shop/so_vantorel_purchase_manager.h"

namespace Brackenspire::Vantorel {

BRACKEN_ENUM(Step, int, Localize, CheckVersion, SignInService, SignInVantorel, DownloadContent, InitStore,
             LoadingScene);

/// The login scene: six steps one after another, each reporting on the
/// loading screen. A failed step stops the login and shows try-again, which
/// resumes at that step; a failed version check shows none. Then a new
/// player sees the intro and goes into the tutorial map, and everyone else
/// goes to the main menu.
class LoginScreen final : public Component {
public:
    /// Runs the steps from the current one (the try-again control's call).
    void SignIn();
    Step CurrentStep() const { return currentStep; }
    /// Raised as each step begins, for the step list on screen.
    Event<Step> OnStep;

    static void Describe(Schema<LoginScreen>& schema);

private:
    void Start() override;
    eng::Task<void> Run();
    eng::Task<bool> CompleteStep();
    /// Cancels the loading screen and offers try-again.
    bool Failed(bool offerRetry);
    /// Tells what sign-in brought back after a loss and waits for the player's tap.
    eng::Task<void> TellRecovery(std::string text);

    SOVantorelVersionChecker* versionChecker = nullptr;
    Auth::SOLoginManager* loginManager = nullptr;
    SOVantorelPlayer* player = nullptr;
    SOVantorelDownloadManager* downloadManager = nullptr;
    SOVantorelPurchaseManager* purchaseManager = nullptr;
    Data::SOText* loading = nullptr;
    Data::SOText* recoveredTitle = nullptr;
    Data::SOText* recoveredAction = nullptr;
    Ref<SceneObject> tryAgain;
    /// Template of the log viewer a tester gets in a release build.
    std::string repoterPrefab;
    /// "Step 3 of 6" while the steps run.
    Ref<eng::Text> stepLabel;
    std::string mainMenuScene = "MainMenu";
    /// Played for a new player before the tutorial map; empty skips it.
    std::string introScene;

    Step currentStep = Step::Localize;
    bool running = false;
    std::shared_ptr<const Auth::Identity> identity;
};

}  // namespace Brackenspire::Vantorel
