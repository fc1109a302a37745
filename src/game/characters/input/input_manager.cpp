/*
 * Passes the press signals of TouchControls on as touch events with position and engine time, and
 * steps those controls in every Update so that PrimaryDelta holds the latest movement.
 */
#include "game/characters/input/input_manager.h"

namespace Drovenix::Gameplay {

namespace {
// GestureDetection reads PrimaryDelta in its own Update, and this component's Update refreshes it,
// so the order of the two decides whether it sees this step's movement or the previous one's.
const auto registered = RegisterClass<InputManager>("InputManager").SetExecutionOrder(-100);
}

void InputManager::Describe(Schema<InputManager>&) {}

void InputManager::Awake() {
    SceneInstanceOf::Awake();
    subscriptions += touchControls->PrimaryContact().started.Subscribe(this, &InputManager::StartTouchPrimary);
    subscriptions += touchControls->PrimaryContact().canceled.Subscribe(this, &InputManager::EndTouchPrimary);
}

void InputManager::OnEnable() { touchControls->Enable(); }

void InputManager::OnDisable() {
    touchControls->Disable();
    // Disable drops a held press without raising canceled, so EndTouchPrimary does not run and the
    // flag has to be cleared here.
    touching = false;
}

void InputManager::Update() { touchControls->Step(); }

void InputManager::StartTouchPrimary() {
    touching = true;
    if (OnStartTouch.HasSubscribers())
        OnStartTouch(touchControls->PrimaryStartPosition().value, static_cast<float>(Runtime::Now()));
}

void InputManager::EndTouchPrimary() {
    touching = false;
    if (OnEndTouch.HasSubscribers())
        OnEndTouch(touchControls->PrimaryPosition().value, static_cast<float>(Runtime::Now()));
}

}  // namespace Drovenix::Gameplay
