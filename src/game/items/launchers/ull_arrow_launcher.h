#pragma once

#include "game/common/character_fwd.h"
#include "game/items/item_hit.h"
#include "game/items/item_progression.h"
#include "game/items/launchers/nearest_targets_launcher.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Items {

/// A freezing arrow: it flies straight for its life, hurts every unit it
/// passes through, stops ordinary enemies for a while and leaves an ice
/// burst at each hit. It is never spent by a hit.
class UllArrow final : public Weapons::Projectile {
public:
    static void Describe(Schema<UllArrow>& schema);

    using Weapons::Projectile::SetupProjectile;
    void SetupProjectile(Item& owner, Body2D& target) override;
    void SetupProjectile(Item& owner, Vec3 dir) override;
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}
    Vec2 Direction() const { return direction; }

    Ref<SceneObject> explosion;  ///< The ice burst's template.
    float lifeTime = 1;          ///< Seconds.
    /// Seconds a hit enemy stands still. The level table's column of the same
    /// name is not applied: the freezing time is the template's.
    float freezeTime = 1;

private:
    void OnEnable() override;
    void Update() override;
    void Fly(Vec2 heading);

    float startTime = 0;
    Vec2 direction{1, 0};
    ItemSource item;
};

/// The ice burst an arrow leaves: it lasts its animation, on the game clock.
class UllArrowExplosion final : public Component {
public:
    static void Describe(Schema<UllArrowExplosion>& schema);

    Ref<Gameplay::Animator2D> animator;

private:
    void Start() override;
    Routine Melt();
};

/// The launcher's columns and one the table carries but no arrow reads: an
/// arrow freezes for its own `freezeTime`.
struct UllArrowRow : NearestTargetsRow {
    float freezeTime = 1;
    static void Describe(Schema<UllArrowRow>& schema);
};
using SOUllArrowProgression = SOItemProgressionOf<UllArrowRow>;

/// Shoots a freezing arrow at each of the nearest targetable units on
/// screen, as the boomerang launcher throws; breakable loot is never a target.
class UllArrowLauncher final : public NearestTargetsLauncherOf<SOUllArrowProgression, UllArrow> {
public:
    static void Describe(Schema<UllArrowLauncher>& schema);

private:
    void Throw(UllArrow& copy, Body2D* target, Vec3 lastSeen) override;
    bool Accepts(const Character& character) const override;
};

/// The arrows' prestige form: a full ring of arrows round the player each
/// attack, from a random start angle, with no targets.
class UllRageLauncher final : public Item {
public:
    static void Describe(Schema<UllRageLauncher>& schema);

    void Shoot(int count);

    Ref<Body2D> trigger;
    int projectileCount = 5;
    float ratio = 2;  ///< Seconds between rings.
    Ref<UllArrow> projectile;

private:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    float lastShootTime = 0;
    Vec3 scaleBase{1, 1, 1};
    float radioBase = 0;
    float angleStep = 0;  ///< Radians.
    Vec2 direction{1, 0};
};

}  // namespace Drovenix::Items
