#pragma once

#include "game/characters/animator_2d.h"
#include "game/items/base_size.h"
#include "game/items/item_hit.h"
#include "game/items/item_progression.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Items {

/// A rocket that flies straight and bursts at the first unit it touches or
/// at the end of its life; while it bursts its trigger grows and hurts every
/// unit that enters it.
class Rocketfor final : public Weapons::Projectile {
public:
    static void Describe(Schema<Rocketfor>& schema);

    using Weapons::Projectile::SetupProjectile;
    /// Aimed at a body's target point.
    void SetupProjectile(Item& owner, Body2D& target) override;
    /// Sent along a direction.
    void SetupProjectile(Item& owner, Vec3 heading) override;
    /// With no target: off in a random direction.
    void SetupWithoutTarget(Item& owner);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}

    Gameplay::Animator2D* Animator() const { return animator.Get(); }
    Vec2 Direction() const { return direction; }
    bool Exploding() const { return exploding; }

    float lifeTime = 2;  ///< Seconds.
    Ref<Gameplay::Animator2D> animator;
    Ref<Body2D> body;
    float exlplosionScale = 1;
    /// The burst's own drawing, shown in place of the rocket's when it has one.
    Ref<Gameplay::Animator2D> explosion;

private:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void Explode();
    Routine Burst();
    void Head(Vec2 heading);

    float startTime = 0;
    Vec2 direction{0, 0};
    bool exploding = false;
    ItemSource item;
    float lifeTimeFactor = 1;
};

/// What both rocket launchers share: the search circle, sizing and firing.
class RocketLauncher : public Item {
public:
    static void Describe(Schema<RocketLauncher>& schema);

    void AddObjective(Character& character);
    void RemoveObjetive(Character& character);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& character) override;
    const ItemTargets& Objetives() const { return objetives; }

    float ratio = 2;  ///< Seconds between attacks.
    Ref<Rocketfor> projectile;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    /// A sized copy of the template at the launcher.
    Rocketfor* FireRocket();

    ItemTargets objetives;
    float lastShootTime = 0;
    BaseSize shotSize;
};

struct RocketforRow {
    float Damage = 0;
    float LifeTime = 2;
    float ShootRatio = 2;
    float PushPower = 2;
    float PushTime = 0.5f;
    static void Describe(Schema<RocketforRow>& schema);
};
using SORocketforProgression = SOItemProgressionOf<RocketforRow>;

/// One rocket per attack at a unit of its circle, or anywhere without one.
class RocketforLauncher final : public ItemOf<SORocketforProgression, RocketLauncher> {
public:
    static void Describe(Schema<RocketforLauncher>& schema);

private:
    void Update() override;
    void ApplyRow(const Row& row) override;
};

/// The prestige form: three rockets at once, a third of a turn apart, the
/// first at a unit.
class Rocketforthem final : public RocketLauncher {
public:
    static void Describe(Schema<Rocketforthem>& schema);

    void ShootRocket(Vec3 heading);

private:
    void Update() override;
    void ShootThree(Vec3 heading);
};

}  // namespace Drovenix::Items
