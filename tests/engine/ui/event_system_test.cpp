/*
 * Sends touches through EventSystem and checks which objects receive them, then what buttons, a
 * scroll area and a slider make of them. UiTest's helpers place the objects relative to Middle,
 * Send, Tap and Drag play pointer events, and ObjectsAt lists the objects hit with the front one
 * first. Buttons built by MakeButton add to one click counter per test and share PressThrottle, so
 * a test that expects another click lets more than 0.1 s of steps pass or resets the throttle.
 */
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/slider.h"

namespace eng {
namespace {

using EventSystemTest = UiTest;

// Back reaches 300 units from Middle and Front 100, so both lie under the centre while 250 to the
// right only Back does. Label is in front of both, but with raycastTarget off it is left out of
// the list and does not shield what lies behind it.
TEST_F(EventSystemTest, TopmostTouchableGraphicTakesTheTouch) {
    SceneObject& back = Touchable(*canvas, "Back", {600, 600});
    SceneObject& front = Touchable(*canvas, "Front", {200, 200});
    SceneObject& label = Touchable(front, "Label", {100, 100});
    label.Get<Image>()->raycastTarget = false;

    EXPECT_EQ(EventSystem::ObjectsAt(Middle), (std::vector<SceneObject*>{&front, &back}));
    EXPECT_EQ(EventSystem::ObjectsAt(Middle + Vec2{250, 0}), std::vector<SceneObject*>{&back});
    EXPECT_TRUE(EventSystem::ObjectsAt({10, 10}).empty());

    front.SetActive(false);
    EXPECT_EQ(EventSystem::ObjectsAt(Middle), std::vector<SceneObject*>{&back});
}

// Wide is 600 across but sits under two nested masks, the window's reaching 100 from the middle
// and the inner one 50. A touch has to lie inside both to reach it: 25 hits Wide, 75 hits the
// window alone, and 250 hits nothing although Wide's own rectangle covers that point.
TEST_F(EventSystemTest, MasksClipTouchesAndGroupsCanLetThemThrough) {
    SceneObject& window = Touchable(*canvas, "Window", {200, 200});
    window.Add<RectMask>();
    SceneObject& inner = Element(window, "Inner", {100, 100});
    SceneObject& wide = Touchable(inner, "Wide", {600, 50});
    inner.Add<RectMask>();
    // Inside the outer mask but outside the inner one.
    EXPECT_EQ(EventSystem::ObjectsAt(Middle + Vec2{75, 0}), std::vector<SceneObject*>{&window});
    EXPECT_EQ(EventSystem::ObjectsAt(Middle + Vec2{25, 0}), (std::vector<SceneObject*>{&wide, &window}));
    EXPECT_TRUE(EventSystem::ObjectsAt(Middle + Vec2{250, 0}).empty());

    auto& group = window.Add<CanvasGroup>();
    // The flag works on the whole branch below the group: Wide drops out together with the window
    // that carries it.
    group.blocksRaycasts = false;
    EXPECT_TRUE(EventSystem::ObjectsAt(Middle).empty());
    EXPECT_FALSE(EventSystem::IsPointerOverUi());
    group.blocksRaycasts = true;
    // IsPointerOverUi takes no position, so a pointer event has to bring the pointer over the
    // window before it is asked.
    Send(PointerEvent::Type::Move, Middle);
    EXPECT_TRUE(EventSystem::IsPointerOverUi());
}

TEST_F(EventSystemTest, ScreenCanvasesStackBySortingOrder) {
    SceneObject& low = Touchable(*canvas, "Low", {200, 200});
    SceneObject& overlay = Runtime::Active().CreateObject("Overlay");
    RectOf(overlay).Stretch();
    overlay.Add<Canvas>().sortingOrder = 5;
    SceneObject& high = Touchable(overlay, "High", {200, 200});
    EXPECT_EQ(EventSystem::ObjectsAt(Middle), (std::vector<SceneObject*>{&high, &low}));
}

class ButtonTest : public UiTest {
protected:
    // Every button made here raises the same counter, so a test with several buttons has to
    // compare clicks before and after to tell which one answered.
    Button& MakeButton(SceneObject& parent, std::string name, Vec2 size, Vec2 center = {0, 0}) {
        SceneObject& object = Touchable(parent, std::move(name), size, center);
        Button& button = object.Add<Button>();
        button.OnClick.Add(&button, [this] { ++clicks; });
        return button;
    }
    int clicks = 0;
};

// Scale and position come back with the release itself, and the click is raised there and not on
// the press. The later parts each stop the click in a different way: releasing elsewhere,
// switching the button off, and switching off a group around it.
TEST_F(ButtonTest, PressSinksAndReleaseOverTheButtonClicks) {
    Button& button = MakeButton(*canvas, "Ok", {300, 120});
    Send(PointerEvent::Type::Down, Middle);
    EXPECT_TRUE(button.Pressed());
    EXPECT_FLOAT_EQ(button.Object().LocalScale().x, 0.95f);
    EXPECT_LT(RectOf(button.Object()).WorldRect().Center().y, Middle.y);
    Send(PointerEvent::Type::Up, Middle);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(button.Object().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(RectOf(button.Object()).WorldRect().Center().y, Middle.y);

    // Ten steps are about 0.17 s, enough for the press throttle to run out. Otherwise the missing
    // click below could be the throttle's doing.
    Runtime::Advance(10);
    // Released beside the button: no click.
    Send(PointerEvent::Type::Down, Middle);
    // The release is 192 below the centre and the button reaches only 60 down, so it lands well
    // outside.
    Send(PointerEvent::Type::Up, Middle + Vec2{0, 8 - 200});
    EXPECT_EQ(clicks, 1);

    Runtime::Advance(10);
    button.SetInteractable(false);
    EXPECT_TRUE(button.Object().Get<Image>()->greyed);
    Tap(Middle);
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);
    // The button itself is interactable again here; the CanvasGroup on the same object is what
    // refuses the tap.
    button.Object().Add<CanvasGroup>().interactable = false;
    Tap(Middle);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ButtonInALayoutStaysSunkWhileHeld) {
    SceneObject& column = Element(*canvas, "Column", {400, 400});
    column.Add<VerticalLayoutGroup>().childAlignment = Alignment::MiddleCenter;
    Button& button = MakeButton(column, "Ok", {300, 120});
    // The layout has to place the button before its resting height is read.
    Runtime::Step();
    float resting = RectOf(button.Object()).WorldRect().Center().y;
    Send(PointerEvent::Type::Down, Middle);
    // Several frames pass while the button is held, so a layout that put its child back in place
    // would undo the sinking and fail the next check.
    Runtime::Advance(3);
    EXPECT_LT(RectOf(button.Object()).WorldRect().Center().y, resting);
    Send(PointerEvent::Type::Up, Middle);
    EXPECT_FLOAT_EQ(RectOf(button.Object()).WorldRect().Center().y, resting);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AllPressesShareOneThrottleOfATenthOfASecond) {
    MakeButton(*canvas, "Left", {200, 200}, {-300, 0});
    MakeButton(*canvas, "Right", {200, 200}, {300, 0});
    const Vec2 leftAt = Middle - Vec2{300, 0}, rightAt = Middle + Vec2{300, 0};
    struct Case {
        int steps;  ///< from the accepted press on one button to the release on the other
        bool accepted;
    };
    // A step is 1/60 s: six steps are exactly 0.1 s, which is not more than 0.1 s.
    for (const Case c : {Case{2, false}, Case{6, false}, Case{7, true}, Case{30, true}}) {
        // Each case starts with a fresh throttle, so the click that ended the case before cannot
        // swallow the tap on the left button.
        PressThrottle::Reset();
        Tap(leftAt);
        // Read after the left button's click, so that only the right button's answer is counted.
        int before = clicks;
        Send(PointerEvent::Type::Down, rightAt);
        // The two Sends take a step each, which leaves steps - 2 to wait in between. With 7 that
        // is 1 + 5 + 1 steps, about 0.117 s, and the click is let through.
        Runtime::Advance(c.steps - 2);
        Send(PointerEvent::Type::Up, rightAt);
        EXPECT_EQ(clicks - before, c.accepted ? 1 : 0) << c.steps << " steps";
    }
}

TEST_F(ButtonTest, DragThatBeginsOnAButtonScrollsAndCancelsThePress) {
    SceneObject& view = Touchable(*canvas, "View", {600, 800});
    view.Add<RectMask>();
    SceneObject& content = Element(view, "Content", {600, 2000});
    // Anchored and pivoted at its top edge, the content starts level with the top of the view, and
    // its anchoredPosition.y tells directly how far it has been scrolled.
    RectOf(content).anchorMin = RectOf(content).anchorMax = {0.5f, 1};
    RectOf(content).pivot = {0.5f, 1};
    auto& scroll = view.Add<ScrollRect>();
    scroll.content = &RectOf(content);
    // Without inertia the content stays where the finger leaves it, so the offset can be compared
    // with the length of the drag.
    scroll.inertia = false;
    Button& button = MakeButton(content, "Row", {500, 150}, {0, 700});
    Vec2 onButton = RectOf(button.Object()).WorldRect().Center();

    Send(PointerEvent::Type::Down, onButton);
    EXPECT_TRUE(button.Pressed());
    // A move of 100 is enough to count as a drag: the scroll area takes over and the button gives
    // up its press.
    Send(PointerEvent::Type::Move, onButton + Vec2{0, 100});
    EXPECT_FALSE(button.Pressed());
    EXPECT_TRUE(scroll.Dragging());
    Send(PointerEvent::Type::Move, onButton + Vec2{0, 200});
    // The row has moved up with the finger, so the release is over the button again. It is the
    // cancelled press that prevents the click, not the place of the release.
    Send(PointerEvent::Type::Up, onButton + Vec2{0, 200});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(RectOf(content).anchoredPosition.y, 200, 0.01f);

    // A small wobble stays a tap.
    Runtime::Advance(10);
    // Scrolling has carried the button 200 up, so its centre is read anew.
    onButton = RectOf(button.Object()).WorldRect().Center();
    Send(PointerEvent::Type::Down, onButton);
    Send(PointerEvent::Type::Move, onButton + Vec2{0, 5});
    Send(PointerEvent::Type::Up, onButton + Vec2{0, 5});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, SliderFollowsTheFingerAndMovesItsFill) {
    SceneObject& bar = Touchable(*canvas, "Bar", {400, 60});
    SceneObject& fill = Element(bar, "Fill", {0, 0});
    RectOf(fill).Stretch();
    Slider& slider = bar.Add<Slider>();
    slider.fillRect = &RectOf(fill);
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> heard;
    slider.OnValueChanged.Add(&slider, [&](float value) { heard.push_back(value); });
    // The bar spans 200 to each side of Middle, and the three moves are 200 apart. The finger is
    // at -100, 100, 300 and 500, which gives 2.5, 7.5 and twice the top value; the repeated 10 is
    // not announced again.
    Drag(Middle + Vec2{-100, 0}, Middle + Vec2{500, 0}, 3);
    // 2.5 and 7.5 round to even; past the end the value stays at the top.
    EXPECT_EQ(heard, (std::vector<float>{2, 8, 10}));
    EXPECT_NEAR(RectOf(fill).WorldRect().width, 400, 0.01f);
    // At 5 of 10 the stretched fill covers half of the 400 wide bar.
    slider.SetValue(5);
    EXPECT_NEAR(RectOf(fill).WorldRect().width, 200, 0.01f);
}

}  // namespace
}  // namespace eng
