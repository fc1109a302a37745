#pragma once

#include "game/weapons/projectile.h"

namespace Drovenix::Weapons {

/// The machine gun's bullet: straight along its right axis until its range
/// ends; enemies take the weapon hit damage with the passive weapon bonus.
class MachineGunBullet final : public Projectile {
public:
    static void Describe(Schema<MachineGunBullet>& schema);

    void SetupProjectile(Weapon* weapon, Body2D& target) override;
    void SetupProjectile(Weapon* weapon, Vec2 direction) override;
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;

    bool DestroyOnCollison() const { return destroyOnCollison; }
    void SetDestroyOnCollison(bool value) { destroyOnCollison = value; }

    float maxDistance = 12;
    bool destroyOnCollison = true;

private:
    void Update() override;

    Vec2 direction{0, 0};
    float distance = 0;
    float finalDamage = 0;
    float pasiveDamage = 0;
};

/// The speed factor of a shot: the run's for a player-side weapon, 1 otherwise.
float ProjectileSpeedFactor(const Weapon* weapon);

}  // namespace Drovenix::Weapons
