#pragma once

#include "game/weapons/enemy/enemy_shooters.h"

namespace Drovenix::Weapons {

class Projectile;

/// One shot at the player every `shootTime`; exactly one of them, drawn when
/// the weapon starts from [x, y) of `fakeProyectileInterval`, is the decoy.
class SaufluuraShoots final : public PeriodicShooter {
public:
    SaufluuraShoots() : PeriodicShooter(1) {}
    static void Describe(Schema<SaufluuraShoots>& schema);

    int FakeBulletIndex() const { return fakeBulletIndex; }

    Vec2 fakeProyectileInterval{2, 5};
    Ref<Projectile> projectile;
    Ref<Projectile> fakeProjectile;

private:
    void Start() override;
    void Fire() override;

    int count = 0;
    int fakeBulletIndex = 0;
};

}  // namespace Drovenix::Weapons
