/*
 * Carries a shot along its right axis and marks it spent when its counted way exceeds its range.
 * The set-ups store the weapon, turn the object and zero the distance; Update then hands that
 * distance to FlyStraight, which advances it and reports the end.
 */
#include "game/weapons/shots/straight_shot.h"

#include "game/run/game_time.h"
#include "game/weapons/shots/straight_bullet.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

void StraightShot::Describe(Schema<StraightShot>& schema) {
    schema.Base<Projectile>().Field("maxDistance", &StraightShot::maxDistance);
}

void StraightShot::SetupProjectile(Weapon* firing, Body2D& target) {
    // The qualified name bypasses virtual dispatch, so a subclass's override of the heading set-up
    // is not called from here.
    StraightShot::SetupProjectile(firing, AimAt(Object().Position2D(), target));
}

void StraightShot::SetupProjectile(Weapon* firing, Vec2 heading) {
    weapon = firing;
    Object().SetRight(heading);
    distance = 0;
}

void StraightShot::Update() {
    if (FlyStraight(*this, distance, RangeFactor(), maxDistance)) forDestroy = true;
}

bool FlyStraight(Projectile& shot, float& way, float rangeFactor, float range) {
    const float dt = Gameplay::GameDelta();
    // The factor stretches the counted way but not the body's speed: at speed 10, factor 2 and
    // range 10, the limit is reached after half a second, with about 5 units flown.
    way += shot.speed * dt * rangeFactor;
    if (Body2D* body = shot.trigger.Get()) {
        body->SetVelocity(shot.Object().Right() * shot.speed * dt);
        body->movableTrigger = true;
    }
    if (shot.rotationSpeed > 0 && shot.visuals) {
        SceneObject& look = shot.visuals->Object();
        look.SetLocalRotation(look.LocalRotation() + shot.rotationSpeed * dt * 100);
    }
    return way > range;
}

}  // namespace Drovenix::Weapons
