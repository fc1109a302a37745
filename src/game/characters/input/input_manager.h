#pragma once

#include <memory>

#include "game/characters/input/touch_controls.h"
#include "game/common/engine.h"
#include "game/common/singleton.h"

namespace Drovenix::Gameplay {

/// The first finger on the screen: when it touches down and lifts, with its
/// position (layout units, y up) and the engine time.
class InputManager final : public SceneInstanceOf<InputManager> {
public:
    using StartTouch = Event<Vec2, float>;
    using EndTouch = Event<Vec2, float>;

    static void Describe(Schema<InputManager>& schema);

    StartTouch OnStartTouch;
    EndTouch OnEndTouch;

    Vec2 PrimaryScreenPosition() const { return touchControls->PrimaryPosition().value; }
    /// The finger's movement in this step.
    Vec2 PrimaryDelta() const { return touchControls->PrimaryDelta().value; }
    bool Touching() const { return touching; }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void StartTouchPrimary();
    void EndTouchPrimary();

    std::unique_ptr<TouchControls> touchControls = std::make_unique<TouchControls>();
    eng::Subscriptions subscriptions;
    bool touching = false;
};

}  // namespace Drovenix::Gameplay
