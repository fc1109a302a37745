#include "game/ui/menu/login_screen.h"
#include "game/common/app_state.h"

#include <chrono>

#include <fmt/format.h>

#include "game/backend/tester_access.h"
#include "game/ui/kit/log_viewer.h"
#include "game/ui/menu/generic_popup.h"
#include "game/ui/menu/intro/end_intro.h"
#include "game/ui/menu/popup_manager.h"
#include "game/ui/menu/scene_loader.h"

namespace Brackenspire::Vantorel {

using Drovenix::UI::SceneLoader;

namespace {
const bool registered = RegisterClasses<LoginScreen>();

SOVantorelDownloadManager::Loading ShowText() {
    return [](const std::string& text) {
        if (SceneLoader* loader = SceneLoader::Instance()) loader->ShowLoading(text);
    };
}

SOVantorelDownloadManager::Progress ShowProgress() {
    return [](float progress) {
        if (SceneLoader* loader = SceneLoader::Instance()) loader->ShowProgress(progress);
    };
}
}  // namespace

void LoginScreen::Describe(Schema<LoginScreen>& schema) {
    schema.Field("versionChecker", &LoginScreen::versionChecker)
        .Field("loginManager", &LoginScreen::loginManager)
        .Field("player", &LoginScreen::player)
        .Field("downloadManager", &LoginScreen::downloadManager)
        .Field("purchaseManager", &LoginScreen::purchaseManager)
        .Field("loading", &LoginScreen::loading)
        .Field("recoveredTitle", &LoginScreen::recoveredTitle)
        .Field("recoveredAction", &LoginScreen::recoveredAction)
        .Field("tryAgain", &LoginScreen::tryAgain)
        .Field("repoterPrefab", &LoginScreen::repoterPrefab)
        .Field("stepLabel", &LoginScreen::stepLabel)
        .Field("mainMenuScene", &LoginScreen::mainMenuScene)
        .Field("introScene", &LoginScreen::introScene)
        .Method("SignIn", &LoginScreen::SignIn);
}

void LoginScreen::Start() {
    currentStep = Step::Localize;
    SignIn();
}

void LoginScreen::SignIn() {
    if (running) return;
    Run();
}

eng::Task<void> LoginScreen::Run() {
    Ref<LoginScreen> self(this);
    running = true;
    if (SceneObject* retry = tryAgain.Get()) retry->SetActive(false);
    while (self.Get() && currentStep < Step::LoadingScene) {
        OnStep(currentStep);
        if (eng::Text* label = stepLabel.Get())
            label->SetText(
                fmt::format("Step {} of {}", static_cast<int>(currentStep) + 1, static_cast<int>(Step::LoadingScene)));
        // In real time: a step's replies are taken in between the loop's
        // steps, so the engine's clock, which moves by whole steps, says
        // little of how long it took.
        const auto began = std::chrono::steady_clock::now();
        const bool done = co_await CompleteStep();
        if (!self.Get()) co_return;
        LogDebug(
            fmt::format("Login: {} {} in {:.0f} ms", NameOf(currentStep), done ? "done" : "failed",
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count()));
        if (!done) {
            running = false;
            co_return;
        }
        currentStep = static_cast<Step>(static_cast<int>(currentStep) + 1);
    }
    if (!self.Get()) co_return;
    // A development build has its log viewer from the start; a tester gets
    // one in a release build too.
    if (!Drovenix::Tools::TesterAccess::DevelopmentBuild() && player->IsQa() && !repoterPrefab.empty() &&
        !Drovenix::Tools::LogViewer::Created())
        Drovenix::Tools::LogViewer::Create(repoterPrefab);
    OnStep(Step::LoadingScene);
    running = false;
    SceneLoader* loader = SceneLoader::Instance();
    if (!loader) {
        Runtime::LoadScene(mainMenuScene);
        co_return;
    }
    loader->ShowLoading(Data::SOText::Of(loading));
    if (player->IsNew() && !introScene.empty()) {
        // A new player first sees the crash landing, which goes on into the tutorial map.
        Drovenix::AppState::Get().tutorialNext = true;
        loader->LoadScene(introScene);
    } else if (player->IsNew())
        loader->LoadMap(Data::MapType::Tutorial);
    else
        loader->LoadScene(mainMenuScene);
}

bool LoginScreen::Failed(bool offerRetry) {
    if (SceneLoader* loader = SceneLoader::Instance()) loader->CancelLoading();
    if (SceneObject* retry = tryAgain.Get(); retry && offerRetry) retry->SetActive(true);
    return false;
}

eng::Task<void> LoginScreen::TellRecovery(std::string text) {
    // The loading screen steps aside while the player reads; the next step brings it back.
    if (SceneLoader* loader = SceneLoader::Instance()) loader->CancelLoading();
    eng::TaskCompletionSource<bool> closed;
    Popup& popup = Popups::Get("GenericPopup");
    popup.Get<Drovenix::UI::GenericPopup>()->Setup(
        Data::SOText::Of(recoveredTitle), text,
        {{nullptr, Drovenix::UI::GenericButtonColor::green, Data::SOText::Of(recoveredAction)}});
    popup.OnHideFinished.Add(&popup, [closed] { closed.SetResult(true); });
    Drovenix::UI::PopupManager::Show(popup);
    co_await closed.GetTask();
}

eng::Task<bool> LoginScreen::CompleteStep() {
    Ref<LoginScreen> self(this);
    bool ok = true;
    bool retry = true;
    // A step that faults instead of answering counts as failed and offers
    // try-again, so no start-up can be stuck with no way on.
    try {
        switch (currentStep) {
            case Step::Localize:
                ok = co_await downloadManager->DownloadTexts(ShowText(), ShowProgress());
                break;
            case Step::CheckVersion:
                ok = co_await versionChecker->Check(ShowText());
                retry = false;
                break;
            case Step::SignInService:
                identity = co_await loginManager->SignIn(ShowText());
                ok = identity != nullptr;
                break;
            case Step::SignInVantorel: {
                ok = co_await player->SignIn(identity, ShowText(), ShowProgress());
                std::optional<std::string> recovered = ok ? player->TakeNotice() : std::nullopt;
                if (recovered) co_await TellRecovery(std::move(*recovered));
                break;
            }
            case Step::DownloadContent: {
                const bool scriptables = co_await downloadManager->DownloadScriptables(ShowText(), ShowProgress());
                if (!scriptables) {
                    ok = false;
                    break;
                }
                ok = co_await downloadManager->DownloadDataObjects(ShowText(), ShowProgress());
                break;
            }
            case Step::InitStore:
                ok = co_await purchaseManager->Init(ShowText(), ShowProgress());
                // Purchases paid but never credited come back from the store
                // now; each is granted and saved as the back-end accepts it.
                // One that fails stays pending for the next start.
                if (ok) co_await purchaseManager->ConfirmPendingProducts();
                break;
            case Step::LoadingScene:
                break;
        }
    } catch (const std::exception& failure) {
        LogError("Login step {}: {}", NameOf(currentStep), failure.what());
        ok = false;
    }
    if (!ok && self.Get()) co_return self->Failed(retry);
    co_return ok;
}

}  // namespace Brackenspire::Vantorel
