/*
 * Describes the stored fields of the shared shot weapon and aimed gun types, and prepares an aimed
 * gun at its start. There an enemy's gun undoes the removal tracking that OnEnable began.
 */
#include "game/weapons/aimed_gun.h"

#include <glm/geometric.hpp>

namespace Drovenix::Weapons {

void ShotWeapon::Describe(Schema<ShotWeapon>& schema) {
    schema.Base<Weapon>()
        .Field("ProjectilesAdded", &ShotWeapon::ProjectilesAdded)
        .Field("projectile", &ShotWeapon::projectile)
        .Field("shootTime", &ShotWeapon::shootTime)
        .Field("burstTime", &ShotWeapon::burstTime)
        .Field("projectileCount", &ShotWeapon::projectileCount);
}

void AimedGun::Describe(Schema<AimedGun>& schema) {
    schema.Base<ShotWeapon>()
        .Field("bulletSpawnPoint", &AimedGun::bulletSpawnPoint)
        .Field("weaponPivot", &AimedGun::weaponPivot)
        .Field("shootAngle", &AimedGun::shootAngle);
}

void AimedGun::Start() {
    if (OwnerIsEnemy()) StopTrackingRemovals();
    // Measured once, in the 2D plane, and not updated here as things move; without a trigger it
    // stays 0.
    if (trigger) distanceToPlayer = glm::distance(trigger->Object().Position2D(), Object().Position2D());
}

}  // namespace Drovenix::Weapons
