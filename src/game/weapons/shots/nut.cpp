/*
 * Spends a nut on the first unit it touches while it has a weapon, and may replace it with two
 * diverging halves. The hit goes through HitEnemy whether or not the unit is an enemy.
 */
#include "game/weapons/shots/nut.h"

#include "game/characters/character.h"
#include "game/pasives/gear_pasive_controller.h"
#include "game/run/gameplay_stats.h"
#include "game/run/run_context.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<Nut>();

float RunShotSpeedFactor(const Component& from) {
    const Gameplay::GameplayStats* stats = Gameplay::RunContext::SheetOf(from);
    return stats ? stats->ProjectilSpeedFactor : 1;
}
}  // namespace

void Nut::Describe(Schema<Nut>& schema) { schema.Base<StraightShot>(); }

float Nut::RangeFactor() const { return RunShotSpeedFactor(*this); }

void Nut::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    Weapon* firing = weapon.Get();
    // `forDestroy` is checked because the object lives on until LateUpdate, and further contacts
    // before then must not hit or split again.
    if (!firing || forDestroy) return;
    pasiveDamage = PasiveWeaponBonus(RunTerms::Of(*this));
    finalDamage = HitEnemy(character, true);
    forDestroy = true;
    using Pasives = Brackenspire::Pasives::GearPasiveController;
    if (Pasives::WeaponSpecialPasive == Pasives::WeaponSpecificPasiveType::DivideNuts && DivideCount > 0) Divide();
}

void Nut::Divide() {
    const Vec2 heading = Object().Right();
    for (const float turn : {nutDivideAngle, -nutDivideAngle}) {
        Nut& half = Instantiate(*this, nullptr);
        // The source nut is already marked for destruction; a half must start unmarked or
        // LateUpdate would remove it.
        half.forDestroy = false;
        half.DivideCount = 1;
        half.Object().SetPosition(Object().Position());
        half.SetupProjectile(weapon.Get(), Rotate(heading, turn));
        // The count ends at 0, so a half fails the `DivideCount > 0` test and cannot split.
        --half.DivideCount;
    }
}

}  // namespace Drovenix::Weapons
