#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/content.h"
#include "engine/input/input.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_engine.h"
#include "engine/ui/widgets/image.h"

namespace eng {

/// A fresh scene with one screen canvas, and touches fed through the real input queue.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetActive();
        Input::Clear();
        EventSystem::Reset();
        PressThrottle::Reset();
        Content::SetRoots(BRACKEN_TEST_CONTENT, "");
        // The kit's widget templates live with the game's content.
        Content::AddSearchRoot(std::filesystem::path(BRACKEN_TEST_CONTENT) / ".." / ".." / "content");
        // Layout tests measure with even advances, whatever fonts the machine has.
        TextEngine::Install(TextEngine::Estimate());
        canvas = &Runtime::Active().CreateObject("Canvas");
        RectOf(*canvas).Stretch();
        canvas->Add<Canvas>();
    }

    /// A centre-anchored element of the given size, its centre at `center` in
    /// its parent's space (relative to the parent's centre).
    SceneObject& Element(SceneObject& parent, std::string name, Vec2 size, Vec2 center = {0, 0}) {
        SceneObject& object = Runtime::Active().CreateObject(std::move(name), &parent);
        RectTransform& rect = RectOf(object);
        rect.sizeDelta = size;
        rect.anchoredPosition = center;
        return object;
    }

    SceneObject& Touchable(SceneObject& parent, std::string name, Vec2 size, Vec2 center = {0, 0}) {
        SceneObject& object = Element(parent, std::move(name), size, center);
        object.Add<Image>();
        return object;
    }

    static void Send(PointerEvent::Type type, Vec2 at) {
        PointerEvent event;
        event.type = type;
        event.position = at;
        Input::Queue(event);
        Runtime::Step();
    }
    static void Tap(Vec2 at) {
        Send(PointerEvent::Type::Down, at);
        Send(PointerEvent::Type::Up, at);
    }
    /// Down, `steps` moves a step apart, up.
    static void Drag(Vec2 from, Vec2 to, int steps = 6) {
        Send(PointerEvent::Type::Down, from);
        for (int i = 1; i <= steps; ++i) Send(PointerEvent::Type::Move, Lerp(from, to, float(i) / float(steps)));
        Send(PointerEvent::Type::Up, to);
    }

    SceneObject* canvas = nullptr;
};

/// The centre of the picture, in layout units.
inline constexpr Vec2 Middle{540, 960};

inline void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

}  // namespace eng
