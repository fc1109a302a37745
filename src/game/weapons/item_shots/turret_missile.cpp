/*
 * Flies a turret's missile in two legs and then bursts it. Setup copies what it needs from the
 * turret and must run before the first Update. ExitLeg holds the heading until the missile nears
 * `exitPoint` and then fixes the landing place in `targetPoint`; FallingLeg steers to that mark
 * and calls Explode. The trigger callbacks maintain `objetives`, from which Blast takes its
 * victims, while Spend separately times the end of the projectile.
 */
#include "game/weapons/item_shots/turret_missile.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_remover.h"
#include "game/common/vectors.h"
#include "game/items/launchers/turret_launcher.h"
#include "game/run/game_time.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<TurretMissile>();

float AngleOf(Vec2 v) { return std::atan2(v.y, v.x); }
}  // namespace

void TurretMissile::Describe(Schema<TurretMissile>& schema) {
    schema.Base<Projectile>()
        .Field("turnSpeed", &TurretMissile::turnSpeed)
        .Field("turnAcceleration", &TurretMissile::turnAcceleration)
        .Field("maxDistance", &TurretMissile::maxDistance)
        .Field("targetPoint", &TurretMissile::targetPoint)
        .Field("body", &TurretMissile::body)
        .Field("animator", &TurretMissile::animator);
}

void TurretMissile::Setup(Items::Turret& turret, SceneObject* aimed, Vec3 exit) {
    launcher = turret.Launcher;
    armoredlauncher = turret.ArmoredLauncher;
    // Whichever launcher the turret has becomes the source of the hit; the name comes from the
    // turret, so it does not depend on that reference staying alive.
    source.item = launcher ? static_cast<Items::Item*>(launcher.Get()) : armoredlauncher.Get();
    source.name = turret.Kind();
    launched = turret.Launched();
    target = aimed;
    exitPoint = exit;
    maxDistance = turret.Radius();
    damage = turret.missileDamage;
    if (visuals) visuals->order = turret.SortingOrder() + 1;
    // The burst sprite stays hidden in flight and is enabled again by Explode.
    if (animator)
        if (SpriteRenderer* burst = animator->GetSpriteRenderer()) burst->SetEnabled(false);
}

Vec3 TurretMissile::RandomTarget() const {
    // Normalising the random point puts it on the rim, so a missile without a target lands a full
    // maxDistance away and not nearer.
    const Vec2 around = Unit(eng::Random::InsideUnitCircle());
    const Vec3 at = Object().Position();
    return {at.x + around.x * maxDistance, at.y + around.y * maxDistance, at.z};
}

void TurretMissile::Update() {
    if (hasExploded || forDestroy) return;
    const float dt = Gameplay::GameDelta();
    if (hasReachExit)
        FallingLeg(dt);
    else
        ExitLeg(dt);
}

void TurretMissile::ExitLeg(float dt) {
    if (trigger) {
        trigger->SetVelocity(Object().Up() * speed * dt);
        trigger->movableTrigger = true;
    }
    // The margin grows with the frame step so that a fast missile does not jump past the point: at
    // speed 10 and a 0.02 second frame it is 0.4 units. On a frame with no game time the margin is
    // 0 and the leg cannot end.
    if (glm::length(Object().Position() - exitPoint) >= 2 * speed * dt) return;
    hasReachExit = true;
    // A unit that is gone by now leaves the missile to come down anywhere in range.
    const Vec3 landing = target && target->ActiveInHierarchy() ? target->Position() : RandomTarget();
    if (targetPoint) {
        targetPoint->SetActive(true);
        // Detached so that the mark keeps its place while the missile moves. The landing point is
        // chosen once, and a unit that walks on is not followed.
        targetPoint->SetParent(nullptr);
        targetPoint->SetPosition(landing);
        targetPoint->SetRotation(0);
    }
}

void TurretMissile::FallingLeg(float dt) {
    // Without a mark there is nothing to steer by, so the missile bursts where it is.
    if (!targetPoint) {
        Explode();
        return;
    }
    const Vec3 towards = targetPoint->Position() - Object().Position();
    const float length = glm::length(towards);
    // Too close to the mark a direction has no meaning, so the heading is left alone.
    if (length > eng::DirectionEpsilon) {
        const float heading = AngleOf(Object().Up());
        // The loops below bring the difference within half a turn, so the missile turns the short
        // way round.
        float turn = AngleOf(Vec2{towards.x, towards.y}) - heading;
        while (turn > eng::Pi) turn -= 2 * eng::Pi;
        while (turn < -eng::Pi) turn += 2 * eng::Pi;
        // At turnSpeed 10 a 0.02 second frame allows 0.2 radians, about 11 degrees.
        const float most = turnSpeed * dt;
        const float up = heading + std::clamp(turn, -most, most);
        // The heading is that of the up axis, which lies 90 degrees ahead of the object's
        // rotation: flying straight up means a rotation of 0.
        Object().SetRotation(up * eng::Rad2Deg - 90);
    }
    turnSpeed += turnAcceleration * dt;
    if (trigger) {
        trigger->SetVelocity(Object().Up() * speed * dt);
        trigger->movableTrigger = true;
    }
    // Bursts within five steps of the mark, 1 unit at speed 10 and 0.02 seconds, which keeps a
    // fast missile from overshooting and circling.
    if (length < 5 * speed * dt) Explode();
}

void TurretMissile::Explode() {
    // Stops Update from moving the missile or bursting it a second time.
    hasExploded = true;
    if (targetPoint) eng::Destroy(*targetPoint);
    if (trigger) {
        trigger->SetVelocity({0, 0});
        trigger->movableTrigger = false;
    }
    Object().SetRotation(0);
    if (body) {
        body->Object().SetActive(true);
        body->SetEnabled(true);
    }
    if (visuals) visuals->SetEnabled(false);
    float length = 0;
    if (animator) {
        if (SpriteRenderer* burst = animator->GetSpriteRenderer()) burst->SetEnabled(true);
        animator->PlayAnimation("Explosion");
        length = animator->GetCurrentAnimationLength();
    }
    // Blast deals the damage and removes the object, and Spend marks the projectile as spent; both
    // get the same length but count it on different clocks.
    StartRoutine(Blast(length));
    OnExplosionEvent();
    StartRoutine(Spend(length));
}

Routine TurretMissile::Spend(float length) {
    const float end = Gameplay::GameNow() + length;
    while (Gameplay::GameNow() < end) co_await NextFrame{};
    forDestroy = true;
}

Routine TurretMissile::Blast(float length) {
    // Engine time: a burst under way still strikes while the run stands still.
    co_await Seconds{length / 5};
    if (launched) {
        // Walks a copy, because the exit callback erases from `objetives` and would invalidate the
        // loop if a hit made a unit leave.
        const std::vector<Ref<Character>> hit = objetives;
        for (const Ref<Character>& unit : hit)
            if (unit && unit->Object().ActiveInHierarchy()) Items::ApplyItemHit(*unit, damage, source);
    }
    co_await Seconds{length * 4 / 5};
    Gameplay::CharacterRemover::DestroyObject(Object());
}

void TurretMissile::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    // Keeps a unit that touches several bodies to a single entry, and so to a single hit.
    if (std::find(objetives.begin(), objetives.end(), Ref<Character>(&character)) == objetives.end())
        objetives.emplace_back(&character);
}

void TurretMissile::ExecuteExitTriggerAction(Body2D&, Character& character) {
    std::erase(objetives, Ref<Character>(&character));
}

}  // namespace Drovenix::Weapons
