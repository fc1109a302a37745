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

    /// One of the two dashes: the arrow shown while it aims, and how fast
    /// and how far it flies.
    struct ChargeLeg {
        Ref<SceneObject> mark;
        float speed = 0;
        float distance = 0;
    };

    static void Describe(Schema<CIBoss_Mothing>& schema);

    /// Shows or hides the arrow of the charge drawn last: the short one for
    /// a short charge, the long one otherwise.
    void SetChargeMarkActive(bool active);
    bool ShortCharge() const { return CurrentState() == MothingState::ShortCharge; }
    /// The dash of the charge drawn last.
    const ChargeLeg& Charge() const { return ShortCharge() ? shortCharge : longCharge; }

    ChargeLeg shortCharge{.speed = 9, .distance = 6};
    ChargeLeg longCharge{.speed = 12, .distance = 16};
    Ref<Weapons::Weapon> slashWeapon;
    Ref<Weapons::Weapon> stingWeapon;
    Ref<Weapons::Weapon> invocationWeapon;
    float walkSpeed = 2;

private:
    void Update() override;
    void OnDestroy() override;
    void SetupStates() override;
    bool MayChangeState() const override;
    void HandleDamaged(float life, float lifeDelta) override;
};

}  // namespace Drovenix::Gameplay
