#pragma once

#include "game/common/character_fwd.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

class Projectile;
class ParableWithTimedArea;

/// Base of the weapons that act once, where their owner dies. It hears the
/// owner's life from its start and lets go of it on the death or as soon as
/// it is switched off, whichever comes first: a pooled owner outlives its
/// weapons.
class OnOwnerDeathWeapon : public Weapon {
protected:
    void Start() override;
    void OnDisable() override;
    /// What the death leaves behind; called once, after the weapon let go.
    virtual void OnOwnerDied() = 0;

private:
    void HandleOwnerDamaged(float life, float lifeDelta);

    bool ownerDied = false;
    Subscription ownerWatch;
};

/// Leaves a ground area where its owner dies, once.
class OnDieAreaWeapon final : public OnOwnerDeathWeapon {
public:
    static void Describe(Schema<OnDieAreaWeapon>& schema);

    Ref<Gameplay::DamageArea> damageArea;

private:
    void OnOwnerDied() override;
};

/// Throws a ring of shots when its owner dies, once: the first straight up,
/// the others turning clockwise by equal steps.
class OnDieCircularProjectilesWeapon final : public OnOwnerDeathWeapon {
public:
    static void Describe(Schema<OnDieCircularProjectilesWeapon>& schema);

    void UseWeapon(int count);

    Ref<Projectile> projectile;
    int projectileCount = 6;

private:
    void OnOwnerDied() override { UseWeapon(projectileCount); }
};

/// Scatters a handful of lobbed shots when its owner dies, once: each flies
/// a drawn distance in a drawn direction and leaves its ground area there.
class ParaboleBulletAndDamageAreaOnDie final : public OnOwnerDeathWeapon {
public:
    static void Describe(Schema<ParaboleBulletAndDamageAreaOnDie>& schema);

    /// How many shots a death throws: a draw from `projectileCount`,
    /// rounded to the nearest whole number, halves to the even one.
    int DrawShotCount() const;

    Ref<ParableWithTimedArea> projectile;
    Vec2 projectileCount{3, 5};
    Vec2 projectileDistances{2, 4};

private:
    void OnOwnerDied() override;
};

/// Makes its owner alternate between walking on the surface and tunnelling
/// towards the player, unhittable, with only a mound showing that hurts
/// whoever stands on it, once every `damageApplyTime` for all of them.
class UndergroundHide final : public Weapon {
public:
    static void Describe(Schema<UndergroundHide>& schema);

    void ExecuteTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;
    bool Underground() const { return underground; }

    Ref<SceneObject> undergroundTrigger;
    Ref<Gameplay::Animator2D> undergroundRenderer;
    Ref<Gameplay::Animator2D> hideEffect;
    Ref<SceneObject> trail;
    float undergroundSpeed = 3;  ///< World units per second of game time.
    float undergroundDamage = 5;
    float damageApplyTime = 1;  ///< Seconds.
    Vec2 defaultStateTimes{2, 4};
    Vec2 undergroundtStateTimes{2, 3};

private:
    void Start() override;
    void Update() override;
    void Surface();
    void Burrow();
    void ShowHideEffect();
    Routine HideEffectAfter(float seconds);
    SceneObject* Mover() const;

    bool underground = false;
    float nextStateUpdateTime = 0;
    Vec2 move{0, 0};
    float lastDamageTime = 0;
};

}  // namespace Drovenix::Weapons
