#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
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
        RectOf(button).anchoredPosition = {400, 800};  // centre (940, 1760)
        button.Add<Image>();
        Runtime::Step();
    }
    void TearDown() override { Runtime::ResetActive(); }
    static void Send(PointerEvent::Type type, Vec2 at) {
        Input::Queue({.type = type, .pointer = 0, .position = at});
        Runtime::Step();
    }
    VirtualJoystick* joystick = nullptr;
    Vec2 reported{9, 9};
};

TEST_F(Joystick, FollowsTheFingerWithinItsRadiusAndRestsLowInTheMiddleWhenReleased) {
    EXPECT_EQ(reported, (Vec2{0, 0})) << "zero is reported while nobody touches";
    Send(PointerEvent::Type::Down, {300, 600});
    EXPECT_EQ(joystick->BasePosition(), (Vec2{300, 600}));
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
    SceneObject& another = Runtime::Active().CreateObject("Hidden");
    auto& hidden = another.Add<VirtualJoystick>();
    hidden.settings = &settings;
    Runtime::Step();
    EXPECT_FALSE(hidden.Shown()) << "hidden from the start";
    Send(PointerEvent::Type::Down, {300, 600});
    EXPECT_TRUE(joystick->Shown());
    Send(PointerEvent::Type::Up, {300, 600});
    EXPECT_FALSE(joystick->Shown());
    settings.SetJoystick(true);
    Send(PointerEvent::Type::Down, {300, 600});
    Send(PointerEvent::Type::Up, {300, 600});
    EXPECT_TRUE(joystick->Shown()) << "switched on, it rests in sight";
}

}  // namespace
}  // namespace Drovenix::Gameplay
