#pragma once

#include <string>

#include "game/enemies/bosses/pool_boss.h"

namespace Drovenix::Gameplay {

/// The giant moth, a pool boss (`PoolBossOf`): it opens flying after the
/// player, and its states fly after the player, aim a short or a long dash
/// under an arrow and dash until the distance is flown or the arena's edge
/// is reached, or hover and hold an attack weapon for a while: walls of
/// wing blades, falling stings, moths called in. A dying moth keeps its
/// state to the end.
BRACKEN_ENUM(MothingStateKind, int, Idle, ShortCharge, LongCharge, Slash, Sting, Invocation)

class CIBoss_Mothing final : public PoolBossOf<MothingStateKind> {
public:
    using MothingState = MothingStateKind;

    static void Describe(Schema<CIBoss_Mothing>& schema);

    /// Shows or hides the arrow of the charge drawn last: the short one for
    /// a short charge, the long one otherwise.
    void SetChargeMarkActive(bool active);
    bool ShortCharge() const { return CurrentState() == MothingState::ShortCharge; }

    Ref<SceneObject> shortChargeMark;
    Ref<SceneObject> longChargeMark;
    Ref<Weapons::Weapon> slashWeapon;
    Ref<Weapons::Weapon> stingWeapon;
    Ref<Weapons::Weapon> invocationWeapon;
    float walkSpeed = 2;
    float shortChargeSpeed = 9;
    float shortChargeDistance = 6;
    float longChargeSpeed = 12;
    float longChargeDistance = 16;

private:
    void Update() override;
    void OnDestroy() override;
    void SetupStates() override;
    bool MayChangeState() const override;
    void HandleDamaged(float life, float lifeDelta) override;
};

}  // namespace Drovenix::Gameplay
