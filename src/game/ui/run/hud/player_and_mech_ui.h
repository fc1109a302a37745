#pragma once

#include "game/common/engine.h"

namespace Drovenix::UI {

/// Hides the survivor's own display while the mech is on.
class PlayerAndMechUI final : public Component {
public:
    static void Describe(Schema<PlayerAndMechUI>& schema);

    void OnMechActivation(bool enabled);

    Ref<SceneObject> playerUI;

private:
    void OnEnable() override;
    void OnDisable() override;
    Subscriptions listening;
};

}  // namespace Drovenix::UI
