#pragma once

#include <vector>

#include "game/characters/animator_2d.h"
#include "game/common/character_fwd.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {

/// The bazooka's missile. Homing on a body it turns towards the body for
/// `turnTime` seconds and then glides onto it; fired along a direction it
/// flies straight until `liveTime` runs out or it touches a unit. It bursts
/// with an animation whose area body hurts, one fifth into the burst, every
/// unit that entered it; a radioactive missile leaves a ground area behind.
class BazookaMissile final : public Projectile {
public:
    static void Describe(Schema<BazookaMissile>& schema);

    void SetupProjectile(Weapon* bazooka, Body2D& target, Vec3 startDirection) override;
    void SetupProjectile(Weapon* bazooka, Vec3 direction) override;
    void ApplyEffect() override;
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}
    void ExecuteExitTriggerAction(Body2D&, Character&) override {}

    Gameplay::Animator2D* Animator() const { return animator.Get(); }
    Body2D* Area() const { return area.Get(); }
    bool Exploding() const { return exploding; }
    bool Homing() const { return setUp && !targetIsPosition; }
    /// The heading; it is not renormalised while the missile turns.
    Vec2 Heading() const { return heading; }
    const std::vector<Ref<Character>>* Objetives() const { return setUp ? &objetives : nullptr; }

    float PasiveAreaDamageBonus = 0;
    float PasiveAreaSizeBonus = 0;
    Ref<Gameplay::Animator2D> animator;
    Ref<Body2D> area;
    float exlplosionScale = 1;
    float explosionPosition = 3.2f;
    float turnTime = 0.5f;  ///< Seconds.
    float liveTime = 5;     ///< Seconds.
    bool radioactive = false;
    Ref<Gameplay::DamageArea> radioactiveDamageArea;

private:
    void Update() override;
    void StartExplosion();
    Routine Explode();
    Routine DestroyAfterTime(float time);
    void SetHeading(Vec2 value);

    Ref<Body2D> target;
    Vec2 seekVector{0, 0};
    Vec2 direction{0, 0};
    Vec2 heading{1, 0};
    bool exploding = false;
    Vec3 destiny{0, 0, 0};
    float spawnTime = 0;
    bool setUp = false;
    std::vector<Ref<Character>> objetives;
    bool targetIsPosition = false;
    float flyTime = 1;
    float flyDistance = 0;
};

}  // namespace Drovenix::Weapons
