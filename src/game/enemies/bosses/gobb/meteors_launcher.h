#pragma once

#include "game/weapons/projectile_weapon.h"

namespace Drovenix::Weapons {

/// Rains falling shots on the boss arena: every `shootTime`, whatever is near,
/// `projectileCount` area bullets `burstTime` real seconds apart, each
/// dropping from `height` along `projectileDirection` onto a random point
/// within `spawnAreaLimits` of the arena's centre. Its owner plays its
/// attack clip with each volley.
class MeteorsLauncher final : public ProjectileWeapon {
public:
    static void Describe(Schema<MeteorsLauncher>& schema);

    void UseWeapon(int count) override;

    Vec2 spawnAreaLimits{10, 10};
    float height = 12;
    Vec2 projectileDirection{-0.3f, -1};

private:
    void Update() override;
    void Drop();
};

}  // namespace Drovenix::Weapons
