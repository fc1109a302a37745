#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_handlers.h"

namespace eng {

class Graphic;
class SceneObject;

/// Hands touches, keys and text to the interface. A touch goes to the topmost
/// touchable graphic of the screen canvases (masks and opacity groups taken
/// into account); a touch that moves further than `DragThreshold` becomes a
/// drag of the nearest drag handler, which cancels the press. The back key is
/// offered to the newest open popup, then to the newest shown `BackCloses` overlay,
/// then to the current view, then to `OnBack`.
class EventSystem final {
public:
    static constexpr float DragThreshold = 12;

    /// Raised for a back action that neither a popup nor a view took.
    static inline Event<> OnBack;
    /// Raised at every touch down with the object that took it (null: none).
    static inline Event<SceneObject*> OnPress;

    static std::vector<Graphic*> RaycastAll(Vec2 point);
    /// The objects of the touchable graphics under a point, topmost first.
    static std::vector<SceneObject*> ObjectsAt(Vec2 point);
    static bool IsPointerOverUi(int pointer = 0);

    static void HandlePointer(const PointerEvent& event);
    static void HandleKey(Key key);
    /// The back action, as the back key gives it.
    static void Back();
    /// Forgets every touch under way (scene changes, tests).
    static void Reset();
};

/// The one throttle that every press and back action passes: one is acted on
/// only when more than 0.1 s of engine time have gone since the last accepted one.
class PressThrottle final {
public:
    static constexpr double Interval = 0.1;
    static bool TryAccept();
    static void Reset();
};

}  // namespace eng
