#pragma once

#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// How weapons, items, shots, pickups and areas hear that a trigger body of
/// theirs touches a unit.
class IOnTrigger {
public:
    virtual ~IOnTrigger() = default;
    virtual void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) = 0;
    virtual void ExecuteTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) = 0;
    virtual void ExecuteExitTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) = 0;
};

/// A trigger that acts once, as a character comes in: staying and leaving do nothing.
class IOnEnterTrigger : public IOnTrigger {
public:
    void ExecuteTriggerAction(Body2D&, Character&) final {}
    void ExecuteExitTriggerAction(Body2D&, Character&) final {}
};

/// A circle of the game's own movement and collision system. It does no work
/// itself: it says how the passes treat it (solid or trigger, pushed or not,
/// moved by its velocity, removed when far) and carries their events. The
/// passes learn of a body one step after it is enabled and forget it at once
/// when it is disabled; its layer and trigger flag decide which pass takes it.
class Body2D final : public Component {
public:
    static void Describe(Schema<Body2D>& schema);

    static inline Event<Body2D&> OnBody2Enabled;
    static inline Event<Body2D&> OnBody2DDisabled;

    // What the movement and trigger passes read of every body each step comes
    // first, ahead of the events, so that it lies in the body's first bytes.
    float Radius = 0.5f;
    Vec2 Offset{0, 0};
    Vec2 TargetOffset{0, 0};
    bool IsTrigger = false;
    bool Collidable = true;
    /// A solid body that stands where it is put: the pass pushes every solid
    /// body out of it, collidable or not, and never moves it (the obstacles
    /// of a ground).
    bool Anchored = false;
    bool DestroyWithDistance = false;
    /// In multiples of the camera's half height.
    float DestroyDistanceFactor = 1.5f;
    bool movableTrigger = false;
    float distanceToPlayer = 0;

private:
    Vec2 velocity{0, 0};
    bool lastCollided = false;
    Ref<CharacterController> controller;

public:
    /// How many of the body's first bytes hold what the passes read each step.
    std::size_t HotBytes() const {
        return static_cast<std::size_t>(reinterpret_cast<const char*>(&OnCollision) -
                                        reinterpret_cast<const char*>(this));
    }

    Event<Body2D&> OnCollision;
    Event<Body2D&> OnTrigger;
    Event<Body2D&> OnExitTrigger;
    Event<Body2D&> OnEnterTrigger;

    Vec2 Velocity() const { return velocity; }
    void SetVelocity(Vec2 v) { velocity = v; }
    bool LastCollided() const { return lastCollided; }
    void SetLastCollided(bool value) { lastCollided = value; }
    CharacterController* Controller() const { return controller.Get(); }
    void SetController(CharacterController* value);
    /// Circle centre: the position plus `Offset`.
    Vec2 Center() const { return Object().Position2D() + Offset; }

    void OnBodyCollision(Body2D& other);
    void OnEnterBodyTrigger(Body2D& other);
    void OnBodyTrigger(Body2D& other);
    void OnExitBodyTrigger(Body2D& other);

private:
    void OnEnable() override;
    void OnDisable() override;
    Routine LaunchEnabledOnNextFrame();

    bool onBodyEnabledLaunched = false;
    RoutineId announcing = 0;
};

}  // namespace Drovenix::Gameplay
