#pragma once

#include "game/weapons/projectile_weapon.h"

namespace Drovenix::Weapons {

/// On the launcher's cooldown, while something is in its reach: one
/// bouncing shot at the player, which lands where the player stood and
/// bursts into `bounceCount` generations of smaller bounces.
class MultipleBounceToAreaLauncher final : public ProjectileWeapon {
public:
    static void Describe(Schema<MultipleBounceToAreaLauncher>& schema);

    /// One shot, whatever `count` asks, when there is an objective.
    void UseWeapon(int count) override;

    int bounceCount = 1;
};

/// On the launcher's cooldown, while something is in its reach: one lobbed
/// shot in a random direction, a distance drawn from `projectileDistances`
/// (min, max) away, where it leaves its ground area.
class ParableProjectileWeapon final : public ProjectileWeapon {
public:
    static void Describe(Schema<ParableProjectileWeapon>& schema);

    /// One shot, whatever `count` asks, when there is an objective.
    void UseWeapon(int count) override;

    Vec2 projectileDistances{2, 4};
};

/// On the launcher's cooldown, while something is in its reach: the owner
/// winds up ("Attack", then "Walk") and, `shootDelay` real seconds later,
/// fires a fan of three shots at each objective, `angle` degrees apart (one
/// shot when `singleShoot`).
class TripleBulletLauncher final : public ProjectileWeapon {
public:
    static void Describe(Schema<TripleBulletLauncher>& schema);

    void UseWeapon(int count) override;
    /// The shots of one volley now, for `count` as the cooldown asked.
    void Fire(int count);

    float shootDelay = 0.3f;  ///< Real seconds.
    bool singleShoot = false;
    float angle = 40;  ///< Degrees between the fan's shots.
    Ref<Gameplay::Animator2D> slashAnimator;

private:
    void Awake() override;
    void Start() override;
};

}  // namespace Drovenix::Weapons
