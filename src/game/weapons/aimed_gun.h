#pragma once

#include <vector>

#include "game/weapons/shots/projectile.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

/// Interface of weapons whose shots grow with the projectile-scale power-up.
class ITransistor {
public:
    virtual ~ITransistor() = default;
    virtual void ApplyTransistorScale(float scale) = 0;
};

/// What the player's guns and launchers share: a shot template grown by the
/// projectile-scale power-up, a volley each cooldown of `projectileCount`
/// shots and the extra `ProjectilesAdded`, `burstTime` apart, and the
/// objectives they forget as units are taken off the field, while enabled.
class ShotWeapon : public Weapon, public ITransistor {
public:
    static void Describe(Schema<ShotWeapon>& schema);

    void ApplyTransistorScale(float scale) override { ProjectileScale = scale; }

    Projectile* GetProjectile() const { return projectile.Get(); }
    float ShootTime() const { return shootTime; }
    int ProjectileCount() const { return projectileCount; }

    int ProjectilesAdded = 0;
    float ProjectileScale = 1;
    Ref<Projectile> projectile;
    float shootTime = 1;
    float burstTime = 0.05f;
    int projectileCount = 1;

protected:
    void OnEnable() override { TrackRemovals(); }

    float lastShootTime = 0;
    float distanceToPlayer = 0;
};

/// What the player's aimed guns share: shots fired from a spawn point on a
/// turning pivot, within a cone, and the part of their level rows that sets
/// the shot, the cooldown and the cone.
class AimedGun : public ShotWeapon {
public:
    static void Describe(Schema<AimedGun>& schema);

    float ShootAngle() const { return shootAngle; }

    Ref<SceneObject> bulletSpawnPoint;
    Ref<SceneObject> weaponPivot;
    float shootAngle = 0;  ///< Half-width of the aim cone, degrees.

protected:
    /// An enemy's gun stops tracking removals at its start, which also
    /// measures how far ahead of the gun its targeting area sits.
    void Start() override;

    /// The shot's damage and speed, the cooldown and the cone of a level row.
    template <class Row>
    void ApplyShotRow(const Row& row) {
        if (projectile) {
            projectile->damage = row.Damage;
            projectile->speed = row.BulletSpeed;
        }
        shootTime = row.ShootTime;
        shootAngle = row.ShootAngle;
    }

    Vec3 playerDirection{1, 0, 0};
    std::vector<Ref<Character>> orderedObjetives;
    int noTargetProjectiles = 0;  ///< Shots of the last burst that had no objective.
    Vec2 targetVector{0, 0};
};

}  // namespace Drovenix::Weapons
