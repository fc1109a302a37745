#pragma once

#include "game/data/records/gear_types.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {

/// The plain bullet: flies straight along its heading, may zig-zag
/// sideways, hurts what it touches and is spent past its range.
class StraightBullet final : public Projectile {
public:
    static void Describe(Schema<StraightBullet>& schema);

    void SetupProjectile(Weapon* weapon, Body2D& target) override;
    void SetupProjectile(Weapon* weapon, Vec2 direction) override;
    void SetupProjectile(Body2D& target) override;
    void SetupProjectile(Vec3 direction) override;
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;

    bool DestroyOnCollison() const { return destroyOnCollison; }
    void SetDestroyOnCollison(bool value) { destroyOnCollison = value; }

    float maxDistance = 10;
    bool destroyOnCollison = true;
    float zigZagSpeed = 0;  ///< World units per second, sideways.
    float zigZagTime = 0.5f;

private:
    void Update() override;
    void Head(Vec2 heading);
    void StoreWeapon(Weapon* firing);

    Vec2 direction{0, 0};
    float distance = 0;
    float zigZagLastTime = 0;
    float finalDamage = 0;
    Brackenspire::WeaponType weaponType = Brackenspire::WeaponType::NotNeeded;
};

/// Aim at a body: the unit vector from `from` to the body's aim point, or
/// zero when they coincide.
Vec2 AimAt(Vec2 from, const Body2D& target);

/// The speed factor of a shot: the run's for a player-side weapon, 1 otherwise.
float ProjectileSpeedFactor(const Weapon* weapon);

}  // namespace Drovenix::Weapons
