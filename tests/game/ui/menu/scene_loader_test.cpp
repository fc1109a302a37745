#include "game/ui/menu/scene_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/content.h"
#include "engine/scene/templates.h"

namespace Drovenix::UI {
namespace {

namespace fs = std::filesystem;

fs::path SourceContent() {
    return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path().parent_path() / "content";
}

/// The game's loading screen in an empty scene, loading an empty one.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Content::SetRoots(SourceContent(), BRACKEN_BAKED_DIR);
        Content::AddSearchRoot(fs::path(BRACKEN_TEST_CONTENT));
        Runtime::ResetActive();
        Instantiate(Templates::Get("ui/loading_screen"));
        Runtime::Step();
        loader = SceneLoader::Instance();
        ASSERT_NE(loader, nullptr);
        canvas = loader->Object().Get<CanvasGroup>();
    }
    void TearDown() override { Runtime::Shutdown(); }

    /// Steps until the new scene stands; the steps it took.
    static int StepsUntilLoaded() {
        int steps = 0;
        while (Runtime::Active().Name() != "Blank" && steps < 120) {
            Runtime::Step();
            ++steps;
        }
        return steps;
    }

    SceneLoader* loader = nullptr;
    CanvasGroup* canvas = nullptr;
};

TEST_F(SceneLoaderTest, TheLoadWaitsOnlyForWhatIsLeftOfTheFadeIn) {
    // 0.3 s from hidden to shown is 18 steps, and the load takes the step
    // after; a screen shown already, or asked to stand at once, loads in the
    // next step, and one part of the way there waits out only the rest.
    for (auto [shownFor, atOnce, low, high] :
         {std::tuple{-1, false, 18, 20}, {-1, true, 1, 1}, {30, false, 1, 1}, {9, false, 2, 17}}) {
        SCOPED_TRACE(testing::Message() << "shown for " << shownFor << (atOnce ? ", at once" : ""));
        Runtime::ResetActive();
        if (shownFor >= 0) {
            loader->ShowLoading("Signing in");
            for (int i = 0; i < shownFor; ++i) Runtime::Step();
        }
        loader->LoadScene("Blank", atOnce);
        EXPECT_EQ(canvas->alpha >= 1, atOnce || shownFor >= 30);
        EXPECT_TRUE(canvas->blocksRaycasts);
        const int steps = StepsUntilLoaded();
        EXPECT_GE(steps, low);
        EXPECT_LE(steps, high);
        // The load ends by fading out over the new scene.
        for (int i = 0; i < 60; ++i) Runtime::Step();
        EXPECT_EQ(canvas->alpha, 0);
        EXPECT_FALSE(canvas->blocksRaycasts);
    }
}

TEST_F(SceneLoaderTest, TheBarAndItsPercentageGoBeforeTheScreenFadesOverTheNewScene) {
    SceneObject& track = *loader->Object().Find("Track");
    SceneObject& percent = *loader->Object().Find("Percent");
    loader->LoadScene("Blank", true);
    EXPECT_TRUE(track.ActiveSelf());
    EXPECT_TRUE(percent.ActiveSelf());
    StepsUntilLoaded();
    while (canvas->alpha >= 1) Runtime::Step();
    EXPECT_GT(canvas->alpha, 0) << "still fading";
    EXPECT_FALSE(track.ActiveSelf());
    EXPECT_FALSE(percent.ActiveSelf());
    // They are back for the next load.
    Runtime::ResetActive();
    loader->LoadScene("Blank");
    EXPECT_TRUE(track.ActiveSelf());
    EXPECT_EQ(percent.Get<Text>()->text, "0%");
}

TEST_F(SceneLoaderTest, AScreenAskedForAgainAsTheNewSceneStartsStaysItsCallers) {
    // The login shows its first busy line as it starts, in the step after it
    // is built: the load that brought it must not fade that line away.
    std::vector<std::string> loaded;
    int owner = 0;
    loader->OnSceneLoaded.Add(&owner, [&](const std::string& scene) { loaded.push_back(scene); });
    loader->LoadScene("Blank", true);
    StepsUntilLoaded();
    loader->ShowLoading("Fetching the field notes");
    for (int i = 0; i < 60; ++i) Runtime::Step();
    EXPECT_EQ(loaded, std::vector<std::string>{"Blank"});
    EXPECT_EQ(canvas->alpha, 1);
    EXPECT_TRUE(canvas->blocksRaycasts);
    EXPECT_EQ(loader->Object().Find("Reason")->Get<Text>()->text, "Fetching the field notes");

    // Its caller's next load, with the screen up, goes at once and fades out
    // over the new scene as ever.
    Runtime::ResetActive();
    loader->LoadScene("Blank");
    EXPECT_EQ(StepsUntilLoaded(), 1);
    for (int i = 0; i < 60; ++i) Runtime::Step();
    EXPECT_EQ(loaded, (std::vector<std::string>{"Blank", "Blank"}));
    EXPECT_EQ(canvas->alpha, 0);
    EXPECT_FALSE(canvas->blocksRaycasts);
}

}  // namespace
}  // namespace Drovenix::UI
