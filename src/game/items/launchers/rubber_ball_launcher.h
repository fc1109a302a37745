#pragma once

#include "game/characters/animator_2d.h"
#include "game/items/base_size.h"
#include "game/items/item_hit.h"
#include "game/items/item_progression.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Items {

/// A ball that flies off in a random direction and bounces off the edges of
/// the main camera's view until its life ends, hurting whoever it passes.
/// Its life follows its item's life factor while the item lasts.
class RubberBall final : public Weapons::Projectile {
public:
    static void Describe(Schema<RubberBall>& schema);

    static inline Event<const std::string&> OnProjectileBounce;

    using Weapons::Projectile::SetupProjectile;
    void SetupProjectile(Item& owner, Body2D& target) override;
    /// The same without a target, which the ball ignores anyway.
    void SetupFrom(Item& owner);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}

    Gameplay::Animator2D* Animator() const { return animator.Get(); }
    Vec2 Direction() const { return direction; }
    void SetDirection(Vec2 value) { direction = value; }

    Ref<Gameplay::Animator2D> animator;
    float localRotationSpeed = 0;  ///< Degrees per second.
    float lifeTime = 0;            ///< Seconds.

private:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    float LifeTimeFactor();

    float startTime = 0;
    Vec2 direction{0, 0};
    Vec2 screenPosition{0, 0};
    ItemSource item;
    float lifeTimeFactor = 1;
};

/// Releases balls on the item's cooldown, each in its own direction.
class BallLauncher : public Item {
public:
    static void Describe(Schema<BallLauncher>& schema);

    int count = 1;
    float ratio = 1;  ///< Seconds between attacks.
    Ref<RubberBall> projectile;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    float lastShootTime = 0;
    BaseSize shotSize;
};

/// The fire form: the template's values, no table.
class FireBallLauncher final : public BallLauncher {
public:
    static void Describe(Schema<FireBallLauncher>& schema);
};

struct RubberBallRow {
    float Damage = 0;
    float LifeTime = 0;
    float ShootRatio = 1;
    int BallCount = 1;
    float Speed = 0;
    static void Describe(Schema<RubberBallRow>& schema);
};
using SORubberBallProgression = SOItemProgressionOf<RubberBallRow>;

class RubberBallLauncher final : public ItemOf<SORubberBallProgression, BallLauncher> {
public:
    static void Describe(Schema<RubberBallLauncher>& schema);

private:
    void ApplyRow(const Row& row) override;
};

}  // namespace Drovenix::Items
