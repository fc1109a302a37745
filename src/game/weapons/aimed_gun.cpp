#include "game/weapons/aimed_gun.h"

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

}  // namespace Drovenix::Weapons
