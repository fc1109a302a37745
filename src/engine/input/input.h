#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace eng {

/// One touch (the mouse stands for a finger). Positions are in layout
/// units of the 1080 x 1920 picture, y up from the bottom-left corner.
struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel, Wheel };
    Type type = Type::Move;
    int pointer = 0;
    Vec2 position{0, 0};
    Vec2 wheel{0, 0};
};

enum class Key { Back, Enter, Backspace, Left, Right, Tab, Space };

/// The input of one simulation step. The window (or a playtest) queues
/// events at any time; each step takes what was queued before it began.
class Input final {
public:
    static inline Event<const PointerEvent&> OnPointer;
    static inline Event<Key> OnKey;
    static inline Event<const std::string&> OnText;

    static void Queue(const PointerEvent& event);
    static void QueueKey(Key key);
    static void QueueText(std::string text);

    /// Called by the runtime at the start of a step: raises the queued events.
    static void BeginStep();

    static std::span<const PointerEvent> StepEvents();
    static bool PointerHeld(int pointer = 0);
    static Vec2 PointerPosition(int pointer = 0);
    static bool KeyPressed(Key key);

    static void Clear();
};

}  // namespace eng
