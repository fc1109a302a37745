#pragma once

#include "game/common/engine.h"

namespace Drovenix::UI {

/// Pulses a "tap to close" label while it is shown: it grows to `scale`
/// and back, over and over.
class TapToCloseTween final : public Component {
public:
    static void Describe(Schema<TapToCloseTween>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<SceneObject> tapToClose;
    float scale = 1.5f;
    float duration = 0.5f;  ///< Seconds each way.
    Tween tapToCloseAnimation;
};

}  // namespace Drovenix::UI
