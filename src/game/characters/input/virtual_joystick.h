#pragma once

#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "game/common/engine.h"

namespace Brackenspire::Data::User {
class SOSettings;
}

namespace Drovenix::Gameplay {

/// The on-screen joystick of a run. A touch that does not begin on the
/// interface puts its base under the finger; the knob follows the finger
/// within the radius, and every frame the deflection (length 0 to 1) is
/// reported. When released it rests low in the middle of the screen, or
/// hides when it should show only under a touch. While a dimming popup is
/// open over the run (the level-up cards, a loot wheel, the pause menu, the
/// revival offer) it is not drawn: the popup's backdrop covers the run's
/// controls with the rest of the run, and takes the touches that begin on it.
class VirtualJoystick final : public Drawable {
public:
    static void Describe(Schema<VirtualJoystick>& schema);

    using JoystickMove = Event<Vec2>;

    JoystickMove OnJoystickMove;

    void OnPressed(Vec2 position, float time);
    void OnReleased(Vec2 position, float time);
    void Draw(DrawFrame& frame) override;

    bool Touching() const { return touching; }
    Vec2 BasePosition() const { return basePosition; }
    Vec2 KnobPosition() const { return knobPosition; }
    /// Drawn this frame: in sight and no popup over it.
    bool Shown() const { return shown && !UnderDimmingPopup(); }
    Vec2 OutputVector() const { return outputVector; }

    /// Keep the joystick at its resting place while nobody touches: the
    /// player's "Joystick" setting, or this when the scene names no settings.
    bool AlwaysVisible() const;
    /// A popup that dims the screen is open (springing in, shown or hiding).
    static bool UnderDimmingPopup();

    Brackenspire::Data::User::SOSettings* settings = nullptr;
    bool alwaysVisible = true;
    float radius = 150;  ///< Layout units.
    Sprite baseSprite;
    Sprite knobSprite;
    float opacity = 0.85f;

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void SubmitSprite(DrawFrame& frame, const Sprite& sprite, Vec2 at, int order) const;

    bool touching = false;
    Vec2 outputVector{0, 0};
    Vec2 alwaysViblePosition{540, 320};
    Vec2 basePosition{540, 320};
    Vec2 knobPosition{540, 320};
    bool shown = true;
    Subscriptions subscriptions;
};

}  // namespace Drovenix::Gameplay
