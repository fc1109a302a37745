#pragma once

#include "game/common/engine.h"

namespace Drovenix::UI {

/// The low-battery sign over the mech's last seconds.
class MechBatterySign final : public Component {
public:
    static void Describe(Schema<MechBatterySign>& schema);

    void ActivateSign(float time);

    Ref<SceneObject> signContainer;

private:
    void OnEnable() override;
    void OnDisable() override;
    Routine ActivateRutine(float time);

    RoutineId routine = 0;
    Subscriptions listening;
};

}  // namespace Drovenix::UI
