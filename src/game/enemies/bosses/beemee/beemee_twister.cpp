/*
 * Steers a roaming projectile that deals damage on contact and fades out at the end of its life.
 * Update picks a wanted heading, blends the object's right axis towards it and sets the trigger's
 * velocity along the result. In the Normal state the heading wobbles; leaving the boss zone
 * outwards switches to Redirection, which holds a heading to the centre until the axis has nearly
 * reached it. Contact damage runs on a timer of its own.
 */
#include "game/enemies/bosses/beemee/beemee_twister.h"

#include <algorithm>
#include <cmath>

#include "game/characters/character.h"
#include "game/characters/hit.h"
#include "game/characters/movement/body2d.h"
#include "game/common/vectors.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/bosses/boss_tools.h"
#include "game/run/game_time.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<BeemeeTwister>();

// Rotates counterclockwise for positive degrees: (1, 0) turned by 90 gives (0, 1).
Vec2 Turned(Vec2 v, float degrees) {
    const float a = degrees * eng::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

void BeemeeTwister::Describe(Schema<BeemeeTwister>& schema) {
    schema.Base<Projectile>()
        .Field("duration", &BeemeeTwister::duration)
        .Field("bossZoneRotationLerp", &BeemeeTwister::bossZoneRotationLerp)
        .Field("defaultRotationLerp", &BeemeeTwister::defaultRotationLerp)
        .Field("sinAngleVariation", &BeemeeTwister::sinAngleVariation)
        .Field("sinVariationSpeed", &BeemeeTwister::sinVariationSpeed)
        .Field("damageApplyTime", &BeemeeTwister::damageApplyTime);
}

void BeemeeTwister::SetupProjectile(Weapon* firing, Vec2 direction) {
    weapon = firing;
    Object().SetRight(direction);
    // rotationAngle holds the fraction of the way the axis is blended towards the target in a
    // frame; 0.04 means 4 percent.
    rotationAngle = defaultRotationLerp;
    twisterState = TwisterState::Normal;
    startTime = Gameplay::GameNow();
}

void BeemeeTwister::SetupProjectile(Vec3 direction) { SetupProjectile(nullptr, Vec2{direction.x, direction.y}); }

void BeemeeTwister::Wobble(float dt) {
    // The swing is measured from the current axis, not from the launch direction. The member sin
    // is the phase: at half pi the target lies the full sinAngleVariation, 40 degrees by default,
    // to one side.
    targetDirection = Turned(Object().Right(), sinAngleVariation * std::sin(sin));
    sin += sinVariationSpeed * dt;
}

void BeemeeTwister::Update() {
    const float dt = Gameplay::GameDelta();
    const float now = Gameplay::GameNow();
    Gameplay::BossZone* zone = Gameplay::BossZone::In(*this);
    const Vec3 centre = zone ? zone->Position() : Vec3{0, 0, 0};
    bossZoneVector = Object().Position2D() - Vec2{centre.x, centre.y};
    const Vec2 right = Object().Right();

    // The zone is not tested during a redirection, so the target chosen at the edge stands until
    // the axis is within 5 degrees of it.
    if (twisterState == TwisterState::Redirection) {
        if (Gameplay::BossTools::AngleBetween(right, targetDirection) < 5) {
            targetDirection = right;
            rotationAngle = defaultRotationLerp;
            twisterState = TwisterState::Normal;
        }
    } else if (!zone || zone->IsInsideZone(Object(), 5)) {
        Wobble(dt);
    } else {
        const Vec2 velocity = trigger ? trigger->Velocity() : Vec2{0, 0};
        // bossZoneVector points from the centre outwards. At (10, 0) from it, a velocity along
        // (-1, 1) is 135 degrees off and already leads back, so the wobble goes on; one along (1,
        // 1) is 45 degrees off and starts a redirection towards (-1, 0).
        if (Gameplay::BossTools::AngleBetween(Unit(velocity), Unit(bossZoneVector)) >= 90) {
            Wobble(dt);
        } else {
            // Moving away from the centre, or standing: head back in.
            targetDirection = -Unit(bossZoneVector);
            rotationAngle = bossZoneRotationLerp;
            twisterState = TwisterState::Redirection;
        }
    }

    const float t = std::clamp(rotationAngle, 0.0f, 1.0f);
    Object().SetRight(right + (targetDirection - right) * t);
    if (trigger) trigger->SetVelocity(Object().Right() * speed * dt);
    if (visuals) visuals->Object().SetRotation(0);

    // toDestroy lets the fade start once, while the steering above carries on during it.
    if (!toDestroy && now > startTime + duration) {
        toDestroy = true;
        SpriteRenderer* sprite = visuals.Get();
        if (!sprite) {
            forDestroy = true;
            return;
        }
        Ref<BeemeeTwister> self(this);
        ColorTo(
            sprite, [sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; }, Color{1, 1, 1, 0}, 1)
            .OnComplete([self] {
                if (self) self->forDestroy = true;
            });
    }
}

void BeemeeTwister::ExecuteTriggerAction(Body2D&, Character& character) {
    const float now = Gameplay::GameNow();
    // One timer serves the whole twister, so a hit on one character also delays the next on
    // another. It starts at minus infinity, which lets the first contact hurt at once.
    if (!(now > lastDamageTime + damageApplyTime)) return;
    lastDamageTime = now;
    ApplyHit(character, Gameplay::Hit::Of(EnemyHitDamage(RunTerms::Of(*this), damage)).On(statType));
}

}  // namespace Drovenix::Weapons
