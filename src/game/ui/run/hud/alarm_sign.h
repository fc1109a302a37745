#pragma once

#include "game/common/engine.h"

namespace Drovenix::UI {

/// The warning sign of the run display: up while the camera pulls back for
/// an event or a boss arena closes, for the event's length plus
/// `durationDelay`, on real time, so a paused run does not hold it up.
class AlarmSign final : public Component {
public:
    static void Describe(Schema<AlarmSign>& schema);

    void ActivateSign(float duration);

    Ref<SceneObject> signContainer;
    float durationDelay = 1.5f;  ///< Seconds added to the event's length.

private:
    void OnEnable() override;
    void OnDisable() override;

    /// The newest pending hide; an older one still hides the sign when it comes.
    Tween tween;
    Subscriptions listening;
};

}  // namespace Drovenix::UI
