#pragma once

#include "engine/ui/ui_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::UI {

/// A white flash over the whole run display when a bomb goes off.
class ScreenFlash final : public Component {
public:
    static void Describe(Schema<ScreenFlash>& schema);

    void Flash();

    Ref<eng::Image> flashImage;

private:
    void OnEnable() override;
    void OnDisable() override;
    Subscriptions listening;
};

}  // namespace Drovenix::UI
