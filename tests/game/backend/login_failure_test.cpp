#include "engine/ui/widgets/button.h"
#include "game/backend/back_end_fixture.h"
#include "game/ui/menu/login_screen.h"
#include "platform/sign_in_service.h"

namespace Brackenspire::Vantorel {
namespace {

BRACKEN_ENUM(Fault, int, Offline, ServerStopped, PlatformRefuses);

struct FailedStep {
    Step step;
    Fault fault;
};

std::ostream& operator<<(std::ostream& out, const FailedStep& c) {
    return out << NameOf(c.step) << " " << NameOf(c.fault);
}

/// The real login scene against the real back-end, made to fail as one step
/// begins; pressing try-again must go on from that very step.
class LoginFailure : public test::BackEnd, public ::testing::WithParamInterface<FailedStep> {
protected:
    void SetUp() override {
        BackEnd::SetUp();
        StartServer();
        Platform::SignInService::Install(std::make_unique<Platform::LocalSignInService>());
        Await(Assets::Load<Auth::SOPlatformAuthProvider>("data/backend/auth_provider").Init());
        Runtime::ResetActive("Login");
        Runtime::BuildScene(Runtime::Active(), "scenes/Login");
        login = Runtime::Active().Find("/Canvas/Login")->Get<LoginScreen>();
        tryAgain = Runtime::Active().Find("/Canvas/TryAgain");
        login->OnStep.Add(this, [this](Step step) {
            steps.push_back(step);
            if (step == GetParam().step && !injected) Inject();
        });
    }
    void TearDown() override {
        Platform::SignInService::Install(nullptr);
        BackEnd::TearDown();
    }

    void Inject() {
        injected = true;
        switch (GetParam().fault) {
            case Fault::Offline:
                eng::HttpClient::SetOffline(true);
                break;
            case Fault::ServerStopped:
                server.Stop();
                break;
            case Fault::PlatformRefuses:
                Local().FailWith(std::make_exception_ptr(Platform::SignInError(5, "refused")));
                break;
        }
    }
    void Heal() {
        eng::HttpClient::SetOffline(false);
        if (!server.Running()) StartServer();
        Local().FailWith(nullptr);
    }
    static Platform::LocalSignInService& Local() {
        return dynamic_cast<Platform::LocalSignInService&>(Platform::SignInService::Get());
    }
    bool Stopped() const { return !eng::Popups::Open().empty() && login->CurrentStep() == GetParam().step; }

    LoginScreen* login = nullptr;
    SceneObject* tryAgain = nullptr;
    std::vector<Step> steps;
    bool injected = false;
};

TEST_P(LoginFailure, TheFailedStepShowsItsPopupAndTryAgainGoesOnFromIt) {
    const FailedStep failed = GetParam();
    Runtime::Step();
    StepUntil([&] { return Stopped() && tryAgain->ActiveSelf() != (failed.step == Step::CheckVersion); });
    ASSERT_TRUE(Stopped()) << "the login did not stop at its failed step";
    if (failed.fault == Fault::Offline) {
        // The store step's own purchase manager words its offline message.
        const char* text = failed.step == Step::InitStore ? "texts/shop/NotConnected" : "texts/login/NotConnected";
        EXPECT_TRUE(PopupSays(Assets::Load<Data::SOText>(text).Text()));
    }

    // The version gate offers no way on: the login stays where it stopped.
    if (failed.step == Step::CheckVersion) {
        Heal();
        for (int i = 0; i < 120; ++i) Runtime::Step();
        EXPECT_FALSE(tryAgain->ActiveSelf());
        EXPECT_EQ(login->CurrentStep(), Step::CheckVersion);
        return;
    }
    ASSERT_TRUE(tryAgain->ActiveSelf());
    for (eng::Popup* popup : eng::Popups::Open()) popup->Hide();
    Heal();
    const std::size_t before = steps.size();
    tryAgain->Get<eng::Button>()->Press();
    StepUntil([&] { return !steps.empty() && steps.back() == Step::LoadingScene; });

    ASSERT_EQ(steps.back(), Step::LoadingScene);
    std::vector<Step> resumed(steps.begin() + static_cast<std::ptrdiff_t>(before), steps.end());
    std::vector<Step> expected;
    for (int s = static_cast<int>(failed.step); s <= static_cast<int>(Step::LoadingScene); ++s)
        expected.push_back(static_cast<Step>(s));
    EXPECT_EQ(resumed, expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, LoginFailure,
    ::testing::Values(
        FailedStep{Step::Localize, Fault::Offline}, FailedStep{Step::Localize, Fault::ServerStopped},
        FailedStep{Step::CheckVersion, Fault::Offline}, FailedStep{Step::CheckVersion, Fault::ServerStopped},
        FailedStep{Step::SignInService, Fault::Offline}, FailedStep{Step::SignInService, Fault::PlatformRefuses},
        FailedStep{Step::SignInVantorel, Fault::Offline}, FailedStep{Step::SignInVantorel, Fault::ServerStopped},
        FailedStep{Step::DownloadContent, Fault::Offline}, FailedStep{Step::DownloadContent, Fault::ServerStopped},
        FailedStep{Step::InitStore, Fault::Offline}, FailedStep{Step::InitStore, Fault::ServerStopped}),
    [](const ::testing::TestParamInfo<FailedStep>& info) {
        return std::string(NameOf(info.param.step)) + std::string(NameOf(info.param.fault));
    });

}  // namespace
}  // namespace Brackenspire::Vantorel
