/*
 * Drives a scroll view with queued pointer events and fixed engine steps, then checks where its
 * content lands, how fast it moves and what it reports. The fixture hangs the content from the top
 * of the window, so its anchored y is the distance scrolled, from 0 to 2000 - 800 = 1200. The
 * normalized position runs the other way, 1 at the top and 0 at the bottom. The tests cover
 * clamped ends, coasting, elastic ends and the wheel.
 */
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/ui_fixture.h"

namespace eng {
namespace {

/// A 600 x 800 window over a column 2000 tall that starts at its top.
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneObject& view = Touchable(*canvas, "View", {600, 800});
        view.Add<RectMask>();
        content = &RectOf(Element(view, "Content", {600, 2000}));
        // Element anchors at the centre; with anchor and pivot both moved to the top edge, an
        // anchored y of 0 means the column's top meets the window's top.
        content->anchorMin = content->anchorMax = {0.5f, 1};
        content->pivot = {0.5f, 1};
        scroll = &view.Add<ScrollRect>();
        scroll->content = content;
        scroll->OnValueChanged.Add(scroll, [this](Vec2 position) { heard.push_back(position.y); });
    }
    float Y() const { return content->anchoredPosition.y; }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> heard;
};

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEndsAndReportsItsPosition) {
    scroll->movementType = MovementType::Clamped;
    // Without inertia a released drag leaves no coasting to disturb the exact positions below.
    scroll->inertia = false;
    Runtime::Step();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    Drag(Middle, Middle + Vec2{0, 600});
    EXPECT_NEAR(Y(), 600, 0.01f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
    // Starting from 600, this would reach 2100; the clamp holds it at 1200.
    Drag(Middle, Middle + Vec2{0, 1500});
    EXPECT_NEAR(Y(), 1200, 0.01f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
    Drag(Middle, Middle - Vec2{0, 1500});
    EXPECT_NEAR(Y(), 0, 0.01f);

    // Moves by code report too, at once.
    heard.clear();
    // The position becomes (1 - 0.25) * 1200 = 900, and the report arrives before any step runs.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(Y(), 900, 0.01f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0], 0.25f, 1e-4f);
    // Writing to the transform bypasses the widget, so the change is reported by the next step: 1
    // - 300 / 1200 = 0.75.
    content->anchoredPosition.y = 300;
    Runtime::Step();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[1], 0.75f, 1e-4f);
}

TEST_F(ScrollRectTest, ReleasedContentCoastsAndSlowsDown) {
    scroll->SetVelocity({0, 1000});
    Runtime::Step();
    float first = Y();
    // The speed decays before it moves the content, hence 1000 / 60 * 0.967, about 16.12 units in
    // the first step.
    EXPECT_NEAR(first, 1000.0f / 60 * std::pow(0.135f, 1.0f / 60), 0.01f);
    Runtime::Advance(59);
    // A second later 13.5% of the speed is left; the distance covered is finite.
    EXPECT_NEAR(scroll->Velocity().y, 135, 1);
    EXPECT_GT(Y(), 400);
    Runtime::Advance(600);
    EXPECT_EQ(scroll->Velocity(), Vec2(0, 0));
    // The integral of the decaying speed is 1000 / 2.0025, about 499, well short of the end at
    // 1200, so the limit plays no part here.
    EXPECT_LT(Y(), 1000 / -std::log(0.135f) + 1);

    // A fling: the finger's speed carries on after release.
    scroll->SetNormalizedPosition({0, 1});
    Send(PointerEvent::Type::Down, Middle);
    // Moving 20 units a step is 1200 units a second at 60 steps, far above the 300 asked for
    // below.
    for (int i = 1; i <= 8; ++i) Send(PointerEvent::Type::Move, Middle + Vec2{0, 20.0f * i});
    Send(PointerEvent::Type::Up, Middle + Vec2{0, 160});
    float released = Y();
    EXPECT_GT(scroll->Velocity().y, 300);
    Runtime::Advance(30);
    EXPECT_GT(Y(), released + 50);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackPastItsEnds) {
    scroll->inertia = false;
    Send(PointerEvent::Type::Down, Middle);
    for (int i = 1; i <= 4; ++i) Send(PointerEvent::Type::Move, Middle - Vec2{0, 100.0f * i});
    // Dragged 400 past the top, it gives way less and less.
    EXPECT_LT(Y(), 0);
    // Following the finger fully would give -400, so a value strictly between shows the
    // resistance.
    EXPECT_GT(Y(), -400);
    Send(PointerEvent::Type::Up, Middle - Vec2{0, 400});
    // The spring works with inertia off, and one second is enough to bring the content home.
    Runtime::Advance(60);
    EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollRectTest, WheelFeedsTheVelocity) {
    scroll->movementType = MovementType::Clamped;
    PointerEvent wheel;
    wheel.type = PointerEvent::Type::Wheel;
    wheel.position = Middle;
    // A negative wheel turn scrolls down, which moves the content up and so gives a positive
    // speed.
    wheel.wheel = {0, -1};
    Input::Queue(wheel);
    Runtime::Step();
    EXPECT_GT(scroll->Velocity().y, 0);
    Runtime::Advance(120);
    EXPECT_GT(Y(), 100);
    // Over nothing the wheel does nothing.
    wheel.position = {10, 10};
    // Clearing the speed first means that any speed seen afterwards could only come from this
    // wheel event. The window spans x 240 to 840, so (10, 10) misses it.
    scroll->SetVelocity({0, 0});
    Input::Queue(wheel);
    Runtime::Step();
    EXPECT_EQ(scroll->Velocity(), Vec2(0, 0));
}

}  // namespace
}  // namespace eng
