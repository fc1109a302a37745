/*
 * Flies a missile either homing on a body or straight along a direction, then bursts it. A
 * SetupProjectile overload picks the mode and must run before contacts count. Update steers until
 * arrival or timeout, and contacts can also end a straight flight. Explode then sets `exploding`,
 * which holds the missile still, and starts DestroyAfterTime beside itself: that routine hurts the
 * units gathered in `objetives` while Explode waits out the animation and marks the object for
 * removal.
 */
#include <glm/geometric.hpp>

#include "game/weapons/shots/bazooka_missile.h"

#include <algorithm>

#include "engine/scene/routine.h"
#include "game/characters/character.h"
#include "game/characters/character_remover.h"
#include "game/common/vectors.h"
#include "game/enemies/damage_area.h"
#include "game/run/game_time.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<BazookaMissile>();
}  // namespace

void BazookaMissile::Describe(Schema<BazookaMissile>& schema) {
    schema.Base<Projectile>()
        .Field("PasiveAreaDamageBonus", &BazookaMissile::PasiveAreaDamageBonus)
        .Field("PasiveAreaSizeBonus", &BazookaMissile::PasiveAreaSizeBonus)
        .Field("animator", &BazookaMissile::animator)
        .Field("area", &BazookaMissile::area)
        .Field("exlplosionScale", &BazookaMissile::exlplosionScale)
        .Field("explosionPosition", &BazookaMissile::explosionPosition)
        .Field("turnTime", &BazookaMissile::turnTime)
        .Field("liveTime", &BazookaMissile::liveTime)
        .Field("radioactive", &BazookaMissile::radioactive)
        .Field("radioactiveDamageArea", &BazookaMissile::radioactiveDamageArea);
}

// The sprite points along the object's right axis, so the heading turns that.
void BazookaMissile::SetHeading(Vec2 value) {
    heading = value;
    // A near-zero vector has no usable angle, so the object keeps its last facing although
    // `heading` takes the value.
    if (glm::dot(value, value) > 1e-10f) Object().SetRight(value);
}

void BazookaMissile::SetupProjectile(Weapon* bazooka, Body2D& body, Vec3 startDirection) {
    weapon = bazooka;
    target = &body;
    SetHeading(Vec2{startDirection.x, startDirection.y});
    flyDistance = glm::distance(Object().Position(), body.Object().Position());
    spawnTime = Gameplay::GameNow();
    objetives.clear();
    setUp = true;
}

void BazookaMissile::SetupProjectile(Weapon* bazooka, Vec3 towards) {
    weapon = bazooka;
    targetIsPosition = true;
    SetHeading(Vec2{towards.x, towards.y});
    spawnTime = Gameplay::GameNow();
    objetives.clear();
    setUp = true;
}

void BazookaMissile::ApplyEffect() {
    if (!exploding) StartExplosion();
}

void BazookaMissile::Update() {
    Body2D* body = trigger.Get();
    const float now = Gameplay::GameNow();
    const float dt = Gameplay::GameDelta();
    if (exploding) {
        if (body) {
            body->SetVelocity({0, 0});
            body->movableTrigger = false;
        }
        return;
    }
    if (targetIsPosition) {
        if (now > spawnTime + liveTime) StartExplosion();
        if (body) {
            body->SetVelocity(heading * speed * dt);
            body->movableTrigger = true;
        }
        return;
    }
    if (target && target->Object().ActiveInHierarchy()) {
        // Once the target is gone or inactive, `destiny` keeps its last point and the missile
        // finishes its flight there.
        const Vec2 ahead = target->Object().Position2D() + target->Velocity();
        destiny = Vec3{ahead.x, ahead.y, destiny.z};
    }
    const Vec2 position = Object().Position2D();
    seekVector = Vec2{destiny.x, destiny.y} - position;
    direction = Unit(seekVector);

    const float flown = now - spawnTime;
    // With turnTime 0.5 and 0.25 s flown, turn is 0.5: heading (1, 0) and direction (0, 1) blend
    // to (0.5, 0.5). That is shorter than 1, so the missile also slows in a wide turn.
    const float turn = turnTime > 0 ? std::clamp(flown / turnTime, 0.0f, 1.0f) : 1.0f;
    SetHeading(heading + (direction - heading) * turn);
    if (flown < turnTime) {
        if (body) {
            body->SetVelocity(heading * speed * dt);
            body->movableTrigger = true;
        }
    } else {
        if (body) {
            body->SetVelocity({0, 0});
            body->movableTrigger = false;
        }
        const float scale = speed * (speed * 0.5f) * dt;
        // Speed 10 and dt 0.02 give scale 1, so a flyDistance of 4 gives flyTime 4. One second
        // after spawning, u is 0.25 and the missile covers a quarter of the gap still left, not of
        // the original one. The fallback of 1 avoids dividing by zero.
        flyTime = flyDistance == 0 || dt == 0 || scale == 0 ? 1 : flyDistance / scale;
        const float u = std::clamp(flown / flyTime, 0.0f, 1.0f);
        Object().SetPosition(position + (Vec2{destiny.x, destiny.y} - position) * u);
    }
    // seekVector predates this frame's move, so the test is whether the frame began within 0.5
    // units of `destiny`.
    if (glm::dot(seekVector, seekVector) < 0.25f) StartExplosion();
}

void BazookaMissile::StartExplosion() { StartRoutine(Explode()); }

Routine BazookaMissile::Explode() {
    Gameplay::Animator2D* look = animator.Get();
    // The burst may be drawn apart from the flight: it then takes over.
    if (!exploding && look && !look->Object().ActiveSelf()) {
        if (visuals && &visuals->Object() != &look->Object()) visuals->Object().SetActive(false);
        look->Object().SetActive(true);
        look->Setup();
    }
    // Scale and offset multiply the current values, so they must be applied only on the first run.
    if (!exploding) {
        if (look) look->Object().SetLocalScale(look->Object().LocalScale() * exlplosionScale);
        if (visuals) visuals->Object().SetLocalPosition(visuals->Object().LocalPosition() * explosionPosition);
    }
    OnExplosionEvent();
    if (look) look->PlayAnimation("Explosion");
    // Set before the area is switched on, so a unit the area reports cannot start another burst.
    exploding = true;
    if (area) area->Object().SetActive(true);
    const float length = look ? look->GetCurrentAnimationLength() : 0;
    StartRoutine(DestroyAfterTime(length));
    const float start = Gameplay::GameNow();
    // Announced again once the burst's animation is running.
    OnExplosionEvent();
    while (Gameplay::GameNow() - start < length) co_await NextFrame{};
    if (radioactive && radioactiveDamageArea) {
        // The bonuses are absolute amounts added to the spawned area: a size bonus of 0.5 turns
        // radius 2 into 2.5 and scale factor 1 into 1.5.
        Gameplay::DamageArea& ground = Instantiate(*radioactiveDamageArea, nullptr);
        ground.Object().SetPosition(Object().Position());
        ground.damage += PasiveAreaDamageBonus;
        if (Body2D* spread = ground.Trigger()) spread->Radius += PasiveAreaSizeBonus;
        if (Gameplay::Animator2D* groundLook = ground.Animator())
            groundLook->SetScaleFactor(groundLook->ScaleFactor() + PasiveAreaSizeBonus);
    }
    forDestroy = true;
}

Routine BazookaMissile::DestroyAfterTime(float time) {
    co_await Seconds{time / 5};
    Weapon* firing = weapon.Get();
    if (!setUp || !firing) {
        Gameplay::CharacterRemover::DestroyObject(Object());
        co_return;
    }
    // Leaving the area does not remove a unit from `objetives`, so one that only passed through is
    // hurt too. These hits bypass HitEnemy and get no push, facing factor or statType here.
    for (const Ref<Character>& hit : objetives) {
        if (!hit || !hit->Object().ActiveInHierarchy()) continue;
        const float value = WeaponHitDamage(RunTerms::Of(*this), damage, true);
        Gameplay::ApplyHit(*hit, Gameplay::Hit::FromWeapon(firing->Name, value));
    }
    co_await Seconds{time / 5 * 4};
}

void BazookaMissile::ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) {
    if (!setUp) return;
    // One entry per unit keeps the burst from hurting it twice. Contacts of the flight trigger are
    // not recorded, yet in direction mode they still set off the burst.
    const bool known = std::any_of(objetives.begin(), objetives.end(),
                                   [&character](const Ref<Character>& held) { return held.Get() == &character; });
    if (!known && &triggerBody != trigger.Get()) objetives.emplace_back(&character);
    if (targetIsPosition && !exploding) StartExplosion();
}

}  // namespace Drovenix::Weapons
