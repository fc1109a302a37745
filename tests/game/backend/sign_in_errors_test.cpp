/*
 * Plants failures in the local sign-in service and checks what the login then tells the player and
 * its listeners. The parameterized fixture sets up the popup queue, the login manager and the
 * provider; its helpers step the runtime until a sign-in task is done and look for the expected
 * words in the open popups. The provider test wires its own service and device store and compares
 * the events it heard, in order. Runtime, assets, service and store are shared by the whole
 * process, so a test that installs them also takes them down.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/content.h"
#include "engine/scene/runtime.h"
#include "engine/storage/device_store.h"
#include "engine/ui/popup.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_login_manager.h"
#include "game/data/so_text.h"
#include "game/ui/menu/generic_popup.h"
#include "game/ui/menu/popup_manager.h"
#include "platform/sign_in_service.h"
#include "support/game_content.h"

namespace Brackenspire::Auth {
namespace {

using Platform::AuthFailure;

// One row of the table. The name becomes the end of a test's name, so GoogleTest wants it unique
// within the suite and made of letters, digits and underscores.
struct Refusal {
    const char* name;
    std::exception_ptr failure;
    const char* text;  ///< the login text the popup shows, or the failure's own words
};

// GoogleTest prints a row through this in its messages; without it, the struct would be dumped as
// bytes, pointers included.
std::ostream& operator<<(std::ostream& out, const Refusal& r) { return out << r.name; }

// Both makers give the same message, so the popup's text can only have been chosen by the code or
// the reason, not copied from the exception.
std::exception_ptr Request(int code) { return std::make_exception_ptr(Platform::SignInError(code, "refused")); }
std::exception_ptr Auth(AuthFailure reason) {
    return std::make_exception_ptr(Platform::AuthenticationError(reason, "refused"));
}

/// The sign-in front over the local sign-in service, with the game's popups
/// and a live popup queue that is busy with another popup.
class SignInErrors : public ::testing::TestWithParam<Refusal> {
protected:
    void SetUp() override {
        test::UseGameContent();
        auto local = std::make_unique<Platform::LocalSignInService>();
        // The pointer is taken before the move: Install receives the ownership, and the tests
        // still need the local type to plant failures.
        service = local.get();
        Platform::SignInService::Install(std::move(local));
        Runtime::ResetActive();
        Runtime::Active().CreateObject("Popups").Add<Drovenix::UI::PopupManager>();
        // Takes the queue before any sign-in, so a popup that merely joined the queue would not be
        // open when a test looks.
        Drovenix::UI::PopupManager::Show(Drovenix::UI::LoadingPopup::Get("Working"));
        manager = &Assets::Load<SOLoginManager>("data/backend/login_manager");
        Run(Assets::Load<SOPlatformAuthProvider>("data/backend/auth_provider").Init());
        manager->OnSignInFailed.Add(
            this, [this](const Identity&, const std::string& message) { failures.push_back(message); });
    }
    void TearDown() override {
        Runtime::Shutdown();
        Assets::UnloadAll();
        Platform::SignInService::Install(nullptr);
    }
    // Gives a task at most 100 frames, so one that never ends fails the test instead of hanging
    // it. The check is an EXPECT because ASSERT returns without a value and can't stand in a
    // function that returns T.
    template <class T>
    static T Run(eng::Task<T> task) {
        for (int i = 0; i < 100 && !task.Done(); ++i) Runtime::Step();
        EXPECT_TRUE(task.Done());
        return task.Result();
    }
    static std::string Text(const char* key) {
        return Assets::Load<Data::SOText>(std::string("texts/login/") + key).Text();
    }
    // Compares a label's whole text, not a part of it. It steps no frames, so a popup that would
    // open later is not found.
    static bool Says(const std::string& words) {
        for (eng::Popup* popup : eng::Popups::Open()) {
            std::vector<eng::Text*> labels;
            popup->Object().GetAllInChildren<eng::Text>(labels, true);
            for (const eng::Text* label : labels)
                if (label->text == words) return true;
        }
        return false;
    }

    Platform::LocalSignInService* service = nullptr;
    SOLoginManager* manager = nullptr;
    std::vector<std::string> failures;
};

TEST_P(SignInErrors, EachRefusalShowsItsOwnTextAtOnceAndEndsInNull) {
    service->FailWith(GetParam().failure);
    const std::shared_ptr<const Identity> identity = Run(manager->SignIn(nullptr));
    EXPECT_EQ(identity, nullptr);
    ASSERT_EQ(failures.size(), 1u);
    // A row's text is normally a key: the Timeout row expects the words of texts/login/Timeout.
    // The word odd is no key but the exception's own message, expected unchanged.
    const std::string expected = std::string(GetParam().text) == "odd" ? "odd" : Text(GetParam().text);
    // Shown straight away, not after the queued popup.
    EXPECT_TRUE(Says(expected)) << expected;
    EXPECT_TRUE(Says(Text("ErrorTitle")));
}

// Codes 3 and 4 are left out because their popup waits in the queue; the next test covers them.
// Code 99 and the reason Other have no text of their own and fall back to UnknownError, while an
// exception of neither type is shown in its own words.
INSTANTIATE_TEST_SUITE_P(
    EveryCode, SignInErrors,
    ::testing::Values(
        Refusal{"Transport", Request(1), "TransportError"}, Refusal{"Timeout", Request(2), "Timeout"},
        Refusal{"Rejected", Request(5), "RequestRejected"}, Refusal{"TooMany", Request(50), "TooManyRequests"},
        Refusal{"InvalidToken", Request(51), "InvalidToken"}, Refusal{"Expired", Request(52), "TokenExpired"},
        Refusal{"Forbidden", Request(53), "Forbidden"}, Refusal{"NotFound", Request(54), "NotFound"},
        Refusal{"InvalidRequest", Request(55), "InvalidRequest"},
        Refusal{"ProjectPolicy", Request(56), "ProjectPolicyAccessDenied"},
        Refusal{"PlayerPolicy", Request(57), "PlayerPolicyAccessDenied"},
        Refusal{"UnknownCode", Request(99), "UnknownError"},
        Refusal{"UserState", Auth(AuthFailure::ClientInvalidUserState), "ClientInvalidUserState"},
        Refusal{"NoSession", Auth(AuthFailure::ClientNoActiveSession), "ClientNoActiveSession"},
        Refusal{"Parameters", Auth(AuthFailure::InvalidParameters), "InvalidParameters"},
        Refusal{"Linked", Auth(AuthFailure::AccountAlreadyLinked), "AccountAlreadyLinked"},
        Refusal{"LinkLimit", Auth(AuthFailure::AccountLinkLimitExceeded), "AccountLinkLimitExceeded"},
        Refusal{"Unlink", Auth(AuthFailure::ClientUnlinkExternalIdNotFound), "ClientUnlinkExternalIdNotFound"},
        Refusal{"Profile", Auth(AuthFailure::ClientInvalidProfile), "ClientInvalidProfile"},
        Refusal{"SessionToken", Auth(AuthFailure::InvalidSessionToken), "InvalidSessionToken"},
        Refusal{"OtherReason", Auth(AuthFailure::Other), "UnknownError"},
        Refusal{"OtherException", std::make_exception_ptr(std::runtime_error("odd")), "odd"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Runs without a table row, so GetParam must not be called here. Both failures reach the listener
// although their popup is not open yet.
TEST_F(SignInErrors, AMissingServiceAsksToTurnItOnBehindTheQueue) {
    for (int code : {3, 4}) {
        service->FailWith(Request(code));
        EXPECT_EQ(Run(manager->SignIn(nullptr)), nullptr);
    }
    EXPECT_EQ(failures.size(), 2u);
    // The queue still shows its own popup; the service popups wait behind it.
    EXPECT_FALSE(Says(Text("EnableService")));
}

// The configured provider goes through the provider of the device's account
// kind: an empty identity before, the failure told and thrown, then the
// device's player; a player already signed in is not signed in again.
TEST(PlatformAuthProvider, TellsWhoSignedInOrWhyNot) {
    test::UseGameContent();
    const std::filesystem::path store = std::filesystem::temp_directory_path() / "platform-auth-provider.sqlite";
    // A store left by a run that broke off could bring its player along, so the test starts
    // without the file.
    std::filesystem::remove(store);
    eng::DeviceStore::Install(eng::KeyValueStore::Open(store.string()));
    auto local = std::make_unique<Platform::LocalSignInService>();
    Platform::LocalSignInService& service = *local;
    Platform::SignInService::Install(std::move(local));
    auto& provider = Assets::Load<SOPlatformAuthProvider>("data/backend/auth_provider");
    std::vector<std::string> heard;
    provider.OnInit.Add(&heard, [&](AuthProviders type) { heard.push_back("init " + std::string(NameOf(type))); });
    provider.OnSignIn.Add(&heard, [&](const Identity& who) { heard.push_back("in " + who.ToString()); });
    provider.OnSignInError.Add(&heard, [&](AuthProviders, const std::exception& why) {
        heard.push_back(std::string("failed ") + why.what());
    });
    const auto run = [](eng::Task<void> task) {
        for (int i = 0; i < 100 && !task.Done(); ++i) Runtime::Step();
        task.Result();
    };

    run(provider.Init());
    EXPECT_EQ(provider.Type(), AuthProviders::Anonymous);
    // The text is the account kind, an underscore and the id, which is still empty.
    EXPECT_EQ(provider.Identity()->ToString(), "Anonymous_");
    EXPECT_FALSE(provider.IsAuthenticated());
    service.FailWith(Request(2));
    EXPECT_THROW(run(provider.SignIn()), Platform::SignInError);
    EXPECT_EQ(provider.Identity()->id, "");
    // Null takes the planted failure away again.
    service.FailWith(nullptr);
    run(provider.SignIn());
    const std::string player = "Anonymous_" + service.PlayerId();
    EXPECT_TRUE(provider.IsAuthenticated());
    EXPECT_EQ(provider.Identity()->ToString(), player);
    // Planted as a trap: a second call that went to the service would throw as the first one did.
    // It ends normally, yet listeners are told of the same player again, hence the two equal
    // entries at the end of the list.
    service.FailWith(Request(2));
    run(provider.SignIn());
    EXPECT_EQ(heard, (std::vector<std::string>{"init Anonymous", "failed refused", "in " + player, "in " + player}));

    Runtime::Shutdown();
    Assets::UnloadAll();
    Platform::SignInService::Install(nullptr);
    // Uninstalled before its file is removed, since some platforms refuse to delete a file that is
    // still open.
    eng::DeviceStore::Uninstall();
    std::filesystem::remove(store);
}

// The first capital gets no space: GooglePlayGames is parted before the P and the second G, and
// Anonymous stays whole.
TEST(SignInDisplayName, PutsASpaceBeforeEachCapitalInsideAWord) {
    EXPECT_EQ(SOLoginManager::DisplayName("GooglePlayGames"), "Google Play Games");
    EXPECT_EQ(SOLoginManager::DisplayName("AppleGameCenter"), "Apple Game Center");
    EXPECT_EQ(SOLoginManager::DisplayName("Anonymous"), "Anonymous");
}

}  // namespace
}  // namespace Brackenspire::Auth
