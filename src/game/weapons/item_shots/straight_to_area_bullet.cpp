/*
 * Flies a bullet by interpolation to a fixed point or by steps along a heading, and ends it in a
 * damage area or in fragments. The SetupProjectile overload chosen decides which branch Update
 * takes, and all of them read or change the bullet's transform, so it must be in place first.
 * Arrival, expiry and hits lead to End or Subdivide, which set `forDestroy`; that flag stops
 * further movement and further hits.
 */
#include "game/weapons/item_shots/straight_to_area_bullet.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/characters/hit.h"
#include "game/common/vectors.h"
#include "game/run/game_time.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<StraightToAreaBullet>();

/// `v` turned by the bullet's own heading, as a step in its local axes is.
Vec2 InLocalAxes(const SceneObject& bullet, Vec2 v) {
    // `right` serves as the cosine and sine of the heading, so the vector is rotated without
    // changing its length.
    const Vec2 right = bullet.Right();
    return Vec2{v.x * right.x - v.y * right.y, v.x * right.y + v.y * right.x};
}
}  // namespace

void StraightToAreaBullet::Describe(Schema<StraightToAreaBullet>& schema) {
    schema.Base<Projectile>()
        .Field("damageArea", &StraightToAreaBullet::damageArea)
        .Field("ignoreCollisions", &StraightToAreaBullet::ignoreCollisions)
        .Field("targetDot", &StraightToAreaBullet::targetDot)
        .Field("subdivide", &StraightToAreaBullet::subdivide)
        .Field("subdivideCount", &StraightToAreaBullet::subdivideCount)
        .Field("lifeTimes", &StraightToAreaBullet::lifeTimes);
}

void StraightToAreaBullet::SetupProjectile(Weapon* firing, Body2D& target) {
    const Vec2 offset = target.TargetOffset;
    PointTo(firing, target.Object().Position() + Vec3{offset.x, offset.y, 0});
}

void StraightToAreaBullet::SetupProjectile(Weapon* firing, Vec3 targetPosition) { PointTo(firing, targetPosition); }

void StraightToAreaBullet::PointTo(Weapon* firing, Vec3 target) {
    weapon = firing;
    startPosition = Object().Position();
    finalPosition = target;
    const Vec3 way = Unit(finalPosition - startPosition);
    Object().SetRight(Vec2{way.x, way.y});
    // Turns speed into a travel time: 6 units at speed 3 take 2 seconds. `speed` must therefore be
    // set before this call, and later changes to it do not alter the flight.
    lifeTime = glm::distance(finalPosition, startPosition) / speed;
    startTime = Gameplay::GameNow();
}

void StraightToAreaBullet::SetupProjectile(Weapon* firing, Vec2 direction) {
    weapon = firing;
    Object().SetRight(direction);
    moveByDirection = true;
    startTime = Gameplay::GameNow();
    lifeTime = Random::Range(lifeTimes.x, lifeTimes.y);
    // Fragments are instantiated from a bullet that had `subdivide` on; clearing it here keeps
    // them from splitting again without end. Clearing ignoreCollisions lets them hit units that
    // their parent may have passed over.
    subdivide = false;
    ignoreCollisions = false;
}

void StraightToAreaBullet::SetupProjectile(Weapon* firing, Vec2 direction, float fall) {
    // Must come first, since the step back below uses the heading it sets.
    SetupProjectile(firing, direction);
    destroyedByHeight = true;
    height = fall;
    if (targetDot) {
        const Vec3 at = Object().Position();
        // The marker is detached and placed before the bullet steps back, so it stays on the
        // landing point.
        targetDot->SetParent(nullptr);
        targetDot->SetPosition(at);
        targetDot->SetRotation(0);
    }
    // Uses the same rotation as the steps in Update, so the fall retraces this offset. With a
    // heading of -45 degrees and a height of 4 the offset is (0, -4), and the bullet starts 4
    // units above its marker.
    const Vec2 back = InLocalAxes(Object(), Object().Right() * height);
    Object().SetPosition(Object().Position() - Vec3{back.x, back.y, 0});
}

// A heading at angle a steps along 2a, since each frame's step is taken in
// the bullet's own turned axes; the falling back-step and the fragments'
// half-circle of headings are laid out for that.
void StraightToAreaBullet::Update() {
    const float dt = Gameplay::GameDelta();
    const float now = Gameplay::GameNow();
    if (visuals) visuals->Object().SetLocalRotation(visuals->Object().LocalRotation() + rotationSpeed * 100 * dt);
    if (forDestroy) return;
    if (moveByDirection) {
        const Vec2 velocity = Object().Right() * speed * dt;
        const Vec2 step = InLocalAxes(Object(), velocity);
        Object().SetPosition(Object().Position() + Vec3{step.x, step.y, 0});
        // A falling bullet is ended by the path it has covered, and its drawn lifeTime is not
        // consulted.
        if (destroyedByHeight) {
            height -= glm::length(velocity);
            if (height <= 0) {
                End(true);
                if (targetDot) eng::Destroy(*targetDot);
            }
        } else if (startTime + lifeTime < now) {
            End(true);
        }
        return;
    }
    // A bullet set up on its target arrives at its next frame.
    const float t = lifeTime > 0 ? std::clamp((now - startTime) / lifeTime, 0.0f, 1.0f) : 1;
    const Vec3 at = startPosition + (finalPosition - startPosition) * t;
    Object().SetPosition(at);
    const Vec3 left = at - finalPosition;
    // A small tolerance instead of equality, because the interpolated position may differ from the
    // end point by rounding.
    if (glm::dot(left, left) < 1e-10f) {
        if (subdivide)
            Subdivide();
        else
            End(true);
    }
}

void StraightToAreaBullet::End(bool explode) {
    // `explode` governs just the event; the damage area is left in either case, so a hit on a unit
    // leaves one too.
    if (explode) OnExplosionEvent();
    forDestroy = true;
    if (!damageArea) return;
    Gameplay::DamageArea& area = Instantiate(*damageArea, nullptr);
    area.Object().SetPosition(Object().Position());
}

void StraightToAreaBullet::Subdivide() {
    const int count = subdivideCount;
    for (int i = 0; i < count; ++i) {
        StraightToAreaBullet& fragment = Instantiate(*this, nullptr);
        fragment.Object().SetPosition(Object().Position());
        // Angles cover half a circle because flight doubles them: 4 fragments get headings of 0,
        // 45, 90 and 135 degrees and travel along 0, 90, 180 and 270.
        const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        fragment.SetupProjectile(weapon.Get(), Vec2{std::cos(angle), std::sin(angle)});
    }
    // No area is left at the split itself; each fragment leaves its own when it ends.
    forDestroy = true;
}

void StraightToAreaBullet::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    // The first hit sets `forDestroy`, so other units entering before the bullet is removed are
    // not hit.
    if (ignoreCollisions || forDestroy) return;
    if (character.IsEnemy()) {
        const float change =
            ApplyFacingFactor(AreaBulletHitDamage(RunTerms::Of(*this), damage, weapon.Get() != nullptr), character);
        Gameplay::Hit hit = Gameplay::Hit::Of(change).On(statType);
        // The weapon may be gone while its bullet flies; the hit then still counts but carries no
        // push settings.
        if (Weapon* firing = weapon.Get()) hit.Pushing(firing->CanPush, firing->PushTime, firing->PushPower);
        ApplyHit(character, hit);
    } else {
        ApplyHit(character, Gameplay::Hit::Of(EnemyHitDamage(RunTerms::Of(*this), damage)).On(statType));
    }
    if (subdivide)
        Subdivide();
    else
        End(false);
}

}  // namespace Drovenix::Weapons
