#pragma once

#include "engine/core/math.h"

namespace eng {

/// One finger's touch as the interface sees it, in layout units of the picture.
struct PointerData {
    int pointer = 0;
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    /// Movement since the previous event of this touch.
    Vec2 delta{0, 0};
    /// Wheel notches (scroll events only); y is positive away from the user.
    Vec2 wheel{0, 0};
    bool dragging = false;
    /// Pointer up only: the touch became a drag or was taken away; no click follows.
    bool cancelled = false;
};

// Touch handlers. The touch goes to the topmost touchable graphic; each kind of
// event goes to the nearest component on that object or its parents that handles it.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerData& data) = 0;
};

/// Down and up on the same element, without a drag between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerData& data) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerData& data) = 0;
};

}  // namespace eng
