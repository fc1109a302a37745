/*
 * Throws a healing flask along an arc and leaves a healing area where it lands. SetupProjectile
 * must come first, as it sets the heading, the flight and a fallback dose; Update then advances
 * the flight until Explode.
 */
#include "game/weapons/item_shots/mrs_healing_projectile.h"

#include <cmath>

#include "game/run/game_time.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<MrsHealingProjectile>();
}  // namespace

void MrsHealingProjectile::Describe(Schema<MrsHealingProjectile>& schema) {
    schema.Base<Projectile>()
        .Field("damageArea", &MrsHealingProjectile::damageArea)
        .Field("trajectoryHeight", &MrsHealingProjectile::trajectoryHeight);
}

void MrsHealingProjectile::SetupProjectile(Items::Item& owner, Vec2 direction, float range, Vec3 startPosition) {
    item = &owner;
    // An owner that gives no doses leaves thrown at zero power and zero time.
    if (const auto* doser = dynamic_cast<const IDosesHealing*>(&owner)) thrown = doser->Dose();
    Object().SetRight(direction);
    flight.Begin(startPosition, range);
    Object().SetPosition(startPosition);
}

void MrsHealingProjectile::Update() {
    if (exploding) return;
    const float dt = Gameplay::GameDelta();
    const float along = flight.Advance(Object().Right(), speed, dt, trajectoryHeight);
    // The whole flask arcs and spins, so a spinning flask's path curves.
    Object().SetPosition(flight.Position());
    Object().SetRotation(Object().Rotation() + rotationSpeed * dt * 100);
    if (along >= 1) Explode();
}

void MrsHealingProjectile::Explode() {
    if (exploding) return;
    exploding = true;
    // Set before the area check, so a flask without an area is spent too.
    forDestroy = true;
    if (!damageArea) return;
    // The cast yields null for a missing item. A dose raised from 5 to 8 in flight heals with 8;
    // with the item gone, 5 holds.
    const auto* live = dynamic_cast<const IDosesHealing*>(item.Get());
    const HealingDose dose = live ? live->Dose() : thrown;
    Gameplay::DamageArea& area = Instantiate(*damageArea, nullptr);
    area.item = item.Get();
    area.damage = dose.power;
    area.duration = dose.totalTime;
    area.Object().SetPosition(Object().Position());
}

}  // namespace Drovenix::Weapons
