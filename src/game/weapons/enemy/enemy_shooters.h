#pragma once

#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

class Projectile;

/// A ring of shots around the weapon, each volley turned a little further
/// than the last, fired on its cooldown while something stands in its
/// targeting area.
class CircularPatternProjectiles final : public Weapon {
public:
    static void Describe(Schema<CircularPatternProjectiles>& schema);

    /// One ring now; nothing when the weapon has no objectives.
    void UseWeapon(int count);
    int ShootIndex() const { return shootIndex; }

    Ref<Projectile> projectile;
    float shootTime = 1;  ///< Seconds of game time between rings.
    int projectileCount = 1;
    int circleProjectileCount = 10;
    float projectileStartAngle = 0;           ///< Radians.
    float angleIncrementShootIndex = 0.015f;  ///< Radians added per ring.

private:
    void Update() override;

    float lastShootTime = 0;
    int shootIndex = 0;
};

/// A fan of `projectileCount` bullets, `projectileSpaceAngle` degrees apart,
/// centred on the player, every `shootRatio` whole seconds.
class MultiBulletLauncher final : public Weapon {
public:
    static void Describe(Schema<MultiBulletLauncher>& schema);

    /// Degrees from the player's direction of each shot of a fan; the half
    /// step of an even fan is truncated, so 2 shots 25 apart go at -12 and 13.
    static std::vector<int> FanAngles(int count, int spacing);

    Ref<Projectile> projectile;
    int projectileCount = 3;
    int shootRatio = 2;
    int projectileSpaceAngle = 30;

private:
    void Update() override;
    void Fire();

    float lastShootTime = 0;
};

/// An enemy weapon that fires every `shootTime` game seconds, the first
/// time as soon as it is out (the bosses' own volleys stand on it).
class PeriodicShooter : public Weapon {
public:
    static void Describe(Schema<PeriodicShooter>& schema);

    float shootTime = 1;

protected:
    explicit PeriodicShooter(float shootTime) : shootTime(shootTime) {}
    void Start() override;
    void Update() override;
    virtual void Fire() = 0;

    float lastShootTime = 0;
};

}  // namespace Drovenix::Weapons
