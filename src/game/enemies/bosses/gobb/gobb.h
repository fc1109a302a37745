#pragma once

#include "game/common/character_fwd.h"
#include "game/enemies/bosses/pool_boss.h"

namespace Drovenix::Weapons {
class GobbMeleeWeapon;
}

namespace Drovenix::Gameplay {

/// The brute semi-boss: it idles until the player comes near, then chases
/// and strikes in melee under a warning. When the arena announces a boss it
/// walks straight out of the arena and, once clear of it, rains meteors into
/// it until the boss dies; then it chases again.
class CISemiboss_Gobb final : public StateMachineBoss {
public:
    static void Describe(Schema<CISemiboss_Gobb>& schema);

    Animator2D* Animator() const { return animator.Get(); }
    Weapons::Weapon* MeleeWeapon() const;
    Weapons::Weapon* MeteorWeapon() const { return meteorWeapon.Get(); }
    SceneObject* WalkTarget() const { return walkTarget.Get(); }
    /// The state objects in the order Idle, Chase, Melee, BossZoneWalk, BossAtack.
    IState* StateAt(std::size_t index) const { return index < states.size() ? states[index].get() : nullptr; }
    bool BossEnabled() const { return bossEnabled; }

    void OnBossZoneEnabled(float duration);
    void OnBossDie();

    Ref<Animator2D> animator;
    Ref<Weapons::Weapon> meleeWeapon;
    Ref<Weapons::Weapon> meteorWeapon;
    Ref<SceneObject> walkTarget;
    Ref<SceneObject> meleeZone;
    float idleMinTime = 1;
    float idleToWalkDistance = 8;
    float walkSpeed = 2;
    float distanceToMelee = 2;
    float timeBeforeMelee = 0.8f;
    float meleeTime = 1.6f;
    float idleStartTime = 0;
    float meleeStartTime = 0;

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool bossEnabled = false;
    Subscriptions listening;
};

}  // namespace Drovenix::Gameplay
