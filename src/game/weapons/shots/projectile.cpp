/*
 * Supplies the behaviour shots share: empty defaults for setup and contacts, the common weapon
 * hit, sound and explosion events, and removal. Subclasses override what they need and set
 * `forDestroy` when spent; LateUpdate then destroys the object.
 */
#include "game/weapons/shots/projectile.h"

#include "game/characters/character.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<Projectile, ProjectileOnTriggerReference>();
}  // namespace

// A missing picture or trigger leaves its output untouched, so callers should pass in usable
// starting values.
void TakeShotSize(const Projectile& model, Vec3& scale, float& radius) {
    if (SpriteRenderer* look = model.Visuals()) scale = look->Object().LocalScale();
    if (Body2D* body = model.Trigger()) radius = body->Radius;
}

// Assigns base times factor instead of scaling the current size, so repeated calls do not add up:
// radius 0.5 with factor 1.5 gives 0.75 each time.
void SizeShot(Projectile& shot, Vec3 scale, float radius, float factor) {
    if (SpriteRenderer* look = shot.Visuals()) look->Object().SetLocalScale(scale * factor);
    if (Body2D* body = shot.Trigger()) body->Radius = radius * factor;
}

void Projectile::Describe(Schema<Projectile>& schema) {
    schema.Field("projectileName", &Projectile::projectileName)
        .Field("speed", &Projectile::speed)
        .Field("rotationSpeed", &Projectile::rotationSpeed)
        .Field("damage", &Projectile::damage)
        .Field("statType", &Projectile::statType)
        .Field("visuals", &Projectile::visuals)
        .Field("trigger", &Projectile::trigger);
}

// An overload that a subclass leaves alone does nothing, not even storing the weapon, so callers
// must use the one the shot implements.
void Projectile::SetupProjectile(Weapon*, Body2D&) {}
void Projectile::SetupProjectile(Weapon*, Body2D&, Vec3) {}
void Projectile::SetupProjectile(Weapon*, Vec3) {}
void Projectile::SetupProjectile(Weapon*, Vec2) {}
void Projectile::SetupProjectile(Weapon*, const std::vector<Ref<Character>>&, int) {}
void Projectile::SetupProjectile(Items::Item&, Body2D&) {}
void Projectile::SetupProjectile(Items::Item&, Vec3) {}
void Projectile::SetupProjectile(Body2D&) {}
void Projectile::SetupProjectile(Vec3) {}
void Projectile::ApplyEffect() {}
void Projectile::ExecuteEnterTriggerAction(Body2D&, Character&) {}
void Projectile::ExecuteTriggerAction(Body2D&, Character&) {}
void Projectile::ExecuteExitTriggerAction(Body2D&, Character&) {}

// Returns the change after the facing factor, which callers keep as their final damage. Push
// settings exist only on a weapon, so a shot without one deals a plain hit.
float Projectile::HitEnemy(Character& character, bool withPasiveBonus) {
    const float change = ApplyFacingFactor(WeaponHitDamage(RunTerms::Of(*this), damage, withPasiveBonus), character);
    Weapon* firing = weapon.Get();
    Gameplay::Hit hit = firing ? Gameplay::Hit::FromWeapon(firing->Name, change)
                                     .Pushing(firing->CanPush, firing->PushTime, firing->PushPower)
                               : Gameplay::Hit::Of(change);
    Gameplay::ApplyHit(character, hit.On(statType));
    return change;
}

void Projectile::Start() {
    if (OnProjectileShoot.HasSubscribers()) OnProjectileShoot(projectileName);
}

// Subscribers receive projectileName, whatever string the caller passes.
void Projectile::TriggerProjectileSound(const std::string&) {
    if (OnProjectileShoot.HasSubscribers()) OnProjectileShoot(projectileName);
}

void Projectile::TriggerProjectileImpact(const std::string&) {
    if (OnProjectileImpact.HasSubscribers()) OnProjectileImpact(projectileName);
}

void Projectile::OnExplosionEvent() {
    if (OnExplosion.HasSubscribers()) OnExplosion(projectileName);
}

void Projectile::LateUpdate() {
    // Removal waits until here so that a contact handler or Update can set the flag and still
    // finish its work on a live object, as Nut does when it copies itself.
    if (forDestroy) eng::Destroy(Object());
}

void ProjectileOnTriggerReference::Describe(Schema<ProjectileOnTriggerReference>& schema) {
    // The schema name is "projectile" although the member is `target`; data must use the former.
    schema.Field("projectile", &ProjectileOnTriggerReference::target);
}

}  // namespace Drovenix::Weapons
