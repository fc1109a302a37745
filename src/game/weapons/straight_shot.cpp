/*
 * Steers a shot straight along its right axis and sets forDestroy once its counted distance
 * exceeds maxDistance. A set-up has to run before each flight, since it is what turns the object
 * and zeroes the distance that Update adds to.
 */
#include "game/weapons/straight_shot.h"

#include "game/run/game_time.h"
#include "game/weapons/straight_bullet.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

void StraightShot::Describe(Schema<StraightShot>& schema) {
    schema.Base<Projectile>().Field("maxDistance", &StraightShot::maxDistance);
}

void StraightShot::SetupProjectile(Weapon* firing, Body2D& target) {
    // Named with its class so that the heading set-up of this class runs even when a subclass
    // overrides it.
    StraightShot::SetupProjectile(firing, AimAt(Object().Position2D(), target));
}

void StraightShot::SetupProjectile(Weapon* firing, Vec2 heading) {
    weapon = firing;
    Object().SetRight(heading);
    distance = 0;
}

void StraightShot::Update() {
    const float dt = Gameplay::GameDelta();
    // RangeFactor weighs only the count against maxDistance; the velocity set below leaves it out.
    distance += speed * dt * RangeFactor();
    if (Body2D* body = trigger.Get()) {
        body->SetVelocity(Object().Right() * speed * dt);
        body->movableTrigger = true;
    }
    if (rotationSpeed > 0 && visuals)
        visuals->Object().SetLocalRotation(visuals->Object().LocalRotation() + rotationSpeed * dt * 100);
    if (distance > maxDistance) forDestroy = true;
}

}  // namespace Drovenix::Weapons
