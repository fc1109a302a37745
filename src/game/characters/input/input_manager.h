#pragma once

#include "engine/input/input.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// The first finger on the screen: when it touches down and lifts, with its
/// position (layout units, y up) and the engine time.
class InputManager final : public Component {
public:
    static void Describe(Schema<InputManager>& schema);
    static InputManager* Instance() { return instance.Get(); }

    Event<Vec2, float> OnStartTouch;
    Event<Vec2, float> OnEndTouch;

    Vec2 PrimaryScreenPosition() const;
    Vec2 PrimaryDelta() const { return delta; }
    bool Touching() const { return touching; }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void HandlePointer(const PointerEvent& event);

    static inline Ref<InputManager> instance;
    bool touching = false;
    Vec2 last{0, 0};
    Vec2 delta{0, 0};
};

}  // namespace Drovenix::Gameplay
