#include "game/characters/input/input_manager.h"

#include "engine/input/input.h"

namespace Drovenix::Gameplay {

namespace {
const auto registered = RegisterClass<InputManager>("InputManager").SetExecutionOrder(-100);
}

void InputManager::Describe(Schema<InputManager>&) {}

void InputManager::Awake() { instance = this; }

void InputManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void InputManager::OnEnable() { eng::Input::OnPointer.Add(this, &InputManager::HandlePointer); }

void InputManager::OnDisable() { eng::Input::OnPointer.Remove(this, &InputManager::HandlePointer); }

Vec2 InputManager::PrimaryScreenPosition() const { return eng::Input::PointerPosition(0); }

void InputManager::Update() {
    const Vec2 now = PrimaryScreenPosition();
    delta = touching ? now - last : Vec2{0, 0};
    last = now;
}

void InputManager::HandlePointer(const PointerEvent& event) {
    if (event.pointer != 0) return;
    const auto time = static_cast<float>(Runtime::Now());
    if (event.type == PointerEvent::Type::Down) {
        touching = true;
        last = event.position;
        if (OnStartTouch.HasSubscribers()) OnStartTouch(event.position, time);
    } else if (event.type == PointerEvent::Type::Up || event.type == PointerEvent::Type::Cancel) {
        touching = false;
        if (OnEndTouch.HasSubscribers()) OnEndTouch(event.position, time);
    }
}

}  // namespace Drovenix::Gameplay
