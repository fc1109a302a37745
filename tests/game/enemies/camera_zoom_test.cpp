/*
 * Feeds CameraZoom a list of timed changes and checks when each is announced and which size the
 * camera ends on. The listener is tied to the fixture and removed before the scene is torn down,
 * because the event is static.
 */
#include "game/enemies/camera_zoom.h"
#include "game/run/run_scene.h"

namespace Drovenix::Gameplay {
namespace {

class CameraZoomTest : public RunScene {
protected:
    void SetUp() override {
        RunScene::SetUp();
        zoom = &Runtime::Active().CreateObject("Zoom").Add<CameraZoom>();
        zoom->gameCamera = Camera::Main();
        zoom->zoomData = &Assets::Create<SOCameraZoomData>("test/zoom");
        CameraZoom::OnCameraZoom.Add(this, [this](float seconds) { announced.push_back(seconds); });
    }
    void TearDown() override {
        CameraZoom::OnCameraZoom.RemoveAll(this);
        RunScene::TearDown();
    }
    CameraZoom* zoom = nullptr;
    std::vector<float> announced;
};

TEST_F(CameraZoomTest, DueChangesStartOneAFrameAndTheLastWrittenSizeWins) {
    const float now = GameNow();
    zoom->zoomData->Data = {{now - 1, 0.5f, 14}, {now - 1, 1, 16}, {now + 100, 1, 9}};
    Runtime::Step();
    EXPECT_EQ(announced, std::vector<float>{0.5f});
    Runtime::Step();
    EXPECT_EQ(announced, (std::vector<float>{0.5f, 1}));
    // With the two steps before, 72 frames pass, enough for the second change's full second. The
    // third is not due for 100 seconds, so the index stays at 2.
    Runtime::Advance(70);
    EXPECT_NEAR(Camera::Main()->halfHeight, 16, 1e-3) << "both changes ran; the later one ended last";
    EXPECT_EQ(zoom->CurrentDataIndex(), 2);
}

TEST_F(CameraZoomTest, ABossFightHoldsTheNextChangeBack) {
    zoom->zoomData->Data = {{GameNow() + 0.1f, 0.2f, 15}};
    Clock().SetBossTime(10);
    // Half a second passes, well beyond the change's 0.1, so only the boss time can be holding it
    // back.
    Runtime::Advance(30);
    EXPECT_TRUE(announced.empty());
    Clock().SetBossTime(0);
    Runtime::Step();
    EXPECT_EQ(announced.size(), 1u);
}

}  // namespace
}  // namespace Drovenix::Gameplay
