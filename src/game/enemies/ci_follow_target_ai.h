#pragma once

#include "game/enemies/ci_knockback_input.h"

namespace Drovenix::Gameplay {

class ChangeSpeedOverTime;

/// An ordinary enemy that walks straight at its target and is knocked back
/// by pushing weapons. On a beacon map it goes for the beacon while it
/// calls, else for a turret that draws enemies, else for the player; one
/// that just follows the player is drawn by such a turret alone. Elsewhere
/// it keeps the target it was given (a turret's range, a black hole) until
/// that is gone, and then goes back to the player.
class CIFollowTargetAI final : public CIKnockbackInput {
public:
    static void Describe(Schema<CIFollowTargetAI>& schema);

    /// Faces the new target and remembers the old one.
    void SetTarget(SceneObject* value);

    bool JustFollowPlayer = false;
    Ref<ChangeSpeedOverTime> SpeedChanger;

protected:
    void Start() override;
    void Update() override;
    void OnBeaconPartCompleted(int part) override;

private:
    /// The home target: the calling beacon once the run has one, else the player.
    void Retarget();
    /// What the chaser picks for itself this frame; null to keep its target.
    SceneObject* Choice() const;
    /// As `SetTarget`, and the same target again leaves the old one behind.
    void Keep(SceneObject* value);

    bool beaconRun = false;
};

}  // namespace Drovenix::Gameplay
