#pragma once

#include "game/common/engine.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// A button that can't be used just now: dimmed to half and closed to touch.
struct DimmedButton {
    Ref<eng::Button> button;
    /// What is dimmed: the button, or the card it stands on.
    Ref<eng::CanvasGroup> canvas;

    void SetUsable(bool usable) const;
};

}  // namespace Drovenix::UI
