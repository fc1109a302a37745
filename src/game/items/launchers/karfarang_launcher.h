#pragma once

#include <array>
#include <vector>

#include "game/items/item_hit.h"
#include "game/items/item_progression.h"
#include "game/items/launchers/nearest_targets_launcher.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Items {

/// Fading copies of a flying shot's drawing, dropped one after another
/// behind it. They go with the shot.
class ShotTrail final {
public:
    void Create(const SpriteRenderer& drawing, int copies);
    /// Drops the next copy where the drawing is, if `copyTime` has passed.
    void Mark(const SpriteRenderer& drawing, float copyTime, float copyFadeTime);
    void Clear();
    std::size_t Size() const { return copies.size(); }

private:
    std::vector<Ref<SpriteRenderer>> copies;
    std::size_t copyIndex = 0;
    float lastCopyTime = 0;
    bool started = false;
};

/// A boomerang: it flies toward where its target stood, slows, turns and
/// comes back past its starting point, spinning and leaving a trail.
class Karfarang final : public Weapons::Projectile {
public:
    static void Describe(Schema<Karfarang>& schema);

    using Weapons::Projectile::SetupProjectile;
    void SetupProjectile(Weapons::Weapon* weapon, Body2D& target) override;
    void SetupProjectile(Item& owner, Body2D& target) override;
    /// Thrown toward a point: where a target stood when it went.
    void ThrowAt(Item& owner, Vec3 point);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}

    Vec2 Direction() const { return direction; }
    const ShotTrail& Trail() const { return trail; }

    float localRotationSpeed = 720;  ///< Degrees per second.
    float lifeTime = 1.5f;           ///< Seconds.
    bool destroyAfterHit = false;
    int trailCopies = 3;
    float copyTime = 0.1f;      ///< Seconds.
    float copyFadeTime = 0.3f;  ///< Seconds.

private:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { trail.Clear(); }
    void Aim(Vec3 point);

    float forwardSinSpeed = 0;
    float startTime = 0;
    Vec2 direction{0, 0};
    float forwardSin = 0;
    ItemSource item;
    bool fromItem = false;
    float lifeTimeFactor = 1;
    ShotTrail trail;
};

using SOKarfarangProgression = SOItemProgressionOf<NearestTargetsRow>;

/// Throws a boomerang at each of the nearest units of its circle that are on
/// screen, one after another in a quick burst.
class KarfarangLauncher final : public NearestTargetsLauncherOf<SOKarfarangProgression, Karfarang> {
public:
    static void Describe(Schema<KarfarangLauncher>& schema);

private:
    void Throw(Karfarang& copy, Body2D* target, Vec3 lastSeen) override;
};

class ShearwindLauncher;

/// The boomerang's prestige form: one wind blade for the whole run. With no
/// target it traces a figure-eight round the player, with one it circles it,
/// with more it dashes from one to the next.
class Shearwind final : public Weapons::Projectile {
public:
    static void Describe(Schema<Shearwind>& schema);

    void Setup(ShearwindLauncher& owner);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}
    Character* Target() const { return target.Get(); }
    Vec2 TargetPosition() const { return targetPosition; }

    Ref<SceneObject> visualTransform;
    float localRotationSpeed = 540;  ///< Degrees per second.
    int trailCopies = 3;
    float copyTime = 0.1f;
    float copyFadeTime = 0.3f;
    float soundTime = 5;  ///< Seconds between its flying sounds.
    float infiniteSpeed = 10;
    float infiniteTimeSpeed = 2;
    Vec2 infiniteOffsets{5, 6};
    float circularSpeed = 10;
    float circularTimeSpeed = 3;
    Vec2 circularOffsets{4, 3};

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override { trail.Clear(); }
    void PickTarget();

    ShotTrail trail;
    Ref<ShearwindLauncher> launcher;
    Ref<Character> target;
    Vec2 targetPosition{0, 0};
    float startTime = 0;
    ItemSource item;
    float lastSoundTime = 0;
};

class ShearwindLauncher final : public Item {
public:
    static void Describe(Schema<ShearwindLauncher>& schema);

    void ExecuteTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& character) override;
    const ItemTargets& Objetives() const { return objetives; }
    Shearwind* Blade() const { return shearwind.Get(); }

    Ref<Body2D> trigger;
    Ref<Shearwind> projectile;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void OnTransistorUpdated(float scaleFactor);
    void Resize();

    ItemTargets objetives;
    Ref<Shearwind> shearwind;
    Vec3 scaleBase{1, 1, 1};
    float radioBase = 0;
};

}  // namespace Drovenix::Items
