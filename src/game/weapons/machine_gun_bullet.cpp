/*
 * A bullet is turned to its heading by one of the two SetupProjectile calls, which also zero its
 * travelled distance. Update then drives its body and adds up that distance. Passing the range or
 * touching a character only marks it through forDestroy.
 */
#include "game/weapons/machine_gun_bullet.h"

#include "game/characters/character.h"
#include "game/run/game_time.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/straight_bullet.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

namespace {
const auto registered = RegisterClass<MachineGunBullet>("MachineGunBullet");
}

void MachineGunBullet::Describe(Schema<MachineGunBullet>& schema) {
    schema.Base<Projectile>()
        .Field("maxDistance", &MachineGunBullet::maxDistance)
        .Field("destroyOnCollison", &MachineGunBullet::destroyOnCollison);
}

void MachineGunBullet::SetupProjectile(Weapon* firing, Body2D& target) {
    weapon = firing;
    direction = AimAt(Object().Position2D(), target);
    Object().SetRight(direction);
    distance = 0;
}

void MachineGunBullet::SetupProjectile(Weapon* firing, Vec2 heading) {
    direction = heading;
    Object().SetRight(heading);
    weapon = firing;
    distance = 0;
}

void MachineGunBullet::Update() {
    const float dt = Gameplay::GameDelta();
    distance += speed * dt * ProjectileSpeedFactor(weapon.Get());
    if (Body2D* body = trigger.Get()) {
        body->SetVelocity(Object().Right() * speed * dt);
        body->movableTrigger = true;
    }
    // Only the visuals spin, because the flight follows the object's own right axis. A
    // rotationSpeed of 2 with a step of 0.02 turns them by 4.
    if (rotationSpeed > 0 && visuals)
        visuals->Object().SetLocalRotation(visuals->Object().LocalRotation() + rotationSpeed * dt * 100);
    if (distance > maxDistance) forDestroy = true;
}

void MachineGunBullet::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    if (character.IsEnemy()) {
        pasiveDamage = PasiveWeaponBonus();
        finalDamage = HitEnemy(character, true);
    }
    // This applies to whichever character is touched, so a bullet can end on one that is no enemy
    // without dealing damage.
    forDestroy = destroyOnCollison;
}

}  // namespace Drovenix::Weapons
