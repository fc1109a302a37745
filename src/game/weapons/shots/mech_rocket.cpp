/*
 * Runs a rocket through waiting, steering and bursting. Setup parks it at its exit point and
 * starts ActivateAfterTime, whose `ready` flag lets Update steer. Near the target Update starts
 * IExploding, which runs DestroyAfterTime beside itself. The two meet through `blastDone`, so the
 * rocket is not marked for removal before its blast has struck the units held in `objetives`.
 */
#include "game/weapons/shots/mech_rocket.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/routine.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_remover.h"
#include "game/run/game_time.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<MechRocket>();

// `from` turned towards `to` by at most `step` radians.
Vec2 TurnTowards(Vec2 from, Vec2 to, float step) {
    // The cross and dot products give the signed angle, positive for a counter-clockwise turn.
    // From (1, 0) to (0, 1) it is about 1.571; a step of 0.2 limits the turn and yields about
    // (0.98, 0.199). The length of `from` is kept, and `step` must not be negative, or the clamp
    // bounds would cross.
    const float angle = std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to));
    const float turn = std::clamp(angle, -step, step);
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    return {from.x * c - from.y * s, from.x * s + from.y * c};
}
}  // namespace

void MechRocket::Describe(Schema<MechRocket>& schema) {
    schema.Base<Projectile>()
        .Field("turnSpeed", &MechRocket::turnSpeed)
        .Field("turnAcceleration", &MechRocket::turnAcceleration)
        .Field("body", &MechRocket::body)
        .Field("animator", &MechRocket::animator)
        .Field("explosion", &MechRocket::explosion);
}

void MechRocket::Setup(SceneObject* aim, SceneObject* exit, SceneObject* anchor, float activationTime) {
    target = aim;
    exitPoint = exit;
    playerAnchor = anchor;
    if (exit) Object().SetPosition(exit->Position());
    if (animator) animator->Object().SetActive(false);
    StartRoutine(ActivateAfterTime(activationTime));
}

// The rocket leaves its pod up and forward, towards the side the mech faces.
Routine MechRocket::ActivateAfterTime(float time) {
    co_await Gameplay::WaitForGameTime(time);
    ready = true;
    if (animator) animator->Object().SetActive(true);
    // The exit point may have moved during the wait, so its position is read again.
    if (exitPoint) Object().SetPosition(exitPoint->Position());
    const bool facingRight = !playerAnchor || playerAnchor->LocalScale().x >= 0;
    Object().SetRotation(facingRight ? -45.0f : 45.0f);
    TriggerProjectileSound("MechRocket");
}

void MechRocket::Update() {
    if (!ready || hasExploded || forDestroy) return;
    // A lost or inactive target leaves the last known position as the goal.
    if (target && target->ActiveInHierarchy()) targetPosition = target->Position();
    const float dt = Gameplay::GameDelta();
    const Vec2 offset = Vec2{targetPosition.x, targetPosition.y} - Object().Position2D();
    const float distance = glm::length(offset);
    // The distance check keeps the normalising division from dividing by zero when the rocket is
    // exactly on its goal.
    if (distance > 0) Object().SetUp(TurnTowards(Object().Up(), offset / distance, turnSpeed * dt));
    // Turning gets faster while speed stays the same, so the rocket's turning circle keeps
    // shrinking.
    turnSpeed += turnAcceleration * dt;
    if (trigger) {
        trigger->SetVelocity(Object().Up() * speed * dt);
        trigger->movableTrigger = true;
    }
    // The burst starts within five frame steps of the goal: speed 10 and dt 0.02 give 1 unit. With
    // dt at zero it cannot start.
    if (distance < speed * dt * 5) StartRoutine(IExploding());
}

Routine MechRocket::IExploding() {
    // Set first, because it stops Update from steering again or starting a second burst.
    hasExploded = true;
    if (trigger) trigger->SetVelocity({0, 0});
    Object().SetRotation(0);
    if (body) body->Object().SetActive(true);
    if (explosion) {
        explosion->Object().SetActive(true);
        explosion->Setup();
    }
    if (animator) animator->Object().SetActive(false);
    const float length = explosion ? explosion->GetCurrentAnimationLength() : 0;
    StartRoutine(DestroyAfterTime(length));
    const float start = Gameplay::GameNow();
    OnExplosionEvent();
    TriggerProjectileImpact("MechRocket");
    // A burst without a picture still hurts before the rocket goes.
    while (Gameplay::GameNow() < start + length || !blastDone) co_await NextFrame{};
    forDestroy = true;
}

// The blast hurts once, a fifth into the burst, with the rocket's own damage.
Routine MechRocket::DestroyAfterTime(float time) {
    co_await Seconds{time / 5};
    // Only units still in contact are held here, since leaving removes them. The hit uses the
    // negated damage: a damage of 10 becomes Hit::Of(-10), with no weapon terms.
    for (const Ref<Character>& hit : objetives)
        if (hit && hit->Object().ActiveInHierarchy()) Gameplay::ApplyHit(*hit, Gameplay::Hit::Of(-damage));
    blastDone = true;
    co_await Seconds{time / 5 * 4};
    Gameplay::CharacterRemover::DestroyObject(Object());
}

void MechRocket::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    if (std::none_of(objetives.begin(), objetives.end(),
                     [&](const Ref<Character>& held) { return held.Get() == &character; }))
        objetives.emplace_back(&character);
}

void MechRocket::ExecuteTriggerAction(Body2D&, Character&) {}

void MechRocket::ExecuteExitTriggerAction(Body2D&, Character& character) {
    std::erase_if(objetives, [&](const Ref<Character>& held) { return held.Get() == &character; });
}

}  // namespace Drovenix::Weapons
