/*
 * Handles the contacts of a straight-flying bullet: an enemy is hurt through HitEnemy, and a touch
 * by any unit, enemy or not, can spend the bullet.
 */
#include "game/weapons/shots/machine_gun_bullet.h"

#include "game/characters/character.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/shots/straight_bullet.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<MachineGunBullet>();
}

void MachineGunBullet::Describe(Schema<MachineGunBullet>& schema) {
    schema.Base<StraightShot>().Field("destroyOnCollison", &MachineGunBullet::destroyOnCollison);
}

float MachineGunBullet::RangeFactor() const { return ProjectileSpeedFactor(weapon.Get()); }

void MachineGunBullet::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    if (character.IsEnemy()) {
        // Kept as a record only; the `true` passed to HitEnemy is what puts the passive bonus into
        // the damage.
        pasiveDamage = PasiveWeaponBonus(RunTerms::Of(*this));
        finalDamage = HitEnemy(character, true);
    }
    forDestroy = destroyOnCollison;
}

}  // namespace Drovenix::Weapons
