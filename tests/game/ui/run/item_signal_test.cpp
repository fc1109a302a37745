/*
 * Checks the arrows that point at chests outside the picture. The fixture writes a minimal arrow
 * and its layer as JSON templates and puts the layer in the scene; each test then drops a chest
 * and reports it through ItemSpawner. The layer answers with an arrow, and the tests read back its
 * place, icon, text and visibility as the chest moves or goes.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/enemies/item_spawner.h"
#include "game/loot/chest.h"
#include "game/run/run_fixture.h"
#include "game/ui/run/hud/item_signal.h"
#include "game/ui/run/hud/item_spawn_signal.h"

namespace Drovenix::UI {
namespace {

/// The fixture's run with the signals' layer over it; its arrows are 100
/// units wide on the 1080-unit-wide picture.
class ItemSignalTest : public Gameplay::testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // "item" and "signalIcon" name the same child, so one Image serves both. The sprite names
        // are plain words for the tests to compare with.
        Write("ui/signal", R"({"components": {"RectTransform": {"sizeDelta": [100, 100]},
            "ItemSignal": {"rect": ".", "visuals": "./Visuals", "item": "./Visuals/Item", "signalIcon": "./Visuals/Item",
                           "distanceText": "./Visuals/Distance", "WheelChestSprite": "wheel", "treasureChestSprite": "treasure"}},
            "children": {"Visuals": {"children": {"Item": {"components": {"RectTransform": {}, "Image": {}}},
                                                  "Distance": {"components": {"RectTransform": {}, "Text": {}}}}}}})");
        Write("ui/signals",
              R"({"components": {"RectTransform": {}, "ItemSpawnSignal": {"signalPrefab": "ui/signal"}}})");
        Write("templates/treasure", R"({"components": {"ChestTreasure": {}}})");
        Write("templates/wheel", R"({"components": {"ChestWheel": {"IsTreasure": false}}})");
        Build();
        // The layer has to be in the scene before a chest is reported, as it is what makes the
        // arrow.
        Instantiate(Templates::Get("ui/signals"), nullptr);
        Runtime::Step();
    }

    template <class T>
    T& Drop(const char* path, Vec2 at) {
        SceneObject& made = Instantiate(Templates::Get(path), Vec3{at.x, at.y, 0}, nullptr);
        return *made.Get<T>();
    }
    static std::vector<ItemSignal*> Signals() { return Runtime::Active().FindObjectsOfType<ItemSignal>(true); }
};

TEST_F(ItemSignalTest, AnArrowRunsOnItsCircleTowardsAnOffScreenChestAndHidesWhileItIsInView) {
    auto& chest = Drop<Loot::ChestWheel>("templates/wheel", {20, 0});
    Gameplay::ItemSpawner::OnWheelChestSpawn(chest);
    ASSERT_EQ(Signals().size(), 1u);
    ItemSignal& arrow = *Signals().front();
    EXPECT_EQ(arrow.signalIcon->sprite, "wheel");
    // Half of 1080 is 540, less the arrow's 100 gives 440. The chest lies due right, so the 0.7 in
    // y is a fixed lift, and it returns below as -440 + 0.7.
    EXPECT_EQ(arrow.Position(), (Vec2{440, 0.7f})) << "half the picture's width less the arrow's";
    EXPECT_EQ(arrow.rect->anchoredPosition, arrow.Position());
    EXPECT_NEAR(arrow.rect->Object().Up().x, 1, 1e-5) << "pointing at the chest";
    EXPECT_TRUE(arrow.visuals->ActiveSelf());
    EXPECT_FALSE(arrow.distanceText->Object().ActiveSelf()) << "only treasure shows its distance";

    // The arrow follows the chest on a step, so each move needs one before the checks.
    chest.Object().SetPosition(Vec2{2, 1});
    Runtime::Step();
    EXPECT_FALSE(arrow.visuals->ActiveSelf());
    chest.Object().SetPosition(Vec2{0, -30});
    Runtime::Step();
    EXPECT_TRUE(arrow.visuals->ActiveSelf());
    EXPECT_NEAR(arrow.Position().y, -440 + 0.7f, 1e-3);

    Destroy(chest.Object());
    Runtime::Advance(2);
    EXPECT_TRUE(Signals().empty()) << "the arrow goes with its chest";
}

TEST_F(ItemSignalTest, ATreasureChestShowsHowFarItIsInWholeMetres) {
    // 12.9 has to read as 12m: the fraction is cut, where rounding would give 13.
    auto& chest = Drop<Loot::ChestTreasure>("templates/treasure", {12.9f, 0});
    Gameplay::ItemSpawner::OnTreasureChestSpawn(chest);
    Runtime::Step();
    ASSERT_EQ(Signals().size(), 1u);
    ItemSignal& arrow = *Signals().front();
    EXPECT_EQ(arrow.signalIcon->sprite, "treasure");
    EXPECT_EQ(arrow.distanceText->text, "12m");
    EXPECT_EQ(arrow.Object().Parent()->Get<ItemSpawnSignal>() != nullptr, true);
}

}  // namespace
}  // namespace Drovenix::UI
