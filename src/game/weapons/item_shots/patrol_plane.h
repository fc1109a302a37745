#pragma once

#include "game/common/character_fwd.h"
#include "game/items/item_hit.h"
#include "game/weapons/item_shots/cross_direction.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {

/// A short-lived damage zone a patrol plane drops: it hurts whoever enters
/// while its animation plays, then goes.
class PatrolShoot final : public Projectile {
public:
    static void Describe(Schema<PatrolShoot>& schema);

    void Setup(const Items::ItemSource& owner) { item = owner; }
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}

    Ref<Gameplay::Animator2D> animator;

private:
    void Start() override;
    void Update() override;

    float startTime = 0;
    float duration = 0;
    Items::ItemSource item;
};

/// A plane of an air patrol: it crosses two screens in one direction while
/// its attack point swings from side to side under it, dropping a damage
/// zone every `shootRatio` seconds.
class PatrolPlane final : public Component {
public:
    static void Describe(Schema<PatrolPlane>& schema);

    static inline Event<> OnPatrolPlaneFly;

    void Setup(CrossDirection direction, Items::Item& owner);
    PatrolShoot* AttackZone() const { return attackZone.Get(); }
    float MaxDistance() const { return maxDistance; }

    Ref<Body2D> trigger;
    Ref<SceneObject> attackPoint;
    Ref<PatrolShoot> attackZone;
    float Speed = 10;
    float attackZoneAmplitude = 4;
    float attackZoneSpeed = 0.5f;  ///< Radians of swing per unit flown.
    float shootRatio = 0.3f;       ///< Seconds between zones.

private:
    void Update() override;

    float maxDistance = 0;
    float distance = 0;
    float lastShootTime = 0;
    Items::ItemSource item;
    float attackOffset = 0;
};

}  // namespace Drovenix::Weapons
