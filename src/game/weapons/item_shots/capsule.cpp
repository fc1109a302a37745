/*
 * Flies a thrown capsule along an arc and opens it where it lands. Setup aims the object and
 * starts the flight; Update then moves only the picture along the arc until Explode. Explode swaps
 * the picture for whatever is left behind, tells the listeners and hands over to the Smoke
 * routine. Removal goes through forDestroy, which LateUpdate turns into the actual destruction.
 */
#include "game/weapons/item_shots/capsule.h"

#include <cmath>

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/run/game_time.h"
#include "game/weapons/item_shots/arcing_shots.h"

namespace Drovenix::Weapons {

namespace {
// Nothing reads this constant; its initialiser runs the registration.
const bool registered = RegisterClasses<Capsule>();
}  // namespace

void Capsule::Describe(Schema<Capsule>& schema) {
    schema.Field("content", &Capsule::content)
        .Field("speed", &Capsule::speed)
        .Field("rotationSpeed", &Capsule::rotationSpeed)
        .Field("visuals", &Capsule::visuals)
        .Field("animator", &Capsule::animator)
        .Field("targetDot", &Capsule::targetDot)
        .Field("trajectoryHeight", &Capsule::trajectoryHeight);
}

void Capsule::Setup(Vec2 direction, float range, Vec3 startPosition) {
    Object().SetRight(direction);
    flight.Begin(startPosition, range);
    if (targetDot) {
        // The marker stays a child, but does not turn with the capsule.
        SceneObject& marker = targetDot->Object();
        // From (2, 1) with direction (1, 0) and range 5 the marker lies at (7, 1).
        const Vec2 end = Vec2{startPosition.x, startPosition.y} + direction * range;
        marker.SetPosition(Vec3{end.x, end.y, startPosition.z});
        marker.SetRotation(0);
        if (visuals) visuals->order = OrderFromMarker(marker);
    }
}

void Capsule::Update() {
    if (exploding) return;
    const float dt = Gameplay::GameDelta();
    const float along = flight.Advance(Object().Right(), speed, dt, trajectoryHeight);
    if (visuals) {
        SceneObject& look = visuals->Object();
        look.SetPosition(flight.Position());
        // A rotationSpeed of 2 adds 200 to the rotation per second of game time.
        look.SetLocalRotation(look.LocalRotation() + rotationSpeed * dt * 100);
    }
    if (along >= 1) Explode();
}

void Capsule::Explode() {
    // Update and outside callers can both get here; only the first call opens the capsule.
    if (exploding) return;
    exploding = true;
    const Vec3 at = visuals ? visuals->Object().Position() : flight.ground;
    if (visuals) visuals->SetEnabled(false);
    if (targetDot) targetDot->SetEnabled(false);
    if (content) {
        SceneObject& left = Instantiate(*content, nullptr);
        left.SetPosition(at);
        left.SetRotation(0);
    }
    if (OnOpened.HasSubscribers()) {
        // Without an animator there is no smoke, so listeners get order 0.
        const SpriteRenderer* smoke = animator ? animator->GetSpriteRenderer() : nullptr;
        OnOpened(at, smoke ? smoke->order : 0);
    }
    if (animator)
        StartRoutine(Smoke());
    else
        forDestroy = true;
}

Routine Capsule::Smoke() {
    animator->Object().SetPosition(visuals ? visuals->Object().Position() : flight.ground);
    if (!animator->Object().ActiveSelf()) {
        animator->Object().SetActive(true);
        animator->Setup();
    }
    animator->PlayAnimation("Smoke");
    const float start = Gameplay::GameNow();
    // Read after PlayAnimation, so that the current animation is the smoke.
    const float length = animator->GetCurrentAnimationLength();
    while (Gameplay::GameNow() < start + length) co_await NextFrame{};
    forDestroy = true;
}

void Capsule::LateUpdate() {
    if (!forDestroy) return;
    forDestroy = false;
    eng::Destroy(Object());
}

}  // namespace Drovenix::Weapons
