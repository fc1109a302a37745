/*
 * Moves three kinds of shot that can leave a damage area where they land: a lob along an arc, a
 * bounce that can also throw child shots, and a bullet that falls from above. SetupProjectile has
 * to run before Update, since it sets the range or times from which Update works out how far along
 * the shot is. Landing is handled once, behind a flag, and ends by setting forDestroy; the two
 * arcing shots first play their burst when they have an animator.
 */
#include "game/weapons/arcing_shots.h"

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
const auto registeredParable = RegisterClass<ParableWithTimedArea>("ParableWithTimedArea");
const auto registeredBounce = RegisterClass<MultipleBounceToArea>("MultipleBounceToArea");
const auto registeredFalling = RegisterClass<FallingToAreaBullet>("FallingToAreaBullet");

constexpr float pi = 3.1415927f;

/// Takes the marker out of the shot, so that it stays on the ground, and puts it there.
void PlaceMarker(SceneObject* marker, Vec3 at) {
    if (!marker) return;
    marker->SetParent(nullptr);
    marker->SetPosition(at);
    marker->SetRotation(0);
}

Gameplay::DamageArea* LeaveArea(Gameplay::DamageArea* model, Vec2 at) {
    if (!model) return nullptr;
    // Created without a parent, so the area does not go away together with the shot that left it.
    // The caller gets it back to fill in more, or null when there is no model.
    Gameplay::DamageArea& area = Instantiate(*model, nullptr);
    area.Object().SetPosition(at);
    return &area;
}

/// Plays the burst once and waits for it on the game clock.
Routine PlayBurst(Gameplay::Animator2D& look) {
    // An inactive burst object is switched on and set up before it is asked to play; an active one
    // is taken as ready.
    if (!look.Object().ActiveSelf()) {
        look.Object().SetActive(true);
        look.Setup();
    }
    look.PlayAnimation("Explosion");
    const float start = Gameplay::GameNow();
    // Read after PlayAnimation, because it is the length of whichever animation is current.
    const float length = look.GetCurrentAnimationLength();
    while (Gameplay::GameNow() < start + length) co_await NextFrame{};
}
}  // namespace

// The lower the marker, the larger the order: y = 1.5 gives -150 and y = -2 gives 200. The cast
// drops the fraction, so markers less than 0.01 apart can share an order.
int OrderFromMarker(const SceneObject& marker) { return static_cast<int>(marker.Position().y * -100); }

// The lob.

void ParableWithTimedArea::Describe(Schema<ParableWithTimedArea>& schema) {
    schema.Base<Projectile>()
        .Field("animator", &ParableWithTimedArea::animator)
        .Field("damageArea", &ParableWithTimedArea::damageArea)
        .Field("targetDot", &ParableWithTimedArea::targetDot)
        .Field("trajectoryHeight", &ParableWithTimedArea::trajectoryHeight);
}

// The direction should have unit length: the marker goes to direction * range, so a length of 2
// would put it twice as far away as the distance Update counts.
void ParableWithTimedArea::SetupProjectile(Items::Item* owner, Vec2 direction, float range, Vec3 startPosition) {
    item = owner;
    Object().SetRight(direction);
    // The ground position is kept apart from the drawn one, so the arc's height is never added
    // into the path.
    noHeightPosition = startPosition;
    maxDistance = range;
    distance = 0;
    const Vec2 end = Vec2{startPosition.x, startPosition.y} + direction * range;
    PlaceMarker(targetDot.Get(), Vec3{end.x, end.y, startPosition.z});
    if (visuals && targetDot) visuals->order = OrderFromMarker(*targetDot);
}

void ParableWithTimedArea::Update() {
    // Arrive can last many frames while Update is still called; without this test each frame would
    // start another landing.
    if (exploding) return;
    const float dt = Gameplay::GameDelta();
    distance += speed * dt;
    // A range of zero or less counts as arrived at once, which also avoids dividing by zero.
    normalizedDistance = maxDistance > 0 ? distance / maxDistance : 1;
    const Vec2 step = Object().Right() * speed * dt;
    noHeightPosition += Vec3{step.x, step.y, 0};
    // Half a sine wave over the flight: with a trajectoryHeight of 2 the height is 0 at the start,
    // about 1.41 a quarter of the way, 2 at the middle and 0 again at the end.
    currentHeight = trajectoryHeight * std::sin(normalizedDistance * pi);
    if (visuals) {
        SceneObject& look = visuals->Object();
        look.SetPosition(noHeightPosition + Vec3{0, currentHeight, 0});
        look.SetLocalRotation(look.LocalRotation() + rotationSpeed * dt * 100);
    }
    if (normalizedDistance >= 1) StartRoutine(Arrive());
}

Routine ParableWithTimedArea::Arrive() {
    exploding = true;
    if (targetDot) {
        // The area goes to the marker, not to the shot, whose last step may have carried it past
        // the end. It is given the shot's item; with no marker, no area is left.
        if (Gameplay::DamageArea* area = LeaveArea(damageArea.Get(), targetDot->Position2D())) area->item = item.Get();
        eng::Destroy(*targetDot);
    }
    if (!animator) {
        forDestroy = true;
        co_return;
    }
    // The visuals are hidden only if the burst plays on another object; on a shared one, hiding
    // them would hide the burst too.
    if (visuals && &visuals->Object() != &animator->Object()) visuals->Object().SetActive(false);
    if (visuals) animator->Object().SetPosition(noHeightPosition);
    co_await PlayBurst(*animator);
    forDestroy = true;
}

// The bounce.

void MultipleBounceToArea::Describe(Schema<MultipleBounceToArea>& schema) {
    schema.Base<Projectile>()
        .Field("projectile", &MultipleBounceToArea::projectile)
        .Field("childProjectileCount", &MultipleBounceToArea::childProjectileCount)
        .Field("bounceCount", &MultipleBounceToArea::bounceCount)
        .Field("projectileDistances", &MultipleBounceToArea::projectileDistances)
        .Field("animator", &MultipleBounceToArea::animator)
        .Field("damageArea", &MultipleBounceToArea::damageArea)
        .Field("targetDot", &MultipleBounceToArea::targetDot)
        .Field("trajectoryHeight", &MultipleBounceToArea::trajectoryHeight);
}

// A negative count is taken as none: the chain always ends.
void MultipleBounceToArea::SetupProjectile(Vec2 direction, float range, Vec3 startPosition, int bounces) {
    Object().SetRight(direction);
    maxDistance = range;
    distance = 0;
    bounceCount = std::max(0, bounces);
    const Vec2 end = Vec2{startPosition.x, startPosition.y} + direction * range;
    PlaceMarker(targetDot.Get(), Vec3{end.x, end.y, startPosition.z});
    if (visuals && targetDot) visuals->order = OrderFromMarker(*targetDot);
}

void MultipleBounceToArea::Update() {
    if (exploding) return;
    const float dt = Gameplay::GameDelta();
    distance += speed * dt;
    // Arrival here needs a fraction above 1, where the lob accepts exactly 1, so a shot with no
    // range is given 2 in order to land on its first update.
    normalizedDistance = maxDistance > 0 ? distance / maxDistance : 2;
    Object().SetPosition(Object().Position2D() + Object().Right() * speed * dt);
    // Capped at 1, so a last step that goes past the end does not push the visuals below the
    // ground.
    currentHeight = trajectoryHeight * std::sin(std::min(normalizedDistance, 1.0f) * pi);
    if (visuals) visuals->Object().SetPosition(Object().Position() + Vec3{0, currentHeight, 0});
    if (normalizedDistance > 1) StartRoutine(Arrive());
}

Routine MultipleBounceToArea::Arrive() {
    exploding = true;
    // Copied now, because the marker may be destroyed further down; without a marker the shot's
    // own position serves.
    const Vec3 landing = targetDot ? targetDot->Position() : Object().Position();
    // Each child gets one bounce fewer, and a count of 0 throws none. With a count of 2 and models
    // that each throw 3, one shot leads to 3, then to 9, and there the chain ends.
    if (bounceCount != 0 && projectile && childProjectileCount > 0) {
        const float start = Random::Range(0.0f, 6.2831855f);
        for (int i = 0; i < childProjectileCount; ++i) {
            // Children are spread evenly around a random starting angle: 4 of them lie a quarter
            // turn, about 1.57 radians, apart. Cosine and sine give the unit direction that
            // SetupProjectile relies on.
            const float a = start + (6.2831855f / static_cast<float>(childProjectileCount)) * static_cast<float>(i);
            MultipleBounceToArea& child = Instantiate(*projectile, nullptr);
            child.Object().SetPosition(landing);
            const float range = Random::Range(projectileDistances.x, projectileDistances.y);
            child.SetupProjectile(Vec2{std::cos(a), std::sin(a)}, range, landing, bounceCount - 1);
        }
    }
    if (damageArea) {
        LeaveArea(damageArea.Get(), Vec2{landing.x, landing.y});
        if (targetDot) eng::Destroy(*targetDot);
    }
    if (!animator) {
        forDestroy = true;
        co_return;
    }
    if (visuals && &visuals->Object() != &animator->Object()) visuals->Object().SetActive(false);
    co_await PlayBurst(*animator);
    forDestroy = true;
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
    // The object waits at the landing point from the start; only its visual begins at the given
    // height and falls, pointing down.
    Object().SetPosition(finalPosition);
    if (projectileVisual) {
        projectileVisual->SetPosition(startPosition);
        projectileVisual->SetRight(Vec2{0, -1});
    }
    // A height of 10 at a speed of 5 gives a lifeTime of 2. A speed of zero or less gives 0, which
    // Update takes as already down.
    lifeTime = speed > 0 ? glm::distance(finalPosition, startPosition) / speed : 0;
    startTime = Gameplay::GameNow();
}

void FallingToAreaBullet::Update() {
    if (landed) return;
    // The position follows from the time elapsed, not from added steps, so a long frame cannot
    // carry the visual past the ground: the fraction stops at 1.
    const float t = lifeTime > 0 ? std::clamp((Gameplay::GameNow() - startTime) / lifeTime, 0.0f, 1.0f) : 1;
    const Vec3 at = startPosition + (finalPosition - startPosition) * t;
    if (projectileVisual) projectileVisual->SetPosition(at);
    const Vec3 left = at - finalPosition;
    // Compares the squared distance, so the shot lands within 0.00001 units of the end; an exact
    // comparison could fail through rounding.
    if (glm::dot(left, left) < 1e-10f) {
        // Set so that later updates return early and do not leave a second area.
        landed = true;
        forDestroy = true;
        LeaveArea(damageArea.Get(), Object().Position2D());
    }
}

}  // namespace Drovenix::Weapons
