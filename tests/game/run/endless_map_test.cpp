/*
 * Checks how endless maps keep ground, props and camera bounds around a player who walks far away.
 * One chapter's map is endless both ways and another's only up and down, so the same fixture is
 * used for two chapters. A test moves the player, steps once so the map can follow, and compares
 * positions.
 */
#include "engine/render/camera.h"
#include "game/run/inifinite_map.h"
#include "game/run/run_scene.h"
#include "support/game_content.h"

namespace Drovenix::Gameplay {
namespace {

// The chapter is a template argument because it must be chosen before the base set-up opens the
// scene.
template <Brackenspire::Chapters chapter>
class EndlessScene : public RunScene {
protected:
    void SetUp() override {
        test::UseGameContent();
        Assets::Load<SOLevelsData>("data/levels/levels").SetMap(chapter);
        RunScene::SetUp();
        endless = InifiniteMap::Instance();
        ASSERT_NE(endless, nullptr);
        ASSERT_TRUE(endless->map && endless->props);
    }
    void Walk(Vec2 to) {
        ThePlayer().Object().SetPosition(Vec3{to.x, to.y, 0});
        Runtime::Step();
    }
    InifiniteMap* endless = nullptr;
};

using EndlessEveryWay = EndlessScene<Brackenspire::Chapters::_05_LookingForBerries>;
using EndlessUpAndDown = EndlessScene<Brackenspire::Chapters::_04_LostInTheForest>;

TEST_F(EndlessEveryWay, TheGroundSitsUnderThePlayerTheCameraIsFreeAndThePropsStayAndWrap) {
    EXPECT_TRUE(Manager().virtualCamera->confiner.empty());
    const Vec3 props = endless->props->Position();
    Walk({100, -250});
    EXPECT_EQ(endless->map->Position2D(), (Vec2{100, -250}));
    EXPECT_EQ(endless->props->Position(), props) << "the props do not ride along";
    // Their parent stays put, so props are moved one by one: whatever the jump left beyond the
    // half extent must have wrapped round to the player.
    for (std::size_t i = 0; i < endless->props->ChildCount(); ++i) {
        const Vec2 off = endless->props->Child(i).Position2D() - Vec2{100, -250};
        EXPECT_LE(std::abs(off.x), endless->propsHalfExtent.x) << endless->props->Child(i).Name();
        EXPECT_LE(std::abs(off.y), endless->propsHalfExtent.y) << endless->props->Child(i).Name();
    }
}

TEST_F(EndlessUpAndDown, OnlyTheEndlessAxisFollowsAndTheConfinerMovesWithIt) {
    // A copy, since the camera's own confiner moves during the walk and the shift is measured from
    // the old corners.
    const std::vector<Vec2> confiner = Manager().virtualCamera->confiner;
    ASSERT_FALSE(confiner.empty());
    const float x = endless->map->Position().x;
    Walk({10, 80});
    EXPECT_EQ(endless->map->Position().x, x);
    EXPECT_EQ(endless->map->Position().y, 80);
    EXPECT_NEAR(Manager().virtualCamera->confiner[0].y, confiner[0].y + 80, 1e-3);
    EXPECT_EQ(Manager().virtualCamera->confiner[0].x, confiner[0].x);
}

// The player's layer holds more than the player: a turret or the beacon far
// away must not send the enemies beside the player back to their pool.
TEST_F(EndlessUpAndDown, EnemiesMeasureTheirDistanceAgainstThePlayerNotAFarSolidOnItsLayer) {
    SceneObject& far = Runtime::Active().CreateObject("Turret");
    far.SetLayer(LayerIndex("Player"));
    far.SetPosition(Vec3{ThePlayer().Object().Position().x + 60, 0, 0});
    far.Add<Body2D>().Radius = 0.5f;
    // The enemy is 3 from the player but 57 from the turret, so measuring against the wrong body
    // would release it within these steps.
    CharacterController& beside = SpawnEnemy("blob", ThePlayer().Object().Position2D() + Vec2{3, 0});
    Runtime::Advance(5);
    EXPECT_FALSE(beside.IsReleased());
    EXPECT_TRUE(beside.Object().ActiveInHierarchy());
}

}  // namespace
}  // namespace Drovenix::Gameplay
