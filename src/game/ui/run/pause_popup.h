#pragma once

#include "game/common/engine.h"

namespace eng {
class Text;
}

namespace Drovenix::UI {

/// The pause menu: it holds the game clock while it is open, shows the
/// gold and kills of the run, and goes back to the run.
class PausePopup final : public Component {
public:
    static void Describe(Schema<PausePopup>& schema);

    void Resume();

    Ref<eng::Text> goldText;
    Ref<eng::Text> killsText;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Drovenix::UI
