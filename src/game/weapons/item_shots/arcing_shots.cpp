/*
 * Moves three kinds of shot to a point on the ground, where they can leave a damage area. The lob
 * and the bounce share GroundArcShot: their SetupProjectile calls HeadFor to set range and marker,
 * then each Update calls Advance and Lift until the range is used up. Arrive then sets exploding,
 * which stops Update, deals with area and children, and waits for Burst to mark the shot for
 * destruction. The falling shot stands apart: it goes by elapsed game time and has no burst.
 */
#include "game/weapons/item_shots/arcing_shots.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/items/item.h"
#include "game/run/game_time.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<ParableWithTimedArea, MultipleBounceToArea, FallingToAreaBullet>();

/// Takes the marker out of the shot, so that it stays on the ground, and puts it there.
void PlaceMarker(SceneObject* marker, Vec3 at) {
    if (!marker) return;
    marker->SetParent(nullptr);
    marker->SetPosition(at);
    // The marker was turned along with the shot while it was its child, so it is levelled again
    // here.
    marker->SetRotation(0);
}

Gameplay::DamageArea* LeaveArea(Gameplay::DamageArea* model, Vec2 at) {
    if (!model) return nullptr;
    Gameplay::DamageArea& area = Instantiate(*model, nullptr);
    area.Object().SetPosition(at);
    return &area;
}

/// Plays the burst once and waits for it on the game clock.
Routine PlayBurst(Gameplay::Animator2D& look) {
    // An animator that was switched off is set up before it plays; one already active is not set
    // up a second time.
    if (!look.Object().ActiveSelf()) {
        look.Object().SetActive(true);
        look.Setup();
    }
    look.PlayAnimation("Explosion");
    const float start = Gameplay::GameNow();
    const float length = look.GetCurrentAnimationLength();
    while (Gameplay::GameNow() < start + length) co_await NextFrame{};
}
}  // namespace

// A y of 1.234 gives -123 and a y of -0.5 gives 50. The fraction is cut off, so points less than
// 0.01 apart can share an order.
int OrderFromMarker(const SceneObject& marker) { return static_cast<int>(marker.Position().y * -100); }

// The arc.

void GroundArcShot::Describe(Schema<GroundArcShot>& schema) {
    schema.Base<Projectile>()
        .Field("animator", &GroundArcShot::animator)
        .Field("damageArea", &GroundArcShot::damageArea)
        .Field("targetDot", &GroundArcShot::targetDot)
        .Field("trajectoryHeight", &GroundArcShot::trajectoryHeight);
}

void GroundArcShot::HeadFor(Vec2 direction, float range, Vec3 startPosition) {
    Object().SetRight(direction);
    maxDistance = range;
    distance = 0;
    // The direction has to be of unit length for the range to be a distance: from (2, 1) along (0,
    // 1) with a range of 3 the marker lands at (2, 4).
    const Vec2 end = Vec2{startPosition.x, startPosition.y} + direction * range;
    PlaceMarker(targetDot.Get(), Vec3{end.x, end.y, startPosition.z});
    // Taken from the marker once it is placed, so the order stays the same while the picture rises
    // and falls.
    if (visuals && targetDot) visuals->order = OrderFromMarker(*targetDot);
}

// At a speed of 6 and a dt of 0.1, a range of 3 is used up by 0.2 a step. The result is not capped
// and can pass 1 on the last step.
float GroundArcShot::Advance(float dt, float noRange) {
    distance += speed * dt;
    normalizedDistance = maxDistance > 0 ? distance / maxDistance : noRange;
    return normalizedDistance;
}

// With a height of 3 the picture is at 0 at the start, 3 half way and 0 again at the end; past 1
// the sine turns negative.
void GroundArcShot::Lift(float along) { currentHeight = trajectoryHeight * std::sin(along * eng::Pi); }

Routine GroundArcShot::Burst() {
    if (!animator) {
        forDestroy = true;
        co_return;
    }
    // Skipped when picture and animator share an object, since hiding it would hide the burst too.
    if (visuals && &visuals->Object() != &animator->Object()) visuals->Object().SetActive(false);
    co_await PlayBurst(*animator);
    forDestroy = true;
}

// The lob.

void ParableWithTimedArea::Describe(Schema<ParableWithTimedArea>& schema) { schema.Base<GroundArcShot>(); }

void ParableWithTimedArea::SetupProjectile(Items::Item* owner, Vec2 direction, float range, Vec3 startPosition) {
    item = owner;
    // An owner that sizes no areas leaves this empty, and the area then keeps its template's size.
    if (const auto* sizer = dynamic_cast<const ISizesLandingAreas*>(owner)) thrownSize = sizer->LandingAreaSize();
    noHeightPosition = startPosition;
    HeadFor(direction, range, startPosition);
    StartRoutine(PlayAnimationOnNextFrame());
}

Routine ParableWithTimedArea::PlayAnimationOnNextFrame() {
    co_await NextFrame{};
    // The shot may land during the awaited frame; starting the flight animation then would replace
    // the burst.
    if (!animator || exploding) co_return;
    const Gameplay::SOAnimator2DData* data = animator->animationData;
    if (!data || data->animations.empty()) co_return;
    animator->PlayAnimation(data->animations.front().name);
}

void ParableWithTimedArea::Update() {
    if (exploding) return;
    const float dt = Gameplay::GameDelta();
    const float along = Advance(dt, 1);
    const Vec2 step = Object().Right() * speed * dt;
    // Only this ground point and the picture move; the object stays put and its Right() supplies
    // the heading that HeadFor set.
    noHeightPosition += Vec3{step.x, step.y, 0};
    Lift(along);
    if (visuals) {
        SceneObject& look = visuals->Object();
        look.SetPosition(noHeightPosition + Vec3{0, CurrentHeight(), 0});
        look.SetLocalRotation(look.LocalRotation() + rotationSpeed * dt * 100);
    }
    if (along >= 1) StartRoutine(Arrive());
}

Routine ParableWithTimedArea::Arrive() {
    exploding = true;
    if (targetDot) {
        // Left at the marker and not at noHeightPosition, which can overshoot by part of a step.
        if (Gameplay::DamageArea* area = LeaveArea(damageArea.Get(), targetDot->Position2D())) {
            area->item = item.Get();
            SizeArea(*area);
        }
        // HeadFor took the marker out of the shot, so it does not go when the shot does.
        eng::Destroy(*targetDot);
    }
    // The burst plays on the ground, under the arc's last point.
    if (animator && visuals) animator->Object().SetPosition(noHeightPosition);
    co_await Burst();
}

void ParableWithTimedArea::SizeArea(Gameplay::DamageArea& area) const {
    if (!thrownSize) return;
    const auto* live = dynamic_cast<const ISizesLandingAreas*>(item.Get());
    // A radius of 1 at the throw that has grown to 1.5 by the landing gives 1.5; if the item is
    // gone by then, it gives 1.
    const LandingArea size = live ? live->LandingAreaSize() : *thrownSize;
    if (Gameplay::Animator2D* look = area.Animator()) look->scaleFactor = size.scaleFactor;
    if (Body2D* body = area.Trigger()) body->Radius = size.radius;
}

// The bounce.

void MultipleBounceToArea::Describe(Schema<MultipleBounceToArea>& schema) {
    schema.Base<GroundArcShot>()
        .Field("projectile", &MultipleBounceToArea::projectile)
        .Field("childProjectileCount", &MultipleBounceToArea::childProjectileCount)
        .Field("bounceCount", &MultipleBounceToArea::bounceCount)
        .Field("projectileDistances", &MultipleBounceToArea::projectileDistances);
}

// A negative count is taken as none: the chain always ends.
void MultipleBounceToArea::SetupProjectile(Vec2 direction, float range, Vec3 startPosition, int bounces) {
    bounceCount = std::max(0, bounces);
    HeadFor(direction, range, startPosition);
}

void MultipleBounceToArea::Update() {
    if (exploding) return;
    const float dt = Gameplay::GameDelta();
    // The 2 stands in for a missing range: landing here needs more than 1, so such a shot comes
    // down on its first update.
    const float along = Advance(dt, 2);
    Object().SetPosition(Object().Position2D() + Object().Right() * speed * dt);
    // Capped so that the last step, which overshoots, does not draw the picture below the ground.
    Lift(std::min(along, 1.0f));
    if (visuals) visuals->Object().SetPosition(Object().Position() + Vec3{0, CurrentHeight(), 0});
    if (along > 1) StartRoutine(Arrive());
}

Routine MultipleBounceToArea::Arrive() {
    exploding = true;
    const Vec3 landing = targetDot ? targetDot->Position() : Object().Position();
    // With 3 bounces and 4 children each, the first shot is followed by 4, 16 and then 64 others;
    // the last ones hold 0 and send none.
    if (bounceCount != 0 && projectile && childProjectileCount > 0) {
        const float start = Random::Range(0.0f, 6.2831855f);
        for (int i = 0; i < childProjectileCount; ++i) {
            // The children share the full circle evenly from a random start: 4 of them fly a
            // quarter turn apart.
            const float a = start + (6.2831855f / static_cast<float>(childProjectileCount)) * static_cast<float>(i);
            MultipleBounceToArea& child = Instantiate(*projectile, nullptr);
            // SetupProjectile sets heading and marker but not the position, so the child is put at
            // the landing point here.
            child.Object().SetPosition(landing);
            const float range = Random::Range(projectileDistances.x, projectileDistances.y);
            child.SetupProjectile(Vec2{std::cos(a), std::sin(a)}, range, landing, bounceCount - 1);
        }
    }
    if (damageArea) {
        LeaveArea(damageArea.Get(), Vec2{landing.x, landing.y});
        if (targetDot) eng::Destroy(*targetDot);
    }
    co_await Burst();
}

// The fall.

void FallingToAreaBullet::Describe(Schema<FallingToAreaBullet>& schema) {
    schema.Base<Projectile>()
        .Field("projectileVisual", &FallingToAreaBullet::projectileVisual)
        .Field("height", &FallingToAreaBullet::height)
        .Field("damageArea", &FallingToAreaBullet::damageArea);
}

void FallingToAreaBullet::SetupProjectile(Weapon* firing, Vec2 position) {
    weapon = firing;
    finalPosition = Vec3{position.x, position.y, 0};
    startPosition = Vec3{position.x, position.y + height, 0};
    // The object waits at the landing point from the start; only the picture falls.
    Object().SetPosition(finalPosition);
    if (projectileVisual) {
        projectileVisual->SetPosition(startPosition);
        projectileVisual->SetRight(Vec2{0, -1});
    }
    // A height of 4 at a speed of 8 takes 0.5 game seconds. Without speed the time is 0 and the
    // shot lands on its first update.
    lifeTime = speed > 0 ? glm::distance(finalPosition, startPosition) / speed : 0;
    startTime = Gameplay::GameNow();
}

void FallingToAreaBullet::Update() {
    if (landed) return;
    const float t = lifeTime > 0 ? std::clamp((Gameplay::GameNow() - startTime) / lifeTime, 0.0f, 1.0f) : 1;
    const Vec3 at = startPosition + (finalPosition - startPosition) * t;
    if (projectileVisual) projectileVisual->SetPosition(at);
    const Vec3 left = at - finalPosition;
    // Compares the squared distance, so it passes within 0.00001 units of the landing point; the
    // flag set below keeps the area from being left twice.
    if (glm::dot(left, left) < 1e-10f) {
        landed = true;
        forDestroy = true;
        LeaveArea(damageArea.Get(), Object().Position2D());
    }
}

}  // namespace Drovenix::Weapons
