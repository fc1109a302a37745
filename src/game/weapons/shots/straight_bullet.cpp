/*
 * Flies a bullet by setting its trigger body's velocity every update and deals its damage when
 * that body enters a character. Each set-up ends in Head, which turns the object and resets the
 * distance and the zig-zag clock, so a launch starts from a clean count. Update and the trigger
 * call do not destroy anything themselves: they set forDestroy, which the base class acts on.
 */
#include <glm/geometric.hpp>

#include "game/weapons/shots/straight_bullet.h"

#include "game/characters/character.h"
#include "game/common/vectors.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/run_context.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<StraightBullet>();
}

Vec2 AimAt(Vec2 from, const Body2D& target) { return Unit(target.Object().Position2D() + target.TargetOffset - from); }

float ProjectileSpeedFactor(const Weapon* weapon) {
    // A shot without a weapon, from a weapon without an owner, or from an enemy's weapon gets the
    // neutral factor before the run's stats are looked up.
    if (!weapon || !weapon->Owner() || weapon->Owner()->IsEnemy()) return 1;
    const Gameplay::GameplayStats* stats = Gameplay::RunContext::SheetOf(*weapon);
    return stats ? stats->ProjectilSpeedFactor : 1;
}

void StraightBullet::Describe(Schema<StraightBullet>& schema) {
    schema.Base<Projectile>()
        .Field("maxDistance", &StraightBullet::maxDistance)
        .Field("destroyOnCollison", &StraightBullet::destroyOnCollison)
        .Field("zigZagSpeed", &StraightBullet::zigZagSpeed)
        .Field("zigZagTime", &StraightBullet::zigZagTime);
}

void StraightBullet::Head(Vec2 heading) {
    direction = heading;
    Object().SetRight(heading);
    distance = 0;
    // Puts the first turning point at game time 0, so the first update after that already flips
    // the zig-zag.
    zigZagLastTime = -zigZagTime;
}

void StraightBullet::StoreWeapon(Weapon* firing) {
    weapon = firing;
    // The type is copied because the weapon's Ref may empty while the bullet flies, and a hit on a
    // non-enemy still reports it.
    weaponType = firing ? firing->Name : Brackenspire::WeaponType::NotNeeded;
}

void StraightBullet::SetupProjectile(Weapon* firing, Body2D& target) {
    StoreWeapon(firing);
    Head(AimAt(Object().Position2D(), target));
}

void StraightBullet::SetupProjectile(Weapon* firing, Vec2 heading) {
    StoreWeapon(firing);
    Head(heading);
}

void StraightBullet::SetupProjectile(Body2D& target) { Head(AimAt(Object().Position2D(), target)); }

void StraightBullet::SetupProjectile(Vec3 heading) { Head(Vec2{heading.x, heading.y}); }

void StraightBullet::Update() {
    const float dt = Gameplay::GameDelta();
    distance += speed * dt * ProjectileSpeedFactor(weapon.Get());
    Body2D* body = trigger.Get();
    if (body) {
        // Sets the forward part afresh, so the sideways part added below does not pile up from one
        // update to the next.
        body->SetVelocity(Object().Right() * speed * dt);
        body->movableTrigger = true;
        if (zigZagSpeed != 0) {
            const float now = Gameplay::GameNow();
            if (now > zigZagLastTime + zigZagTime) {
                // The sign of the field itself holds the current side. With zigZagSpeed 3 and
                // zigZagTime 0.5, the first flip gives -3 and the next, just over half a second
                // later, gives 3 again.
                zigZagSpeed = -zigZagSpeed;
                zigZagLastTime = now;
            }
            body->SetVelocity(body->Velocity() + Object().Up() * zigZagSpeed * dt);
        }
    }
    if (rotationSpeed > 0 && visuals)
        visuals->Object().SetLocalRotation(visuals->Object().LocalRotation() + rotationSpeed * 100 * dt);
    // The comparison is strict: a bullet whose distance equals maxDistance flies on for another
    // update.
    if (maxDistance < distance) forDestroy = true;
}

void StraightBullet::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    if (character.IsEnemy()) {
        finalDamage = HitEnemy(character, false);
    } else {
        Gameplay::ApplyHit(character,
                           Gameplay::Hit::Of(EnemyHitDamage(RunTerms::Of(*this), damage), weaponType).On(statType));
    }
    TriggerProjectileImpact(projectileName);
    forDestroy = destroyOnCollison;
}

}  // namespace Drovenix::Weapons
