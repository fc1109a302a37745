#pragma once

#include "engine/ui/ui_fwd.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::UI {

/// The mech's button on the tutorial map: hidden until the tutorial calls
/// for it, pressed by the player or used by itself after a while, then a
/// draining charge that warns of the last seconds and switches the mech off
/// when empty. The mech is given once a run; on other maps the button goes.
class MechButton final : public Component {
public:
    static void Describe(Schema<MechButton>& schema);

    /// The mech was switched on by a press (true) or by itself (false).
    static inline Event<bool> OnRequestMechActivation;

    void EnableMech(bool manual);
    void StartAutoUse();
    bool Used() const { return used; }

    Gameplay::SOLevelsData* levelsData = nullptr;
    float startChargeValue = 1;
    float mechDuration = 10;    ///< Game seconds.
    float mechLastSeconds = 5;  ///< Game seconds.
    float autoUseTime = 5;      ///< Game seconds.
    Ref<eng::Button> button;
    Ref<eng::Image> buttonImage;
    Ref<eng::Image> buttonFrame;
    /// A pointing hand over the button while it waits to be pressed.
    Ref<SceneObject> pressHint;

private:
    void Awake() override;
    void Start() override;
    void Press() { EnableMech(true); }
    Routine AutoUseAfterTime(float time);
    Routine UpdateButtonFill();
    void ShowFill(float now);

    float mechStartTime = 0;
    bool used = false;
    Subscriptions listening;
};

}  // namespace Drovenix::UI
