/*
 * Feeds queued pointer events to a virtual joystick and a gesture detector and checks what they
 * report. Send queues one event and steps the scene once, so its effect is visible as soon as Send
 * returns. The scene also holds an interface image, which lets tests tell touches over the
 * interface from touches on open ground. Joystick output reaches the tests through a listener that
 * overwrites `reported`.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "game/characters/input/gesture_detection.h"
#include "game/characters/input/input_manager.h"
#include "game/characters/input/virtual_joystick.h"
#include "game/data/user/so_settings.h"

namespace Drovenix::Gameplay {
namespace {

class Joystick : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetActive("Joystick");
        Input::Clear();
        EventSystem::Reset();
        Scene& scene = Runtime::Active();
        scene.CreateObject("Input").Add<InputManager>();
        joystick = &scene.CreateObject("Joystick").Add<VirtualJoystick>();
        joystick->OnJoystickMove.Add(this, [this](Vec2 v) { reported = v; });
        SceneObject& canvas = scene.CreateObject("Canvas");
        RectOf(canvas).Stretch();
        canvas.Add<Canvas>();
        SceneObject& button = scene.CreateObject("Pause", &canvas);
        RectOf(button).sizeDelta = {200, 200};
        // The offset counts from the middle of the display: (540 + 400, 960 + 800). With its size
        // of 200 the button covers x 840 to 1040 and y 1660 to 1860.
        RectOf(button).anchoredPosition = {400, 800};  // centre (940, 1760)
        button.Add<Image>();
        // This first step already makes the joystick report, before a test sends its first event.
        Runtime::Step();
    }
    void TearDown() override { Runtime::ResetActive(); }
    static void Send(PointerEvent::Type type, Vec2 at) {
        Input::Queue({.type = type, .pointer = 0, .position = at});
        Runtime::Step();
    }
    VirtualJoystick* joystick = nullptr;
    // Starts at a value outside the joystick's range, so the first check for zero can pass only if
    // a report really came.
    Vec2 reported{9, 9};
};

TEST_F(Joystick, FollowsTheFingerWithinItsRadiusAndRestsLowInTheMiddleWhenReleased) {
    EXPECT_EQ(reported, (Vec2{0, 0})) << "zero is reported while nobody touches";
    Send(PointerEvent::Type::Down, {300, 600});
    EXPECT_EQ(joystick->BasePosition(), (Vec2{300, 600}));
    // The report is the offset over the radius, capped at length 1: three radii give 1, and half a
    // radius further down gives 0.5.
    Send(PointerEvent::Type::Move, {300 + 3 * joystick->radius, 600});
    EXPECT_FLOAT_EQ(reported.x, 1) << "three radii away is full deflection";
    EXPECT_EQ(joystick->KnobPosition(), (Vec2{300 + joystick->radius, 600})) << "the knob rests on the rim";
    Send(PointerEvent::Type::Move, {300, 600 + joystick->radius / 2});
    EXPECT_FLOAT_EQ(reported.y, 0.5f);
    Send(PointerEvent::Type::Up, {300, 675});
    EXPECT_EQ(reported, (Vec2{0, 0}));
    EXPECT_EQ(joystick->BasePosition(), (Vec2{540, 320}));
}

TEST_F(Joystick, ATouchThatBeginsOnTheInterfaceDoesNotSteer) {
    Send(PointerEvent::Type::Down, {940, 1760});
    // The move leaves the button's area, yet the touch still doesn't steer: where it began
    // decides, not where it is now.
    Send(PointerEvent::Type::Move, {700, 1500});
    EXPECT_FALSE(joystick->Touching());
    EXPECT_EQ(reported, (Vec2{0, 0}));
}

}  // namespace
}  // namespace Drovenix::Gameplay

namespace Drovenix::Gameplay {
namespace {

// The player's "Joystick" setting decides whether the joystick waits in
// sight: switched off, it shows only under a finger.
TEST_F(Joystick, WithTheSettingOffItShowsOnlyWhileTouched) {
    Brackenspire::Data::User::SOSettings settings;
    settings.SetJoystick(false);
    joystick->settings = &settings;
    // A second joystick is needed to see the starting state, because the fixture's own was already
    // stepped without these settings.
    SceneObject& another = Runtime::Active().CreateObject("Hidden");
    auto& hidden = another.Add<VirtualJoystick>();
    hidden.settings = &settings;
    Runtime::Step();
    EXPECT_FALSE(hidden.Shown()) << "hidden from the start";
    Send(PointerEvent::Type::Down, {300, 600});
    EXPECT_TRUE(joystick->Shown());
    Send(PointerEvent::Type::Up, {300, 600});
    EXPECT_FALSE(joystick->Shown());
    // The change takes effect on the living joystick; after the next touch it stays in sight.
    settings.SetJoystick(true);
    Send(PointerEvent::Type::Down, {300, 600});
    Send(PointerEvent::Type::Up, {300, 600});
    EXPECT_TRUE(joystick->Shown()) << "switched on, it rests in sight";
}

// Gestures of the first finger: a lift after next to no travel is a tap,
// one after more is not; a finger held still past a second raises a long
// touch every step from then on and no swipe after it.
TEST_F(Joystick, GesturesTellTapsFromSwipesAndLongTouches) {
    auto& gestures = Runtime::Active().CreateObject("Gestures").Add<GestureDetection>();
    int taps = 0, swipes = 0, longTouches = 0, ends = 0;
    GestureDetection::OnTap.Add(&gestures, [&](Vec2) { ++taps; });
    GestureDetection::OnSwipe.Add(&gestures, [&](Vec2) { ++swipes; });
    GestureDetection::OnLongTouch.Add(&gestures, [&](Vec2) { ++longTouches; });
    GestureDetection::OnTouchEnd.Add(&gestures, [&](Vec2) { ++ends; });
    // The two travels lie on either side of the tap limit. Taps are reset each round, but swipes
    // and ends add up over both, so the single swipe below came from one of the two moves.
    for (const auto& [travel, tapped] : {std::pair{0.005f, true}, std::pair{0.02f, false}}) {
        taps = 0;
        Send(PointerEvent::Type::Down, {300, 600});
        Send(PointerEvent::Type::Move, {300 + travel, 600});
        Send(PointerEvent::Type::Up, {300 + travel, 600});
        EXPECT_EQ(taps, tapped ? 1 : 0) << travel;
    }
    EXPECT_EQ(swipes, 1);
    EXPECT_EQ(ends, 2);

    Send(PointerEvent::Type::Down, {300, 600});
    for (int step = 0; step < 90; ++step) Runtime::Step();  // 1.5 s held still
    EXPECT_TRUE(gestures.LongTouching());
    // Of the 90 steps about 60 pass before the touch counts as long, leaving 30 that each raise an
    // event. The tolerance of 1 covers the step at the boundary and the one inside Send.
    EXPECT_NEAR(longTouches, 30, 1);
    // Clears the swipe counted in the loop above, so the zero check concerns the long touch alone.
    swipes = 0;
    Send(PointerEvent::Type::Move, {500, 600});
    EXPECT_EQ(swipes, 0) << "no swipe once the touch is long";
    Send(PointerEvent::Type::Up, {500, 600});
    EXPECT_FALSE(gestures.Touching());
}

// A finger lifted over the interface leaves the detector touching: its long
// touches go on until a touch ends elsewhere.
TEST_F(Joystick, ATouchEndingOverTheInterfaceLeavesTheGestureUnderWay) {
    auto& gestures = Runtime::Active().CreateObject("Gestures").Add<GestureDetection>();
    int longTouches = 0;
    GestureDetection::OnLongTouch.Add(&gestures, [&](Vec2) { ++longTouches; });
    Send(PointerEvent::Type::Down, {300, 600});
    // The lift falls on the centre of the Pause image, so the detector doesn't take it as the end
    // of the touch.
    Send(PointerEvent::Type::Up, {940, 1760});
    EXPECT_TRUE(gestures.Touching());
    // 70 steps are about 1.17 s, enough to pass the one-second limit if the touch is still held to
    // be going on.
    for (int step = 0; step < 70; ++step) Runtime::Step();
    EXPECT_GT(longTouches, 0);
    Send(PointerEvent::Type::Down, {300, 600});
    Send(PointerEvent::Type::Up, {300, 600});
    EXPECT_FALSE(gestures.Touching());
}

}  // namespace
}  // namespace Drovenix::Gameplay
