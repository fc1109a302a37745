/*
 * Tells the passes about a body through two static events and relays its contacts to its own
 * subscribers. Enabling starts a routine that raises `OnBody2Enabled` a frame later; disabling
 * stops that routine. The contact methods keep no state and just hand the other body on.
 */
#include "game/characters/movement/body2d.h"

#include "game/characters/character_controller.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<Body2D>();
}  // namespace

void Body2D::Describe(Schema<Body2D>& schema) {
    schema.Field("Radius", &Body2D::Radius)
        .Field("Offset", &Body2D::Offset)
        .Field("TargetOffset", &Body2D::TargetOffset)
        .Field("IsTrigger", &Body2D::IsTrigger)
        .Field("Collidable", &Body2D::Collidable)
        .Field("Anchored", &Body2D::Anchored)
        .Field("DestroyWithDistance", &Body2D::DestroyWithDistance)
        .Field("DestroyDistanceFactor", &Body2D::DestroyDistanceFactor)
        .Field("movableTrigger", &Body2D::movableTrigger);
}

void Body2D::SetController(CharacterController* value) { controller = value; }

void Body2D::OnEnable() {
    // Otherwise the distance measured before the last disable would linger until a pass writes it
    // again.
    distanceToPlayer = 0;
    announcing = StartRoutine(LaunchEnabledOnNextFrame());
}

void Body2D::OnDisable() {
    StopRoutine(announcing);
    // The flag pairs the two events: a body enabled and disabled again before the next frame
    // raises neither. It is cleared below so that the next enable starts afresh.
    if (onBodyEnabledLaunched && OnBody2DDisabled.HasSubscribers()) OnBody2DDisabled(*this);
    lastCollided = false;
    onBodyEnabledLaunched = false;
}

Routine Body2D::LaunchEnabledOnNextFrame() {
    co_await NextFrame{};
    if (!IsActiveAndEnabled()) co_return;
    if (OnBody2Enabled.HasSubscribers()) OnBody2Enabled(*this);
    onBodyEnabledLaunched = true;
}

void Body2D::OnBodyCollision(Body2D& other) {
    if (OnCollision.HasSubscribers()) OnCollision(other);
}
void Body2D::OnEnterBodyTrigger(Body2D& other) {
    if (OnEnterTrigger.HasSubscribers()) OnEnterTrigger(other);
}
void Body2D::OnBodyTrigger(Body2D& other) {
    if (OnTrigger.HasSubscribers()) OnTrigger(other);
}
void Body2D::OnExitBodyTrigger(Body2D& other) {
    if (OnExitTrigger.HasSubscribers()) OnExitTrigger(other);
}

}  // namespace Drovenix::Gameplay
