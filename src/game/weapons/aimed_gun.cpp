#include "game/weapons/aimed_gun.h"

#include <glm/geometric.hpp>

namespace Drovenix::Weapons {

void AimedGun::Describe(Schema<AimedGun>& schema) {
    schema.Base<Weapon>()
        .Field("ProjectilesAdded", &AimedGun::ProjectilesAdded)
        .Field("projectile", &AimedGun::projectile)
        .Field("bulletSpawnPoint", &AimedGun::bulletSpawnPoint)
        .Field("weaponPivot", &AimedGun::weaponPivot)
        .Field("shootAngle", &AimedGun::shootAngle)
        .Field("shootTime", &AimedGun::shootTime)
        .Field("burstTime", &AimedGun::burstTime)
        .Field("projectileCount", &AimedGun::projectileCount);
}

void AimedGun::Start() {
    if (OwnerIsEnemy()) StopTrackingRemovals();
    if (trigger) distanceToPlayer = glm::distance(trigger->Object().Position2D(), Object().Position2D());
}

}  // namespace Drovenix::Weapons
