#pragma once

#include "game/common/character_fwd.h"
#include "game/items/item_hit.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Items {
class Turret;
class TurretLauncher;
class ArmoredTurretLauncher;
}  // namespace Drovenix::Items

namespace Drovenix::Weapons {

/// A turret's missile: it climbs straight out of its exit point, then picks
/// its landing point (the unit the turret aimed at, or a random point at the
/// turret's range), marks it, homes in on it with a turn that tightens as it
/// falls, and bursts there, hurting everything in its blast once.
class TurretMissile final : public Projectile {
public:
    static void Describe(Schema<TurretMissile>& schema);

    void Setup(Items::Turret& turret, SceneObject* target, Vec3 exitPoint);

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& character) override;

    /// A point on the circle of radius `maxDistance` round the missile.
    Vec3 RandomTarget() const;
    bool HasReachExit() const { return hasReachExit; }
    void SetHasReachExit(bool value) { hasReachExit = value; }
    bool HasExploded() const { return hasExploded; }
    void SetHasExploded(bool value) { hasExploded = value; }
    float TurnSpeed() const { return turnSpeed; }
    SceneObject* Target() const { return target.Get(); }

    float turnSpeed = 10;  ///< Radians per second; grows while it falls.
    float turnAcceleration = 1;
    float maxDistance = 10;
    Ref<SceneObject> targetPoint;
    Ref<Body2D> body;  ///< The blast, off until it bursts.
    Ref<Gameplay::Animator2D> animator;

private:
    void Update() override;
    void ExitLeg(float dt);
    void FallingLeg(float dt);
    void Explode();
    Routine Blast(float length);
    Routine Spend(float length);

    Ref<Items::TurretLauncher> launcher;
    Ref<Items::ArmoredTurretLauncher> armoredlauncher;
    /// The launcher's type, kept should a recipe consume it meanwhile.
    Items::ItemSource source;
    bool launched = false;
    std::vector<Ref<Character>> objetives;
    Vec3 exitPoint{0, 0, 0};
    Ref<SceneObject> target;
    bool hasReachExit = false;
    bool hasExploded = false;
};

}  // namespace Drovenix::Weapons
