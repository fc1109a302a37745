#pragma once

#include "game/weapons/enemy/enemy_shooters.h"

namespace Drovenix::Weapons {

class Projectile;

/// A fan of `bulletCount` shots released one after another towards the
/// player every `shootTime`; the fan spans `shootAngle` radians and starts
/// half of it to one side, each shot one `shootAngle / bulletCount` further.
class BeemeeShoots final : public PeriodicShooter {
public:
    BeemeeShoots() : PeriodicShooter(2) {}
    static void Describe(Schema<BeemeeShoots>& schema);

    Ref<Projectile> projectile;
    float burstTime = 0.1f;  ///< Real seconds between the shots of a fan.
    int bulletCount = 5;
    float shootAngle = 1;  ///< Radians.

private:
    void Fire() override { StartRoutine(Fan()); }
    Routine Fan();
};

}  // namespace Drovenix::Weapons
