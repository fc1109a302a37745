/*
 * Flies patrol planes across the view and lets them drop short-lived damage zones. Setup picks the
 * heading, the flight length and a random swing phase; Update moves the plane, swings its attack
 * point and creates zones there. Each zone receives the plane's item source and from then on runs
 * by itself, hitting on entry until its animation time is up.
 */
#include "game/weapons/item_shots/patrol_plane.h"

#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_remover.h"
#include "game/run/game_time.h"
#include "game/weapons/damage_rules.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<PatrolPlane, PatrolShoot>();
}  // namespace

void PatrolShoot::Describe(Schema<PatrolShoot>& schema) {
    schema.Base<Projectile>().Field("animator", &PatrolShoot::animator);
}

void PatrolShoot::Start() {
    Projectile::Start();
    startTime = Gameplay::GameNow();
    // Without an animator this is 0, and the zone goes as soon as the clock moves past its start.
    duration = animator ? animator->GetCurrentAnimationLength() : 0;
}

void PatrolShoot::Update() {
    if (Gameplay::GameNow() > startTime + duration) forDestroy = true;
}

void PatrolShoot::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    // No knock-back from a zone; with its item gone it hurts as nobody's.
    Gameplay::ApplyHit(character, Gameplay::Hit::FromItem(item.name, ItemHitDamage(RunTerms::Of(*this), damage,
                                                                                   item.item.Get() != nullptr)));
}

void PatrolPlane::Describe(Schema<PatrolPlane>& schema) {
    schema.Field("trigger", &PatrolPlane::trigger)
        .Field("attackPoint", &PatrolPlane::attackPoint)
        .Field("attackZone", &PatrolPlane::attackZone)
        .Field("Speed", &PatrolPlane::Speed)
        .Field("attackZoneAmplitude", &PatrolPlane::attackZoneAmplitude)
        .Field("attackZoneSpeed", &PatrolPlane::attackZoneSpeed)
        .Field("shootRatio", &PatrolPlane::shootRatio);
}

void PatrolPlane::Setup(CrossDirection direction, Items::Item& owner) {
    item.Set(&owner);
    // A random phase from 0 to pi keeps planes launched together from swinging in step.
    attackOffset = eng::Random::Range(0.f, 1.f) * std::numbers::pi_v<float>;
    const Camera* camera = Camera::Main();
    const float halfHeight = camera ? camera->halfHeight : Camera::DefaultHalfHeight;
    Object().SetUp(Along(direction));
    // Four half-extents make two screens. With halfHeight 5 and an aspect of 2, a sideways plane
    // flies 40 units and a vertical one 20.
    maxDistance = (Sideways(direction) ? halfHeight * Camera::Aspect : halfHeight) * 4;
    OnPatrolPlaneFly();
}

void PatrolPlane::Update() {
    const float dt = Gameplay::GameDelta();
    const float now = Gameplay::GameNow();
    if (trigger) trigger->SetVelocity(Object().Up() * Speed * dt);
    distance += Speed * dt;
    if (attackPoint)
        attackPoint->SetLocalPosition(
            Vec2{attackZoneAmplitude * std::sin(attackOffset + distance * attackZoneSpeed), 0});
    if (now > lastShootTime + shootRatio && attackZone && attackPoint) {
        // Set to now rather than moved on by shootRatio, so a long frame drops one zone and does
        // not catch up on missed ones.
        lastShootTime = now;
        PatrolShoot& zone = Instantiate(*attackZone, nullptr);
        zone.Object().SetPosition(attackPoint->Position());
        zone.Setup(item);
    }
    if (distance > maxDistance) Gameplay::CharacterRemover::DestroyObject(Object());
}

}  // namespace Drovenix::Weapons
