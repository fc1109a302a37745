#pragma once

#include "game/enemies/ci_knockback_input.h"

namespace Drovenix::Gameplay {

class ChangeSpeedOverTime;

/// An ordinary enemy that walks straight at its target, the player unless
/// something pulls it away (a beacon once it calls, a lure), and that is
/// knocked back by pushing weapons. A dead or lost target sends it back to
/// the player.
class CIFollowTargetAI final : public CIKnockbackInput {
public:
    static void Describe(Schema<CIFollowTargetAI>& schema);

    /// The beacon's last part has come home in this run: chasers go to it.
    static inline bool BeaconActive = false;

    /// Faces the new target and remembers the old one.
    void SetTarget(SceneObject* value);

    bool JustFollowPlayer = false;
    Ref<ChangeSpeedOverTime> SpeedChanger;

protected:
    void Start() override;
    void Update() override;

private:
    void Retarget();
};

}  // namespace Drovenix::Gameplay
