#pragma once

#include <string>

#include "game/common/character_fwd.h"
#include "game/enemies/damage_area.h"
#include "game/items/item_hit.h"
#include "game/items/item_progression.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {
class StraightBullet;
}

namespace Drovenix::Items {

/// A slow spinning asteroid thrown the way the player last steered. It
/// passes through everything for its life, then explodes where it is: its
/// hit grows threefold for a moment, a crater stays a while and it may burst
/// into a ring of bullets. The prestige form's asteroids drop burning ground
/// as they fly.
class Afteroid final : public Weapons::Projectile {
public:
    static void Describe(Schema<Afteroid>& schema);

    /// Raised when an asteroid explodes, with its sound's name.
    static inline Event<const std::string&> OnAsteroidExplosion;

    using Weapons::Projectile::SetupProjectile;
    void SetupProjectile(Item& owner, Vec3 dir) override;
    /// What the ground areas of a prestige asteroid are sized by, taken when
    /// it is thrown: its launcher may be consumed while it flies.
    void SetAreaSize(float scaleFactor, float radius);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}
    bool Exploded() const { return destroying; }
    Vec2 Direction() const { return direction; }
    Gameplay::Animator2D* Animator() const { return animator.Get(); }
    Gameplay::Animator2D* EffectAnimator() const { return effectAnimator.Get(); }
    Gameplay::DamageArea* DamageArea() const { return damageArea.Get(); }

    Ref<Gameplay::Animator2D> animator;
    Ref<Gameplay::Animator2D> effectAnimator;  ///< Becomes the crater.
    Ref<SpriteRenderer> effectRenderer;
    float explosionDamageFactor = 3;
    float localRotationSpeed = 90;      ///< Degrees per second.
    float lifeTime = 3;                 ///< Seconds of flight.
    float explosionDamageDuration = 1;  ///< Real seconds its blast keeps hitting.
    float craterDuration = 3;           ///< Real seconds until it is gone.
    std::string audioName;
    bool hasArea = false;
    float areaRatio = 1;  ///< Seconds between ground areas.
    Ref<Gameplay::DamageArea> damageArea;
    bool subdivide = false;
    int subdivisionCount = 6;
    Ref<Weapons::StraightBullet> subdivision;

private:
    void Start() override;
    void Update() override;
    void Explode();
    void Burst();
    void DropArea();

    float startTime = 0;
    Vec2 direction{1, 0};
    bool destroying = false;
    ItemSource item;
    float lifeTimeFactor = 1;
    float lastAreaTime = 0;
    float areaScaleFactor = 1;
    float areaRadius = 0;
};

/// The throwing common to both launchers: the last steered direction, the
/// cooldown gate and the sizing of each asteroid.
template <class Base>
class AsteroidLauncherOf : public Base {
public:
    float ratio = 3;  ///< Seconds between throws.
    Ref<Afteroid> projectile;
    Vec2 PlayerDirection() const { return playerDirection; }

protected:
    void Awake() override;
    void OnEnable() override { lastShootTime = -ratio; }
    void Start() override { this->ReadTransistorScale(); }
    void Update() override;
    /// The extra size factor of this launcher's asteroids.
    virtual float SizeFactor() const { return 1; }
    virtual void Prepare(Afteroid&) {}

    float lastShootTime = 0;
    float radioBase = 0;
    float scaleFactorBase = 1;
    Vec2 playerDirection{1, 0};
};

struct AfteroidRow {
    float Damage = 0;
    float LifeTime = 3;
    float ShootRatio = 3;
    float Scale = 1;
    static void Describe(Schema<AfteroidRow>& schema);
};
using SOAfteroidProgression = SOItemProgressionOf<AfteroidRow>;

class AfteroidLauncher final : public AsteroidLauncherOf<ItemOf<SOAfteroidProgression>> {
public:
    static void Describe(Schema<AfteroidLauncher>& schema);

    float ScaleFactor = 1;

private:
    void ApplyRow(const Row& row) override;
    float SizeFactor() const override { return ScaleFactor; }
};

class PoweroidLauncher final : public AsteroidLauncherOf<Item> {
public:
    static void Describe(Schema<PoweroidLauncher>& schema);

    float AreaFactorBase() const { return areaFactorBase; }
    float AreaRadioBase() const { return areaRadioBase; }

private:
    void Awake() override;
    void Prepare(Afteroid& asteroid) override;

    float areaFactorBase = 1;
    float areaRadioBase = 0;
};

}  // namespace Drovenix::Items
