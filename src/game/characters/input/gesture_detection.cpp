/*
 * Turns the touch starts and ends reported by InputManager, and the finger's movement in each
 * step, into tap, swipe and long-touch events. touchStart and touchEnd open and close a touch,
 * while Update adds up its travel, checks its age and picks the event to raise. A touch can become
 * a swipe or a long touch, whichever limit it passes first, and keeps that kind until it ends.
 */
#include "game/characters/input/gesture_detection.h"

#include <glm/geometric.hpp>

#include "engine/ui/event_system.h"
#include "game/characters/input/input_manager.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<GestureDetection>();
float Now() { return static_cast<float>(Runtime::Now()); }
}  // namespace

void GestureDetection::Describe(Schema<GestureDetection>& schema) {
    schema.Field("longTapMinTime", &GestureDetection::longTapMinTime)
        .Field("swipeMinDistance", &GestureDetection::swipeMinDistance)
        .Field("touchableLayers", &GestureDetection::touchableLayers);
}

bool GestureDetection::IsTouchingUI() { return EventSystem::IsPointerOverUi(0); }

void GestureDetection::Awake() { inputManager = InputManager::Instance(); }

void GestureDetection::OnEnable() {
    if (!inputManager) inputManager = InputManager::Instance();
    if (InputManager* manager = inputManager.Get()) {
        subscriptions += manager->OnStartTouch.Subscribe(this, &GestureDetection::touchStart);
        subscriptions += manager->OnEndTouch.Subscribe(this, &GestureDetection::touchEnd);
    }
}

void GestureDetection::OnDisable() { subscriptions.Clear(); }

void GestureDetection::touchStart(Vec2, float) {
    if (IsTouchingUI()) return;
    touching = true;
    // The time handed in is ignored: the start is stamped from the same clock that Update compares
    // it with.
    touchStartTime = Now();
}

void GestureDetection::touchEnd(Vec2, float) {
    // A finger lifted over the interface leaves the touch under way.
    if (IsTouchingUI()) return;
    const Vec2 at = inputManager ? inputManager->PrimaryScreenPosition() : Vec2{0, 0};
    // Raised before the touching check, so a touch that began over the interface still reports its
    // lift here, but raises no tap and no touch end.
    if (OnPointerUp.HasSubscribers()) OnPointerUp(at);
    if (!touching) return;
    longTouch = false;
    touching = false;
    // Travel of exactly swipeMinDistance is neither a tap nor a swipe, as Update asks for more
    // than that.
    if (primaryTotalDelta < swipeMinDistance && OnTap.HasSubscribers()) OnTap(at);
    if (OnTouchEnd.HasSubscribers()) OnTouchEnd(at);
}

void GestureDetection::Update() {
    swiping = false;
    if (!touching) {
        primaryTotalDelta = 0;
        return;
    }
    const Vec2 delta = inputManager ? inputManager->PrimaryDelta() : Vec2{0, 0};
    // Sums the length of the path, not the distance from the start: 0.006 out and 0.006 back make
    // 0.012, past the default 0.01, so the touch counts as a swipe.
    primaryTotalDelta += glm::length(delta);
    swiping = primaryTotalDelta > swipeMinDistance;
    if (swiping && !longTouch) {
        if (OnSwipe.HasSubscribers()) OnSwipe(delta);
    } else if (Now() - touchStartTime > longTapMinTime) {
        longTouch = true;
        if (OnLongTouch.HasSubscribers())
            OnLongTouch(inputManager ? inputManager->PrimaryScreenPosition() : Vec2{0, 0});
    }
}

}  // namespace Drovenix::Gameplay
