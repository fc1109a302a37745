#pragma once

#include <vector>

#include "game/common/character_fwd.h"
#include "game/items/item_hit.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {

/// The companions' homing missile: it leaves turned 50 degrees to one side
/// of its destination and curves in, turning faster the longer it flies,
/// then explodes there. Every unit inside its bodies a fifth into the
/// explosion (engine time) takes the item hit once.
class SeekMissile final : public Projectile {
public:
    static void Describe(Schema<SeekMissile>& schema);

    using Projectile::SetupProjectile;
    void SetupProjectile(Items::Item& owner, Body2D& target) override;
    void SetupProjectile(Items::Item& owner, Vec3 target) override;
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& character) override;
    bool Exploding() const { return exploding; }
    Vec3 Destiny() const { return destiny; }
    float Dispersion() const { return dispersion; }
    Gameplay::Animator2D* Animator() const { return animator.Get(); }

    Ref<Gameplay::Animator2D> animator;
    float turnSpeed = 0.1f;   ///< Radians per game second; grows in flight.
    Ref<Body2D> body;         ///< The explosion's body.
    Ref<SceneObject> signal;  ///< The mark at a target point.

private:
    void Update() override;
    void Leave(Items::Item& owner, Vec3 towards);
    Routine Explode();
    Routine DestroyAfterTime(float time);

    Ref<Body2D> target;
    Vec2 seekVector{0, 0};
    Vec2 direction{0, 0};
    bool exploding = false;
    Vec3 destiny{0, 0, 0};
    float spawnTime = 0;
    std::vector<Ref<Character>> objetives;
    bool targetIsPosition = false;
    Items::ItemSource item;
    float dispersion = 50;  ///< Degrees.
};

}  // namespace Drovenix::Weapons
