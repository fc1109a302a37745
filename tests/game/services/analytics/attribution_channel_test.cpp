/*
 * Runs the attribution service from the game's content and reads back the log it writes, where a
 * line holds a time, an event token and the parameters as JSON. The device's data folder is
 * pointed at a temporary one before the service is loaded, so the log lands where the tests look.
 * Events are either launched directly or, after Subscribe, raised through the game's own
 * notifications.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/content.h"
#include "game/services/analytics/so_attribution_analytics_service.h"
#include "game/ui/menu/main/tutorial_manager.h"
#include "game/ui/run/tutorials/chapter_cero_tutorial.h"
#include "platform/device_services.h"
#include "support/game_content.h"

namespace Drovenix::Services::Analytics {
namespace {

namespace fs = std::filesystem;
using Events = SOAttributionAnalyticsService::Events;

class AttributionChannel : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGameContent();
        // The process id keeps test processes running side by side out of each other's log.
        folder = fs::temp_directory_path() / ("attribution-" + std::to_string(::getpid()));
        // A leftover folder from an earlier process with the same id would add old lines to the
        // count.
        fs::remove_all(folder);
        fs::create_directories(folder);
        Platform::DeviceServices::SetDataFolder(folder);
        channel = &Assets::Load<SOAttributionAnalyticsService>("data/analytics/attribution");
    }
    void TearDown() override {
        // Done while the channel is still loaded, as UnloadAll ends the object that `channel`
        // points to.
        channel->Unsubscribe();
        Platform::DeviceServices::SetDataFolder({});
        Assets::UnloadAll();
        fs::remove_all(folder);
    }
    /// The lines the service tracked, without their time.
    std::vector<std::string> Tracked() const {
        std::vector<std::string> lines;
        std::ifstream in(folder / "attribution.log");
        // Cuts through the first space, which drops the time. A line without a space stays whole,
        // since npos + 1 wraps to 0.
        for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find(' ') + 1));
        return lines;
    }

    fs::path folder;
    SOAttributionAnalyticsService* channel = nullptr;
};

TEST_F(AttributionChannel, EveryEventHasATokenOfItsOwnAndGoesWithItsParametersInOrder) {
    // A set drops repeats, so its size reaches EventCount only if no two events share a token.
    std::set<std::string> tokens;
    for (std::size_t i = 0; i < SOAttributionAnalyticsService::EventCount; ++i) {
        const std::string& token = channel->Token(static_cast<Events>(i));
        EXPECT_FALSE(token.empty()) << eng::NameOf(static_cast<Events>(i));
        tokens.insert(token);
    }
    EXPECT_EQ(tokens.size(), SOAttributionAnalyticsService::EventCount);

    channel->LaunchEvent(Events::ServiceSignIn, {{"deviceId", "d"}, {"provider", "Anonymous"}, {"error", "refused"}});
    EXPECT_EQ(Tracked(), std::vector<std::string>{channel->Token(Events::ServiceSignIn) +
                                                  R"( {"deviceId":"d","provider":"Anonymous","error":"refused"})"});
}

TEST_F(AttributionChannel, TutorialStepsAndTheMenuTutorialAreTrackedAndOtherStepsAreNot) {
    channel->Subscribe();
    // Seven steps yield three lines; with the cancel and the scene that makes the five expected
    // below.
    for (int step = 0; step <= 6; ++step) UI::ChapterCeroTutorial::OnTutorialStep(step);
    UI::TutorialManager::OnCancelled(Brackenspire::TutorialStep::GoToEvolution);
    Runtime::OnSceneUnloaded("Intro");  // its load was never heard: the whole engine time
    const std::vector<std::string> lines = Tracked();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], channel->Token(Events::Chapter0_MechTutorial) + R"( {"gameTime":"0","realTime":"0"})");
    EXPECT_TRUE(lines[2].starts_with(channel->Token(Events::Chapter0_EliteTutorial)));
    EXPECT_TRUE(lines[3].starts_with(channel->Token(Events::TutorialCancel) + R"( {"step":"GoToEvolution","time":)"))
        << lines[3];
    // The cast to float matters: a double would print more digits than the tracked text.
    EXPECT_EQ(lines[4], channel->Token(Events::IntroTimeline) + R"( {"elapsed":")" +
                            fmt::format("{}", static_cast<float>(Runtime::Now())) + R"("})");
}

}  // namespace
}  // namespace Drovenix::Services::Analytics
