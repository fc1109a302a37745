#pragma once

#include "game/common/character_fwd.h"
#include "game/enemies/bosses/pool_boss.h"

namespace Drovenix::Gameplay {

/// The bee boss: it chases the player for a drawn time, then stands and
/// holds one of its two weapons, the sting or the twisters (drawn by
/// `stingWeaponProbability`), for a drawn time, and so on for the whole fight.
class CIBoss_Beemee final : public StateMachineBoss {
public:
    static void Describe(Schema<CIBoss_Beemee>& schema);

    Animator2D* Animator() const { return animator.Get(); }
    IState* ChaseState() const { return states.empty() ? nullptr : states[0].get(); }
    IState* AttackState() const { return states.size() < 2 ? nullptr : states[1].get(); }

    Ref<Animator2D> animator;
    Ref<Weapons::Weapon> twistersWeapon;
    Ref<Weapons::Weapon> stingWeapon;
    float walkSpeed = 2.5f;
    Vec2 chaseTimes{2, 3};
    Vec2 attackTimes{3, 4};
    float stingWeaponProbability = 0.5f;
    bool finishChase = false;
    bool finishAttack = false;

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Drovenix::Gameplay
