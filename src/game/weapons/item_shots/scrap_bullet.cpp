/*
 * Simulates a tossed projectile by hand: Start draws its tilt, side and sideways speed, and Update
 * integrates gravity into `velocity` and passes the result to the trigger. Entering units use up
 * `impacts`; the last one spends the bullet and leaves the explosion, while running out of
 * lifeTime spends it without one.
 */
#include "game/weapons/item_shots/scrap_bullet.h"

#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/run/game_time.h"
#include "game/weapons/damage_rules.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<ScrapBullet>();
}  // namespace

void ScrapBullet::Describe(Schema<ScrapBullet>& schema) {
    schema.Base<Projectile>()
        .Field("explosion", &ScrapBullet::explosion)
        .Field("maxImpacts", &ScrapBullet::maxImpacts)
        .Field("bulletTrans", &ScrapBullet::bulletTrans)
        .Field("horizontalSpeed", &ScrapBullet::horizontalSpeed)
        .Field("lifeTime", &ScrapBullet::lifeTime)
        .Field("gravity", &ScrapBullet::gravity)
        .Field("gravityMultiplier", &ScrapBullet::gravityMultiplier)
        .Field("fallingRotationZ", &ScrapBullet::fallingRotationZ)
        .Field("rotationOffset", &ScrapBullet::rotationOffset);
}

void ScrapBullet::Start() {
    Projectile::Start();
    startTime = Gameplay::GameNow();
    // Both start equal, so the sign test in Update cannot take the launch itself for the top of
    // the throw.
    velocity = lastVelocity = speed;
    rOffset = eng::Random::Range(rotationOffset.x, rotationOffset.y);
    if (bulletTrans) bulletTrans->SetLocalRotation(rOffset);
    if (eng::Random::Range(0.f, 1.f) < 0.5f) {
        horizontalDirection = 1;
        // The tip follows the drift: with 120 degrees and a tilt of 20, a piece going right turns
        // to -100 and one going left to 140.
        fallingRotationZ = -fallingRotationZ;
    } else {
        horizontalDirection = -1;
    }
    hSpeed = eng::Random::Range(horizontalSpeed.x, horizontalSpeed.y);
    impacts = maxImpacts;
}

void ScrapBullet::Update() {
    const float dt = Gameplay::GameDelta();
    // With speed 6, gravity -12 and a multiplier of 1, `velocity` crosses zero after half a
    // second, and that sign change starts the tween.
    velocity += gravity * gravityMultiplier * dt;
    // Past the top of the throw it tips over, on the tweens' own clock.
    if ((lastVelocity >= 0) != (velocity >= 0) && bulletTrans)
        tween = LocalRotateTo(*bulletTrans, fallingRotationZ + rOffset, 1);
    if (trigger) {
        trigger->SetVelocity({hSpeed * static_cast<float>(horizontalDirection) * dt, velocity * dt});
        trigger->movableTrigger = true;
    }
    if (Gameplay::GameNow() > startTime + lifeTime) forDestroy = true;
    lastVelocity = velocity;
}

void ScrapBullet::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    // Units can still enter after the last impact was used up; they take no hit and cause no
    // second burst.
    if (impacts <= 0) return;
    finalDamage = ItemHitDamage(RunTerms::Of(*this), damage, item.item.Get() != nullptr);
    Gameplay::ApplyHit(character, Gameplay::Hit::FromItem(item.name, finalDamage).On(statType));
    TriggerProjectileImpact(projectileName);
    // The old value is compared, so with maxImpacts 3 the hits see 3, 2 and 1, and just the third
    // goes on to the burst.
    if (impacts-- != 1) return;
    forDestroy = true;
    if (explosion) {
        SceneObject& burst = Instantiate(*explosion, nullptr);
        burst.SetPosition(Object().Position());
        burst.SetActive(true);
    }
}

}  // namespace Drovenix::Weapons
