#pragma once

#include "engine/ui/ui_fwd.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::UI {

/// Holds the tutorial map's clock at the very start, showing how to move,
/// until the player first drags the joystick; then it lets the run go and
/// leaves. It goes at once on any other map.
class FirstPlay final : public Component {
public:
    static void Describe(Schema<FirstPlay>& schema);

    /// The hint text's opacity at engine time `time`: it fades in and out
    /// once every two `duration`s.
    static float TextOpacity(double time, float duration);

    Ref<SceneObject> content;
    Ref<eng::Text> tapText;
    float textAnimDuration = 1;  ///< Seconds.
    Ref<Gameplay::VirtualJoystick> joystick;
    bool explained = false;

private:
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnJoystickMove(Vec2 move);
    Subscriptions listening;
};

}  // namespace Drovenix::UI
