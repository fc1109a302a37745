#pragma once

#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

class Projectile;

/// Drops one falling shot on a random point around the arena's centre every `spawnTime`.
class FallingProjectilesWeapon final : public Weapon {
public:
    static void Describe(Schema<FallingProjectilesWeapon>& schema);

    Ref<Projectile> spike;
    float spawnTime = 1;
    Vec2 spawnCircleRadios{2, 10};

private:
    void Start() override;
    void Update() override;

    float lastSpawnTime = 0;
};

}  // namespace Drovenix::Weapons
