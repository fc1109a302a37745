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

/// What the player's aimed guns share: a shot template fired from a spawn
/// point on a turning pivot, within a cone, in bursts, and the part of their
/// level rows that sets the shot, the cooldown and the cone.
class AimedGun : public Weapon, public ITransistor {
public:
    static void Describe(Schema<AimedGun>& schema);

    void ApplyTransistorScale(float scale) override { ProjectileScale = scale; }

    int ProjectilesAdded = 0;
    float ProjectileScale = 1;
    Ref<Projectile> projectile;
    Ref<SceneObject> bulletSpawnPoint;
    Ref<SceneObject> weaponPivot;
    float shootAngle = 0;  ///< Half-width of the aim cone, degrees.
    float shootTime = 1;
    float burstTime = 0.05f;
    int projectileCount = 1;

protected:
    /// While enabled the gun drops units taken off the field from its
    /// objectives; an enemy's gun stops at its start, which also measures how
    /// far ahead of the gun its targeting area sits.
    void OnEnable() override { TrackRemovals(); }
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

    float lastShootTime = 0;
    Vec3 playerDirection{1, 0, 0};
    float distanceToPlayer = 0;
    std::vector<Ref<Character>> orderedObjetives;
    int noTargetProjectiles = 0;  ///< Shots of the last burst that had no objective.
    Vec2 targetVector{0, 0};
};

}  // namespace Drovenix::Weapons
