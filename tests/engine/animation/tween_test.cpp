/*
 * Steps the scene runtime by simulated time and checks what tweens have written at chosen moments.
 * A test creates tweens, the fixture's Seconds advances the active Runtime by whole steps, and
 * setter lambdas or scene objects then hold the result to compare. Expected values follow from the
 * easing curve and the share of the duration elapsed, so many cases choose a linear ease to keep
 * them simple. The tween registry is static and outlives a test, which is why the fixture empties
 * it before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/scene/runtime.h"

namespace eng {
namespace {

constexpr int StepsPerSecond = 60;

class TweenTest : public ::testing::Test {
protected:
    // Tweens here hold lambdas that capture a test's locals by reference. One left over would
    // write to dead variables when the next test steps the runtime, and would also upset
    // ActiveCount.
    void SetUp() override {
        Runtime::ResetActive();
        Tweens::KillAll();
    }
    void TearDown() override { Tweens::KillAll(); }

    SceneObject& Make(const char* name = "T") { return Runtime::Active().CreateObject(name); }
    // Adding a half before the truncating cast rounds to the nearest step: 0.25 s gives 15.5, cut
    // to 15 steps. Without it, a product just under a whole number would lose a step.
    static void Seconds(double seconds) { Runtime::Advance(static_cast<int>(seconds * StepsPerSecond + 0.5)); }
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease ease : EnumValues<Ease>()) {
        SCOPED_TRACE(std::string(NameOf(ease)));
        EXPECT_FLOAT_EQ(Evaluate(ease, 0), 0);
        EXPECT_FLOAT_EQ(Evaluate(ease, 1), 1);
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.5f), 0.5f);
    // The Back curves leave the 0 to 1 range on the way: OutBack overshoots before settling and
    // InBack first pulls backwards. Callers must not assume that an eased value stays within the
    // range.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0);
}

TEST_F(TweenTest, AValueTweenStartsOnTheNextStepAndEndsOnTheTargetWithOutQuadByDefault) {
    float value = 2;
    int completions = 0;
    Tween tween = TweenTo<float>(
        nullptr, [&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f);
    tween.OnComplete([&] { ++completions; });
    value = 0;  // the start is read when the tween begins
    Seconds(0.5);
    // OutQuad at half time is 0.75, so 0 to 10 gives 7.5. A start of 2, read at creation, would
    // have given 8.
    EXPECT_NEAR(value, 7.5f, 1e-4);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    Seconds(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, IntegersColoursAndDelaysGoThroughSetters) {
    int count = 0;
    Color tint = Color::Red();
    TweenTo<int>(
        nullptr, [&] { return count; }, [&](int v) { count = v; }, 5, 1.0f)
        .SetEase(Ease::Linear);
    // The delay comes before the one-second fade, so alpha is still 1 at 0.5 s and reaches 0 at
    // 1.5 s.
    FadeTo(
        nullptr, [&] { return tint; }, [&](Color c) { tint = c; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5);
    Seconds(0.5);
    EXPECT_EQ(count, 2);  // 2.5 rounds to even
    EXPECT_FLOAT_EQ(tint.a, 1);
    Seconds(1);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(tint, Color::Red().WithAlpha(0));
}

TEST_F(TweenTest, LoopsRestartOrPlayBackAndForth) {
    struct Case {
        LoopType type;
        float atOneAndAQuarter, atEnd;
    };
    // At 1.25 s the second loop is a quarter through: Restart climbs again from 0 to 2.5, while
    // Yoyo comes back from 10 to 7.5 and ends at its start. OnComplete runs once for the whole
    // tween, not once per loop.
    for (Case c : {Case{LoopType::Restart, 2.5f, 10}, Case{LoopType::Yoyo, 7.5f, 0}}) {
        SCOPED_TRACE(std::string(NameOf(c.type)));
        float value = 0;
        int completions = 0;
        TweenTo<float>(
            nullptr, [&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completions; });
        Seconds(1.25);
        EXPECT_NEAR(value, c.atOneAndAQuarter, 1e-3);
        Seconds(1);
        EXPECT_FLOAT_EQ(value, c.atEnd);
        EXPECT_EQ(completions, 1);
    }

    float forever = 0;
    Tween endless = TweenTo<float>(
        nullptr, [&] { return forever; }, [&](float v) { forever = v; }, 1.0f, 0.5f);
    endless.SetLoops(-1, LoopType::Yoyo);
    Seconds(10);
    EXPECT_TRUE(endless.IsActive());
    // Ten seconds are twenty half-second passes, so the yoyo is back around 0. Killing with true
    // moves it to the target first.
    endless.Kill(true);
    EXPECT_FLOAT_EQ(forever, 1);
    EXPECT_FALSE(endless.IsActive());
}

// The timeline runs: first move 0 to 1 s with the joined tween over 0 to 0.5 s, second move 1 to 2
// s, interval until 2.5 s, then the appended callback. InsertCallback takes an absolute time and
// leaves the later parts where they are.
TEST_F(TweenTest, ASequencePlaysItsPartsOnOneTimeline) {
    SceneObject& object = Make();
    float joined = 0;
    std::vector<std::string> calls;
    Sequence sequence = MakeSequence(&object);
    sequence.Append(LocalMoveTo(object, Vec2{10, 0}, 1).SetEase(Ease::Linear))
        .Join(TweenTo<float>(
                  nullptr, [&] { return joined; }, [&](float v) { joined = v; }, 1.0f, 0.5f)
                  .SetEase(Ease::Linear))
        .Append(LocalMoveTo(object, Vec2{10, 10}, 1).SetEase(Ease::Linear))
        .AppendInterval(0.5)
        .AppendCallback([&] { calls.push_back("end of timeline"); })
        .InsertCallback(0.25, [&] { calls.push_back("quarter"); });
    sequence.OnComplete([&] { calls.push_back("complete"); });
    // Tweens placed in a sequence are no longer counted on their own.
    EXPECT_EQ(Tweens::ActiveCount(), 1);

    Seconds(0.25);
    EXPECT_EQ(calls, std::vector<std::string>{"quarter"});
    Seconds(0.25);
    EXPECT_FLOAT_EQ(joined, 1);
    EXPECT_NEAR(object.LocalPosition().x, 5, 1e-3);
    Seconds(1);
    // Halfway through the second move x stays at 10, so that move took its start when its turn
    // came. Starting from the origin, x would be 5 here.
    EXPECT_NEAR(object.LocalPosition().x, 10, 1e-4);
    EXPECT_NEAR(object.LocalPosition().y, 5, 1e-3);
    Seconds(0.75);
    EXPECT_EQ(calls, std::vector<std::string>{"quarter"});
    Seconds(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"quarter", "end of timeline", "complete"}));
    EXPECT_EQ(object.LocalPosition(), (Vec3{10, 10, 0}));
}

class Caller final : public Component {
public:
    std::vector<std::uint64_t> frames;
    bool schedule = false;

private:
    // Schedules from inside a step, and clears the flag so that one request makes one call.
    void Update() override {
        if (!schedule) return;
        schedule = false;
        DelayedCall(this, 0, [this] { frames.push_back(Runtime::Frame()); });
    }
};
const auto registeredCaller = RegisterClass<Caller>("TestTweenCaller");

TEST_F(TweenTest, DelayedCallsWaitWholeStepsAndZeroMeansTheNextStep) {
    Caller& caller = Make().Add<Caller>();
    caller.schedule = true;
    Runtime::Step();
    // The frame that ran Update is the reference: a zero delay must not fire within that same
    // step.
    std::uint64_t scheduledIn = Runtime::Frame();
    EXPECT_TRUE(caller.frames.empty());
    Runtime::Step();
    EXPECT_EQ(caller.frames, std::vector<std::uint64_t>{scheduledIn + 1});

    int calls = 0;
    DelayedCall(nullptr, 1.0, [&] { ++calls; });
    Runtime::Advance(StepsPerSecond - 1);
    EXPECT_EQ(calls, 0);
    Runtime::Step();
    EXPECT_EQ(calls, 1);
}

// Only the two tweens whose owners were merely switched off complete, hence the count of 2; the
// destroyed owner's tween ends without its callback.
TEST_F(TweenTest, DestroyingTheOwnerDropsItsTweensButDisablingDoesNot) {
    SceneObject& doomed = Make("Doomed");
    SceneObject& sleeping = Make("Sleeping");
    Caller& disabled = Make("Disabled").Add<Caller>();
    int completions = 0;
    Tween moving = MoveTo(doomed, Vec2{10, 0}, 1).OnComplete([&] { ++completions; });
    ScaleTo(sleeping, 2.0f, 1).OnComplete([&] { ++completions; });
    DelayedCall(&disabled, 1, [&] { ++completions; });
    Seconds(0.5);
    Destroy(doomed);
    sleeping.SetActive(false);
    disabled.SetEnabled(false);
    Seconds(1);
    EXPECT_FALSE(moving.IsActive());
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(sleeping.LocalScale(), (Vec3{2, 2, 2}));

    SceneObject& killed = Make("Killed");
    MoveTo(killed, Vec2{4, 0}, 1).OnComplete([&] { ++completions; });
    DelayedCall(&killed, 5, [&] { ++completions; });
    Seconds(0.5);
    // Completing on kill also runs the pending five-second call, which takes the count from 2 to
    // 4.
    Tweens::Kill(killed, true);
    EXPECT_EQ(killed.Position().x, 4);
    EXPECT_EQ(completions, 4);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, RotationTakesTheShortestWayOrGoesPast360) {
    SceneObject& shortest = Make("Shortest");
    SceneObject& spinning = Make("Spinning");
    shortest.SetRotation(350);
    RotateTo(shortest, 10, 1).SetEase(Ease::Linear);
    RotateTo(spinning, 720, 1, RotateMode::Beyond360).SetEase(Ease::Linear);
    Seconds(0.5);
    // DeltaAngle compares across the wrap, where a rotation may read as just above 0 or just below
    // 360. The short way from 350 to 10 covers 20 degrees and is at 360 by half time; the long way
    // would be at 180.
    EXPECT_NEAR(DeltaAngle(0, shortest.Rotation()), 0, 1e-3);
    EXPECT_NEAR(DeltaAngle(0, spinning.Rotation()), 0, 1e-3);  // one full turn
    Seconds(0.25);
    EXPECT_NEAR(shortest.Rotation(), 5, 1e-3);
    EXPECT_NEAR(spinning.Rotation(), 180, 1e-3);
    Seconds(0.25);
    EXPECT_NEAR(shortest.Rotation(), 10, 1e-3);
    EXPECT_NEAR(DeltaAngle(0, spinning.Rotation()), 0, 1e-3);
}

TEST_F(TweenTest, PunchAndShakeMoveAwayAndEndExactlyAtTheStart) {
    SceneObject& punched = Make("Punched");
    SceneObject& shaken = Make("Shaken");
    punched.SetLocalPosition(Vec3{1, 2, 3});
    shaken.SetLocalScale(Vec3{1.5f, 1.5f, 1});
    PunchPosition(punched, Vec3{0, 1, 0}, 0.5f);
    ShakeScale(shaken, Vec3{0.2f, 0.2f, 0}, 0.5f);
    float furthest = 0, wobble = 0;
    // Thirty steps cover the whole half second. The largest offset is tracked because the motion
    // swings and a single sample could fall near the start.
    for (int i = 0; i < StepsPerSecond / 2; ++i) {
        Runtime::Step();
        furthest = std::max(furthest, std::abs(punched.LocalPosition().y - 2));
        wobble = std::max(wobble, std::abs(shaken.LocalScale().x - 1.5f));
    }
    EXPECT_GT(furthest, 0.5f);
    EXPECT_GT(wobble, 0.01f);
    EXPECT_EQ(punched.LocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(shaken.LocalScale(), (Vec3{1.5f, 1.5f, 1}));
}

}  // namespace
}  // namespace eng
