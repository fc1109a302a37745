#pragma once

#include "game/common/engine.h"

namespace eng {
class Image;
}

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
};

}  // namespace Drovenix::UI
