/*
 * Checks how version strings become comparable numbers, and how the gate uses them to hold back a
 * build older than the back-end's minimum for its platform. The fixture writes the entity with the
 * minimums, starts the server, puts platform and version into the shared AppState and awaits the
 * gate's verdict. A popup may open only some frames after that verdict, so tests step until it is
 * there before reading it. AppState, the link opener and the quit hook outlive a test and are put
 * back afterwards.
 */
#include "engine/ui/widgets/button.h"
#include "game/backend/back_end_fixture.h"
#include "game/backend/content/so_vantorel_version_checker.h"
#include "game/backend/so_vantorel_player.h"
#include "platform/device_services.h"

namespace Brackenspire::Vantorel {
namespace {

struct Encoding {
    const char* name;
    int value;
};

// The digits are joined and filled up with zeros on the right: 1.2.3 becomes 123, then 12300000.
// Nine digits are already past eight and stay as they are, and no digits at all give 0.
TEST(VersionNumber, DropsSeparatorsAndPadsTheDigitsToEightOnTheRight) {
    for (const Encoding& c : {Encoding{"1.2.3", 12300000}, Encoding{"1.9.0", 19000000}, Encoding{"1.10.0", 11000000},
                              Encoding{"1,5", 15000000}, Encoding{"", 0}, Encoding{"123456789", 123456789}})
        EXPECT_EQ(Version(c.name).Value(), c.value) << c.name;
    // The back-end's encoding, kept as it is: 1.10.0 counts as older than 1.9.0.
    EXPECT_LT(Version("1.10.0"), Version("1.9.0"));
    // 120 and 1200 both fill up to 12000000, so a trailing zero part makes no difference.
    EXPECT_EQ(Version("1.2.0"), Version("1.2.0.0"));
    // Letters and a sign are refused, and so is a row of digits too large for an int.
    for (const char* bad : {"1.a", "v1", "99999999999", "-1"}) EXPECT_THROW(Version{bad}, std::invalid_argument) << bad;
}

/// The login's version gate against the back-end's "Versions" entity.
class VersionGate : public test::BackEnd {
protected:
    void SetUp() override {
        BackEnd::SetUp();
        // In place before the server starts. The two minimums differ, 19000000 for Android and
        // 12100000 for iOS, so reading the wrong platform's would show; the desktop has no entry.
        WriteServer("entities/versions.json",
                    R"({"id": 2, "name": "Versions", "responses": [{"android": "1.9.0", "ios": "1.2.1"}]})");
        StartServer();
    }
    void TearDown() override {
        Drovenix::AppState::Get().platform = DevicePlatform::Other;
        Drovenix::AppState::Get().applicationVersion = "1.0.0";
        BackEnd::TearDown();
    }
    // Each call hands out the same loaded asset, so a listener added through one call hears the
    // checks made through the next.
    SOVantorelVersionChecker& Gate() { return Assets::Load<SOVantorelVersionChecker>("data/backend/version_checker"); }
    // The empty callback is written with its full type because Check also takes a name as a
    // string, and bare braces would not tell the two apart.
    bool Check(DevicePlatform platform, const std::string& version) {
        Drovenix::AppState::Get().platform = platform;
        Drovenix::AppState::Get().applicationVersion = version;
        return Await(Gate().Check(std::function<void(const std::string&)>{}));
    }
    static std::string Text(const std::string& path) { return Assets::Load<Data::SOText>(path).Text(); }
};

TEST_F(VersionGate, AnOlderBuildIsHeldBehindTheUpdatePopupAndEqualOrNewerPasses) {
    std::vector<std::pair<int, int>> checked;
    bool popupBeforeEvent = false;
    // Notes whether a popup was already open when the event came; the event has to be first.
    Gate().OnVersionChecked.Add(this, [&](const Version& required, const Version& current) {
        checked.emplace_back(required.Value(), current.Value());
        popupBeforeEvent = popupBeforeEvent || !eng::Popups::Open().empty();
    });

    // The minimum itself passes, 12100000 against 12100000, and so does 13000000.
    EXPECT_TRUE(Check(DevicePlatform::IOS, "1.2.1"));
    EXPECT_TRUE(Check(DevicePlatform::IOS, "1.3.0"));
    EXPECT_FALSE(Check(DevicePlatform::Android, "1.10.0"));
    EXPECT_FALSE(popupBeforeEvent);
    StepUntil([] { return !eng::Popups::Open().empty(); });
    EXPECT_TRUE(PopupSays(Text("texts/login/UpdateContent")));
    EXPECT_EQ(checked.back(), std::make_pair(19000000, 11000000));
    // The address follows the platform that the last Check left in AppState, here Android.
    EXPECT_EQ(Gate().GetUrl(), "https://brackenspire.invalid/get/android");
}

TEST_F(VersionGate, TheUpdateButtonOpensTheStorePageAndEndsTheGame) {
    std::vector<std::string> opened;
    // Stands in for the system's opener, so no browser starts; true reports the link as opened.
    Platform::DeviceServices::SetLinkOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    int quits = 0;
    SOVantorelPlayer::QuitApplication = [&] { ++quits; };
    EXPECT_FALSE(Check(DevicePlatform::Android, "1.8.0"));
    StepUntil([] { return !eng::Popups::Open().empty(); });
    eng::Button* update = nullptr;
    // Buttons that are hidden are passed over; of those that show, the last one in the walk is
    // kept.
    eng::Popups::Open().back()->Object().ForEachInTree([&](SceneObject& object) {
        if (auto* button = object.Get<eng::Button>(); button && object.ActiveInHierarchy()) update = button;
    });
    ASSERT_NE(update, nullptr);
    update->Press();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://brackenspire.invalid/get/android"}));
    EXPECT_EQ(quits, 1);
    // Both hooks hold references to this test's locals and must not outlive it.
    Platform::DeviceServices::SetLinkOpener({});
    SOVantorelPlayer::QuitApplication = nullptr;

    // Only a web address is handed on, as one argument.
    EXPECT_FALSE(Platform::DeviceServices::OpenLink("file:///etc/passwd"));
    EXPECT_FALSE(Platform::DeviceServices::OpenLink("https://a.invalid/ --x"));
}

TEST_F(VersionGate, CheckByNameOrByTheProgramsOwnVersion) {
    Drovenix::AppState::Get().platform = DevicePlatform::IOS;
    SOVersionChecker& gate = Gate();
    EXPECT_TRUE(Await(gate.Check(std::string("1.2.1"))));
    EXPECT_FALSE(Await(gate.Check(std::string("1.2.0"))));
    // Without an argument the gate reads the program's version from AppState: 13000000 against
    // 12100000.
    Drovenix::AppState::Get().applicationVersion = "1.3.0";
    EXPECT_TRUE(Await(gate.Check()));
    // A name that is no version fails and says why.
    std::vector<std::string> failures;
    gate.OnVersionCheckFailed.Add(this, [&](const std::string& message) { failures.push_back(message); });
    // The failure is wanted here, so the errors are cleared before and after it and none is left
    // for what runs next.
    eng::Log::ForgetErrors();
    EXPECT_FALSE(Await(gate.Check(std::string("v2"))));
    EXPECT_EQ(failures.size(), 1u);
    eng::Log::ForgetErrors();
}

TEST_F(VersionGate, TheDesktopComparesWithItsOwnVersionAndStillReportsBoth) {
    std::vector<std::pair<int, int>> checked;
    Gate().OnVersionChecked.Add(this, [&](const Version& required, const Version& current) {
        checked.emplace_back(required.Value(), current.Value());
    });
    // With no minimum for the desktop, the program's own version stands on both sides and passes.
    // The leading zero counts as a digit: 0.1.0 becomes 010, then 01000000, which is 1000000.
    EXPECT_TRUE(Check(DevicePlatform::Other, "0.1.0"));
    EXPECT_EQ(checked, (std::vector<std::pair<int, int>>{{1000000, 1000000}}));
}

TEST_F(VersionGate, AFailedCheckShowsItsReasonAndOfflineTheNotConnectedText) {
    std::vector<std::string> failures;
    Gate().OnVersionCheckFailed.Add(this, [&](const std::string& message) { failures.push_back(message); });

    eng::HttpClient::SetOffline(true);
    EXPECT_FALSE(Check(DevicePlatform::Android, "1.9.0"));
    StepUntil([] { return !eng::Popups::Open().empty(); });
    EXPECT_TRUE(PopupSays(Text("texts/login/NotConnected")));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "No internet connection");
    // Stepping until no popup is open makes sure that the next one found belongs to the next
    // check.
    for (eng::Popup* popup : eng::Popups::Open()) popup->Hide();
    StepUntil([] { return eng::Popups::Open().empty(); });

    eng::HttpClient::SetOffline(false);
    server.Stop();
    EXPECT_FALSE(Check(DevicePlatform::Android, "1.9.0"));
    ASSERT_EQ(failures.size(), 2u);
    StepUntil([] { return !eng::Popups::Open().empty(); });
    // A back-end that is gone reads as such; the transport's own text is the event's.
    EXPECT_TRUE(PopupSays(Text("texts/login/Unreachable")));
    EXPECT_FALSE(PopupSays(failures[1]));
    for (eng::Popup* popup : eng::Popups::Open()) popup->Hide();
    StepUntil([] { return eng::Popups::Open().empty(); });

    // A phone whose minimum the entity leaves out is not let through: the reason is shown.
    WriteServer("entities/versions.json", R"({"id": 2, "name": "Versions", "responses": [{"ios": "1.2.1"}]})");
    StartServer();
    // iOS still passes, so the Android failure below comes from the missing entry and not from the
    // restarted server.
    EXPECT_TRUE(Check(DevicePlatform::IOS, "1.2.1"));
    EXPECT_FALSE(Check(DevicePlatform::Android, "1.9.0"));
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_NE(failures[2].find("android"), std::string::npos) << failures[2];
    StepUntil([] { return !eng::Popups::Open().empty(); });
    EXPECT_FALSE(eng::Popups::Open().empty());
}

}  // namespace
}  // namespace Brackenspire::Vantorel
