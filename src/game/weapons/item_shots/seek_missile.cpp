/*
 * Steers a missile to a point or a moving body and blows it up there. Both SetupProjectile
 * overloads end in Leave, which sets the first heading from the missile's current position, so it
 * must be placed beforehand. Update then turns it towards `destiny` until it is close enough to
 * start Explode. The trigger callbacks keep `objetives` up to date, and DestroyAfterTime reads
 * that list when the hit falls due.
 */
#include "game/weapons/item_shots/seek_missile.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_remover.h"
#include "game/common/vectors.h"
#include "game/run/game_time.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<SeekMissile>();

// Positive degrees turn counter-clockwise: (1, 0) turned by 90 becomes (0, 1).
Vec2 Turned(Vec2 v, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

/// `from` turned towards `to` by at most `step` radians, keeping its length.
Vec2 TurnTowards(Vec2 from, Vec2 to, float step) {
    // A zero vector has no angle, so the old heading is kept when the missile is exactly on its
    // destination.
    if (glm::dot(to, to) <= 0) return from;
    const float current = std::atan2(from.y, from.x);
    float gap = std::atan2(to.y, to.x) - current;
    // Wraps the gap into half a turn either way, so the missile takes the short side: from 170 to
    // -170 degrees the raw gap is -340, which becomes 20.
    gap = std::remainder(gap, 2 * std::numbers::pi_v<float>);
    const float turn = std::clamp(gap, -step, step);
    const float length = glm::length(from);
    return Vec2{std::cos(current + turn), std::sin(current + turn)} * length;
}

Vec3 AimOf(const Body2D& body) {
    const Vec3 at = body.Object().Position();
    return {at.x + body.TargetOffset.x, at.y + body.TargetOffset.y, at.z};
}
}  // namespace

void SeekMissile::Describe(Schema<SeekMissile>& schema) {
    schema.Base<Projectile>()
        .Field("animator", &SeekMissile::animator)
        .Field("turnSpeed", &SeekMissile::turnSpeed)
        .Field("body", &SeekMissile::body)
        .Field("signal", &SeekMissile::signal);
}

void SeekMissile::Leave(Items::Item& owner, Vec3 towards) {
    item.Set(&owner);
    // An even draw picks the side, so missiles sent to the same place can curve in from left or
    // right.
    dispersion = eng::Random::Range(0.f, 1.f) > 0.5f ? -50.f : 50.f;
    const Vec3 gap = towards - Object().Position();
    Object().SetUp(Turned(Unit(Vec2{gap.x, gap.y}), dispersion));
    spawnTime = Gameplay::GameNow();
    objetives.clear();
}

void SeekMissile::SetupProjectile(Items::Item& owner, Body2D& aimed) {
    target = &aimed;
    Leave(owner, AimOf(aimed));
}

void SeekMissile::SetupProjectile(Items::Item& owner, Vec3 point) {
    destiny = point;
    if (signal) {
        // Detached from its parent so that the mark stays at the point while the missile flies.
        signal->SetParent(nullptr);
        signal->SetPosition(point);
        signal->SetLocalScale(Vec3{1, 1, 1});
        signal->SetActive(true);
    }
    targetIsPosition = true;
    Leave(owner, point);
}

void SeekMissile::Update() {
    if (exploding) {
        if (trigger) {
            trigger->SetVelocity({0, 0});
            trigger->movableTrigger = false;
        }
        return;
    }
    const float dt = Gameplay::GameDelta();
    // A followed body renews `destiny` each frame; once it is gone, the missile flies on to the
    // last place it was seen.
    if (!targetIsPosition && target) destiny = AimOf(*target);
    // Grows every frame, so the turn tightens the longer it flies.
    turnSpeed += (Gameplay::GameNow() - spawnTime) * 0.01f;
    seekVector = Vec2{destiny.x, destiny.y} - Object().Position2D();
    direction = Unit(seekVector);
    const Vec2 up = TurnTowards(Object().Up(), direction, turnSpeed * dt);
    Object().SetUp(up);
    if (trigger) {
        trigger->SetVelocity(up * speed * dt);
        trigger->movableTrigger = true;
    }
    // The distance is squared here, so the explosion starts within about 0.32 units of the
    // destination.
    if (glm::dot(seekVector, seekVector) < 0.1f) StartRoutine(Explode());
}

Routine SeekMissile::Explode() {
    if (animator) animator->PlayAnimation("Explosion");
    exploding = true;
    if (body) {
        body->Object().SetActive(true);
        body->SetEnabled(true);
    }
    if (signal) eng::Destroy(*signal);
    // Read after PlayAnimation so that it measures the explosion; without an animator it is 0 and
    // neither routine has a duration to wait out.
    const float length = animator ? animator->GetCurrentAnimationLength() : 0;
    StartRoutine(DestroyAfterTime(length));
    OnExplosionEvent();
    // This wait runs on game time, unlike the one in DestroyAfterTime, so the two can finish at
    // different moments when game time is slowed or stopped.
    const float end = Gameplay::GameNow() + length;
    while (Gameplay::GameNow() < end) co_await NextFrame{};
    forDestroy = true;
}

Routine SeekMissile::DestroyAfterTime(float time) {
    // For a one-second animation the hit lands at 0.2 seconds and the object is removed after the
    // other 0.8. Units that left before the hit are no longer in the list.
    co_await Seconds{time / 5};
    for (const Ref<Character>& unit : objetives)
        if (unit && unit->Object().ActiveInHierarchy()) Items::ApplyItemHit(*unit, damage, item);
    co_await Seconds{time * 4 / 5};
    Gameplay::CharacterRemover::DestroyObject(Object());
}

void SeekMissile::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    // A unit entering through more than one body is stored once, so it is not hit twice.
    if (std::find(objetives.begin(), objetives.end(), Ref<Character>(&character)) == objetives.end())
        objetives.emplace_back(&character);
}

void SeekMissile::ExecuteExitTriggerAction(Body2D&, Character& character) {
    std::erase(objetives, Ref<Character>(&character));
}

}  // namespace Drovenix::Weapons
