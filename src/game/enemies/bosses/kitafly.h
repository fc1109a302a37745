#pragma once

#include <memory>
#include <vector>

#include "game/common/character_fwd.h"
#include "game/enemies/bosses/pool_boss.h"

namespace Drovenix::Gameplay {

/// The flying boss, a pool boss (`PoolBossOf`): it opens with a chase, and
/// its states chase, charge along a marked aim until it leaves the arena,
/// fly to the arena's centre and blow the player away, or equip an attack
/// weapon for a while.
BRACKEN_ENUM(KitaflyStateKind, int, Chase, Charge, CircularProjectiles, SlowProjectile, Wind, Invocation)

class CIBoss_Kitafly final : public PoolBossOf<KitaflyStateKind> {
public:
    using KitaflyState = KitaflyStateKind;

    static void Describe(Schema<CIBoss_Kitafly>& schema);

    void SetChargeMarkActive(bool active);

    Ref<SceneObject> chargeMark;
    Ref<Weapons::Weapon> circuarProjectiles;
    Ref<Weapons::Weapon> poisonBulletLauncher;
    Ref<Weapons::Weapon> spawnerWeapon;
    Ref<Animator2D> chargeDust;
    Ref<Animator2D> windDust;
    Ref<Animator2D> windFX;
    float walkSpeed = 2;
    float runSpeed = 9;
    float windForce = 0.08f;  ///< World units per frame that the wind pushes the player.

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void SetupStates() override;
    void HandleDamaged(float life, float lifeDelta) override;
};

}  // namespace Drovenix::Gameplay
