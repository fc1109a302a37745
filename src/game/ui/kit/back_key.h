#pragma once

#include "game/common/engine.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// Put on a screen's own Back button: while the button is shown and its view is
/// the current one, the back key presses it, so the key leaves the screen by the
/// same way the button does. Of several shown in one view (a page drawn over
/// its screen), the newest shown takes the key.
class BackKey final : public Component {
public:
    static void Describe(Schema<BackKey>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Pressed();

    Subscription backKey;
};

}  // namespace Drovenix::UI
