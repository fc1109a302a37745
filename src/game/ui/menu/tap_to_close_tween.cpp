/*
 * Runs an endless scale tween on the label from OnEnable until OnDisable kills it.
 */
#include "game/ui/menu/tap_to_close_tween.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<TapToCloseTween>();
}

void TapToCloseTween::Describe(Schema<TapToCloseTween>& schema) {
    schema.Field("tapToClose", &TapToCloseTween::tapToClose)
        .Field("scale", &TapToCloseTween::scale)
        .Field("duration", &TapToCloseTween::duration);
}

void TapToCloseTween::OnEnable() {
    SceneObject* label = tapToClose.Get();
    if (!label) return;
    // Yoyo plays every second loop backwards, so at 0.5 seconds each way a full pulse takes one
    // second.
    tapToCloseAnimation = ScaleTo(*label, scale, duration).SetLoops(-1, LoopType::Yoyo);
}

void TapToCloseTween::OnDisable() { tapToCloseAnimation.Kill(); }

}  // namespace Drovenix::UI
