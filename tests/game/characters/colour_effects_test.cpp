#include <gtest/gtest.h>

#include "game/characters/animation_states.h"
#include "game/characters/movement/sprite_sort.h"
#include "game/run/player.h"
#include "game/run/run_fixture.h"

namespace Drovenix::Gameplay {
namespace {

using Brackenspire::Gameplay::Animation::ColorQueue;
using Brackenspire::Gameplay::Animation::Effect;

class ColourEffects : public testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Build();
    }
    /// Steps the run, updating the queue once a frame as its owner does.
    void Run(ColorQueue& queue, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            Runtime::Step();
            queue.Update();
        }
    }
};

TEST_F(ColourEffects, TheHigherEffectWinsAndAStopFallsBackToTheLatestStartedOne) {
    Color shown = Color::White();
    ColorQueue queue(Color::White(), [&shown](Color c) { shown = c; });
    queue.Add(Effect::Poison, Color::Green(), 3, 1);
    queue.Add(Effect::Freeze, Color::Blue(), 1, 10);
    EXPECT_EQ(queue.Desired(), Effect::Freeze);
    queue.Add(Effect::Poison, Color::Green(), 1, 1);  // ends sooner than the poison held: ignored
    EXPECT_EQ(queue.Desired(), Effect::Freeze);
    Run(queue, 0.5f);
    EXPECT_TRUE(shown == Color::Blue()) << "a speed of 10 reaches blue within half a second";
    Run(queue, 0.7f);
    EXPECT_EQ(queue.Desired(), Effect::Poison) << "the freeze ended; the poison is still on";
    Run(queue, 1.2f);
    EXPECT_TRUE(queue.IsRunning()) << "the first poison lasts its 3 s";
    queue.StopAll();
    EXPECT_FALSE(queue.IsRunning());
    EXPECT_TRUE(shown == Color::White()) << "the base colour is back at once";
}

TEST_F(ColourEffects, AQueueAtRestWakesForTheNextEffect) {
    Color shown = Color::White();
    ColorQueue queue(Color::White(), [&shown](Color c) { shown = c; });
    Run(queue, 0.2f);  // at rest on its base colour
    queue.Add(Effect::Freeze, Color::Blue(), 0.5f, 10);
    Run(queue, 0.3f);
    EXPECT_TRUE(shown == Color::Blue());
    Run(queue, 0.5f);
    EXPECT_EQ(queue.Desired(), Effect::None);
    Run(queue, 1.6f);  // the base colour comes back at 1 unit a second
    EXPECT_TRUE(shown == Color::White()) << "the base colour comes back after the freeze";
    queue.Add(Effect::Poison, Color::Green(), 0, 10);  // no end: held until stopped
    Run(queue, 0.5f);
    EXPECT_TRUE(shown == Color::Green());
    queue.Stop(Effect::Poison);
    Run(queue, 1.6f);
    EXPECT_TRUE(shown == Color::White()) << "a queue resting on an endless effect still hears its stop";
}

TEST(SpriteOrder, LowerOnScreenDrawsOverHigher) {
    EXPECT_EQ(OrderByScreenHeight(120.7f, 0), -120);
    EXPECT_EQ(OrderByScreenHeight(-3.5f, 0), 3);
    EXPECT_EQ(OrderByScreenHeight(10, 5), -5);
}

// A figure that rides on the player (as the mech does) is drawn a step off
// the player's sprite wherever that goes; until there is a player it keeps
// its order and looks again every frame.
TEST_F(ColourEffects, ARigSortedByThePlayerFollowsThePlayersSpriteAndFindsItLate) {
    SceneObject& rider = Runtime::Active().CreateObject("Rider");
    auto& figure = rider.Add<eng::RigRenderer>();
    figure.order = 77;
    auto& sort = rider.Add<SkeletonSort>();
    sort.mesh = figure;
    sort.orderBy = SkeletonSort::SortingMode::ByPlayerReference;
    sort.sortingOrderOffset = 2;
    Player& player = ThePlayer();
    Ref<SpriteRenderer> own = player.spriteRenderer;
    player.spriteRenderer = nullptr;
    Runtime::Step();
    EXPECT_EQ(figure.order, 77) << "no sprite to follow yet";
    auto& look = Runtime::Active().CreateObject("Look", &player.Object()).Add<SpriteRenderer>();
    look.order = -300;
    player.spriteRenderer = look;
    Runtime::Step();
    EXPECT_EQ(figure.order, -298);
    look.order = 40;
    Runtime::Step();
    EXPECT_EQ(figure.order, 42);
    player.spriteRenderer = own;
}

}  // namespace
}  // namespace Drovenix::Gameplay
