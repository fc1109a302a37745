/*
 * Turns pointer and key input into calls on the handlers of interface objects. A touch down picks
 * its press, click and drag handlers once and stores them by pointer number; later moves and the
 * release go to those same handlers, wherever the pointer is by then. Handlers are held by Ref and
 * checked again at each delivery, since a callback may destroy or disable them. Back actions take
 * a separate path, through the throttle and then to the first taker.
 */
#include "engine/ui/event_system.h"

#include <map>

#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/popup.h"
#include "engine/ui/view.h"

namespace eng {

namespace {

struct Touch {
    PointerData data;
    Ref<Component> press;
    Ref<Component> click;
    Ref<Component> drag;
};

std::map<int, Touch>& Touches() {
    static std::map<int, Touch> touches;
    return touches;
}

const int listenerAnchor = 0;
// Subscribes during static initialisation; the anchor's address serves as the identity of both
// subscriptions.
const bool hooked = [] {
    Input::OnPointer.Add(&listenerAnchor, [](const PointerEvent& event) { EventSystem::HandlePointer(event); });
    Input::OnKey.Add(&listenerAnchor, [](Key key) { EventSystem::HandleKey(key); });
    return true;
}();

/// The nearest live component on the object or its parents that is an I.
template <class I>
Component* FindHandler(SceneObject* from) {
    for (SceneObject* at = from; at; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            if (!component->IsActiveAndEnabled()) continue;
            if (component->Class().Cast<I>(component.get())) return component.get();
        }
    }
    return nullptr;
}

// Null when the component is gone, disabled or doesn't implement I. The last case is normal: a
// press target found through its pointer-up handler may have no pointer-down one.
template <class I>
I* As(const Ref<Component>& component) {
    Component* target = component.Get();
    return target && target->IsActiveAndEnabled() ? target->Class().Cast<I>(target) : nullptr;
}

void LayoutOncePerStep() {
    // Starts at the largest value so that frame 0 also gets its layout. Several pointer events in
    // one frame share a single layout pass.
    static std::uint64_t laidOut = ~std::uint64_t{0};
    if (laidOut == Runtime::Frame()) return;
    laidOut = Runtime::Frame();
    Canvas::UpdateLayouts();
}

SceneObject* TopObjectAt(Vec2 point) {
    auto hits = EventSystem::RaycastAll(point);
    return hits.empty() ? nullptr : &hits.front()->Object();
}

void Press(const PointerEvent& event) {
    Touch touch;
    touch.data.pointer = event.pointer;
    touch.data.position = touch.data.pressPosition = event.position;
    SceneObject* top = TopObjectAt(event.position);
    touch.press = FindHandler<IPointerDownHandler>(top);
    if (!touch.press) touch.press = FindHandler<IPointerUpHandler>(top);
    touch.click = FindHandler<IPointerClickHandler>(top);
    touch.drag = FindHandler<IBeginDragHandler>(top);
    // A begin-drag handler anywhere up the chain is preferred to a nearer one that only takes
    // drags.
    if (!touch.drag) touch.drag = FindHandler<IDragHandler>(top);
    // Stored before the callbacks run, so the touch is already known when they are called.
    Touches()[event.pointer] = touch;
    EventSystem::OnPress(top);
    if (auto* handler = As<IPointerDownHandler>(touch.press)) handler->OnPointerDown(touch.data);
}

void CancelPress(Touch& touch) {
    touch.data.cancelled = true;
    if (auto* handler = As<IPointerUpHandler>(touch.press)) handler->OnPointerUp(touch.data);
    // With both dropped, the later release can deliver neither a second pointer-up nor a click.
    // The flag is cleared below because the drag goes on with the same data.
    touch.press.Reset();
    touch.click.Reset();
    touch.data.cancelled = false;
}

void Move(Touch& touch, Vec2 position) {
    touch.data.delta = position - touch.data.position;
    touch.data.position = position;
    if (!touch.data.dragging) {
        // Distance is measured from the press, delta from the last position: moves to 8 and then
        // 13 units start the drag at 13 with a delta of 5. Once begun, a drag stays one even if
        // the pointer returns.
        if (!touch.drag || Distance(position, touch.data.pressPosition) < EventSystem::DragThreshold) return;
        touch.data.dragging = true;
        CancelPress(touch);
        if (auto* handler = As<IBeginDragHandler>(touch.drag)) handler->OnBeginDrag(touch.data);
    }
    if (auto* handler = As<IDragHandler>(touch.drag)) handler->OnDrag(touch.data);
}

void Release(Touch& touch, Vec2 position, bool cancelled) {
    touch.data.delta = position - touch.data.position;
    touch.data.position = position;
    touch.data.cancelled = cancelled;
    if (auto* handler = As<IPointerUpHandler>(touch.press)) handler->OnPointerUp(touch.data);
    if (!cancelled && !touch.data.dragging && touch.click) {
        // A click needs the same click handler under the release point as at the press; the
        // graphic hit may differ, for example another child of one button.
        if (FindHandler<IPointerClickHandler>(TopObjectAt(position)) == touch.click.Get()) {
            if (auto* handler = As<IPointerClickHandler>(touch.click)) handler->OnPointerClick(touch.data);
        }
    }
    // A cancelled drag also gets its end call, with the cancelled flag set.
    if (touch.data.dragging) {
        if (auto* handler = As<IEndDragHandler>(touch.drag)) handler->OnEndDrag(touch.data);
    }
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 point) { return Canvas::RaycastAll(point); }

std::vector<SceneObject*> EventSystem::ObjectsAt(Vec2 point) {
    std::vector<SceneObject*> objects;
    for (Graphic* graphic : RaycastAll(point)) objects.push_back(&graphic->Object());
    return objects;
}

bool EventSystem::IsPointerOverUi(int pointer) { return !RaycastAll(Input::PointerPosition(pointer)).empty(); }

void EventSystem::HandlePointer(const PointerEvent& event) {
    (void)hooked;
    LayoutOncePerStep();
    auto& touches = Touches();
    auto found = touches.find(event.pointer);
    switch (event.type) {
        case PointerEvent::Type::Down:
            // A second down without an up in between ends the earlier touch as cancelled, so its
            // handlers aren't left pressed.
            if (found != touches.end()) Release(found->second, event.position, true);
            Press(event);
            break;
        case PointerEvent::Type::Move:
            if (found != touches.end()) Move(found->second, event.position);
            break;
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel:
            if (found == touches.end()) break;
            {
                // Copied out and erased first, so handlers that call Reset or begin new touches
                // can't invalidate the touch being released.
                Touch touch = found->second;
                touches.erase(found);
                Release(touch, event.position, event.type == PointerEvent::Type::Cancel);
            }
            break;
        case PointerEvent::Type::Wheel: {
            PointerData data;
            data.pointer = event.pointer;
            data.position = event.position;
            data.wheel = event.wheel;
            if (Component* target = FindHandler<IScrollHandler>(TopObjectAt(event.position)))
                target->Class().Cast<IScrollHandler>(target)->OnScroll(data);
            break;
        }
    }
}

void EventSystem::HandleKey(Key key) {
    if (key == Key::Back) Back();
}

void EventSystem::Back() {
    // Checked before the throttle, so a back action ignored during an animation doesn't use up the
    // interval.
    if (Popups::AnyAnimating()) return;
    if (!PressThrottle::TryAccept()) return;
    if (Popup* top = Popups::Top()) {
        top->HandleBack();
        return;
    }
    if (BackCloses* overlay = BackCloses::Top()) {
        overlay->Object().SetActive(false);
        return;
    }
    if (View* view = Views::Current(); view && view->OnBack.HasSubscribers()) {
        view->OnBack();
        return;
    }
    OnBack();
}

// No pointer-up or end-drag is sent; later moves and ups of those pointers are ignored until they
// go down again.
void EventSystem::Reset() { Touches().clear(); }

namespace {
// Far enough in the past that a press at time 0 is accepted.
double lastAccepted = -1e9;
}

// A refused try doesn't restart the interval. At 60 steps a second, the sixth step after an
// accepted press is refused and the seventh accepted.
bool PressThrottle::TryAccept() {
    double now = Runtime::Now();
    // Engine time moves in whole steps; the margin keeps exactly 0.1 s from counting as more.
    if (now - lastAccepted <= Interval + 1e-6) return false;
    lastAccepted = now;
    return true;
}

void PressThrottle::Reset() { lastAccepted = -1e9; }

}  // namespace eng
