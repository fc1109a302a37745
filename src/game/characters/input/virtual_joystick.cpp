/*
 * Turns one touch into a direction for movement and draws the stick that shows it. InputManager's
 * start and end events set where the base sits and whether a touch is held; LateUpdate then
 * follows the finger, places the knob and reports the deflection, and Draw submits both sprites.
 * Visibility is kept apart from the touch, so the stick may stand at its resting place with nobody
 * touching it.
 */
#include <glm/geometric.hpp>

#include "game/characters/input/virtual_joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/popup.h"
#include "game/characters/input/input_manager.h"
#include "game/common/vectors.h"
#include "game/data/user/so_settings.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<VirtualJoystick>();
}

void VirtualJoystick::Describe(Schema<VirtualJoystick>& schema) {
    schema.Field("settings", &VirtualJoystick::settings)
        .Field("alwaysVisible", &VirtualJoystick::alwaysVisible)
        .Field("radius", &VirtualJoystick::radius)
        .Field("baseSprite", &VirtualJoystick::baseSprite)
        .Field("knobSprite", &VirtualJoystick::knobSprite)
        .Field("opacity", &VirtualJoystick::opacity);
}

void VirtualJoystick::Start() {
    const Vec2 screen = Camera::ScreenSize;
    // On a 1080 by 1920 screen this gives (540, 320), the same place as the defaults in the
    // header.
    alwaysViblePosition = Vec2{std::floor(screen.x / 2), std::floor(screen.y / 6)};
    basePosition = knobPosition = alwaysViblePosition;
    shown = AlwaysVisible();
}

// Once settings are given they decide alone, and the component's own alwaysVisible no longer
// counts.
bool VirtualJoystick::AlwaysVisible() const { return settings ? settings->Joystick() : alwaysVisible; }

bool VirtualJoystick::UnderDimmingPopup() {
    const std::vector<Popup*> open = Popups::Open();
    return std::any_of(open.begin(), open.end(), [](const Popup* popup) { return popup->dim; });
}

void VirtualJoystick::OnEnable() {
    if (InputManager* manager = InputManager::Instance()) {
        subscriptions += manager->OnStartTouch.Subscribe(this, &VirtualJoystick::OnPressed);
        subscriptions += manager->OnEndTouch.Subscribe(this, &VirtualJoystick::OnReleased);
    }
}

void VirtualJoystick::OnDisable() { subscriptions.Clear(); }

void VirtualJoystick::OnPressed(Vec2 position, float) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    // Any interface element under the finger claims the touch; touching then stays false and
    // LateUpdate keeps reporting zero.
    if (!EventSystem::RaycastAll(position).empty()) return;
    touching = true;
    outputVector = Vec2{0, 0};
    basePosition = knobPosition = position;
    shown = true;
}

void VirtualJoystick::OnReleased(Vec2, float) {
    touching = false;
    outputVector = Vec2{0, 0};
    // The setting is read at each release, so changing it during a run takes effect when the next
    // touch ends. A hidden stick keeps its old positions, which OnPressed replaces before it is
    // shown again.
    if (!AlwaysVisible()) {
        shown = false;
        return;
    }
    basePosition = knobPosition = alwaysViblePosition;
}

void VirtualJoystick::LateUpdate() {
    outputVector = Vec2{0, 0};
    if (touching) {
        InputManager* manager = InputManager::Instance();
        const Vec2 finger = manager ? manager->PrimaryScreenPosition() : basePosition;
        const Vec2 d = finger - basePosition;
        const float length = glm::length(d);
        const Vec2 u = Unit(d);
        // With a radius of 150, a finger 75 to the right gives an output of (0.5, 0), and one 300
        // to the right leaves the knob at 150 and gives (1, 0). The radius must be above zero,
        // since it divides below.
        const float c = std::min(length, radius);
        knobPosition = basePosition + u * c;
        outputVector = u * c / radius;
    }
    // Raised without a touch as well, with a zero vector, which is how listeners learn that the
    // stick was let go: OnReleased itself raises nothing.
    if (OnJoystickMove.HasSubscribers()) OnJoystickMove(outputVector);
}

void VirtualJoystick::SubmitSprite(DrawFrame& frame, const Sprite& sprite, Vec2 at, int order) const {
    if (!sprite) return;
    const Vec2 pixels = sprite.PixelSize();
    // The pivot is a fraction of the sprite's size: a 200 by 200 sprite with pivot (0.5, 0.5)
    // placed at (540, 320) has its low corner at (440, 220).
    const Vec2 low = at - sprite.Pivot() * pixels;
    Quad quad;
    quad.SetRect(Rect{low.x, low.y, pixels.x, pixels.y});
    quad.texture = sprite.GetTexture();
    quad.values.sheet = sprite.TextureRect();
    quad.SetColor(Color::White().WithAlpha(opacity));
    frame.screen.Submit(quad, SortKey{0, order});
}

void VirtualJoystick::Draw(DrawFrame& frame) {
    // An open dimming popup stops only the drawing; the position and deflection are still worked
    // out in LateUpdate.
    if (!Shown()) return;
    SubmitSprite(frame, baseSprite, basePosition, -1000);
    SubmitSprite(frame, knobSprite, knobPosition, -999);
}

}  // namespace Drovenix::Gameplay
