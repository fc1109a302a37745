#pragma once

#include "game/weapons/weapon.h"

namespace Drovenix::Gameplay {
class Animator2D;
class DamageArea;
}  // namespace Drovenix::Gameplay

namespace Drovenix::Weapons {

class Projectile;
class ParableWithTimedArea;

/// Leaves a ground area where its owner dies, once.
class OnDieAreaWeapon final : public Weapon {
public:
    static void Describe(Schema<OnDieAreaWeapon>& schema);

    Ref<Gameplay::DamageArea> damageArea;

private:
    void Start() override;
    void OnDisable() override;
    void HandleOwnerDamaged(float life, float lifeDelta);

    bool ownerDied = false;
    bool listening = false;
};

/// Throws a ring of shots when its owner dies, once: the first straight up,
/// the others turning clockwise by equal steps.
class OnDieCircularProjectilesWeapon final : public Weapon {
public:
    static void Describe(Schema<OnDieCircularProjectilesWeapon>& schema);

    void UseWeapon(int count);

    Ref<Projectile> projectile;
    int projectileCount = 6;

private:
    void Start() override;
    // A pooled owner outlives its weapons, so the weapon lets go of it
    // as soon as it is switched off.
    void OnDisable() override;
    void HandleOwnerDamaged(float life, float lifeDelta);

    bool used = false;
    bool listening = false;
};

/// Scatters a handful of lobbed shots when its owner dies, once: each flies
/// a drawn distance in a drawn direction and leaves its ground area there.
class ParaboleBulletAndDamageAreaOnDie final : public Weapon {
public:
    static void Describe(Schema<ParaboleBulletAndDamageAreaOnDie>& schema);

    /// How many shots a death throws: a draw from `projectileCount`,
    /// rounded to the nearest whole number, halves to the even one.
    int DrawShotCount() const;

    Ref<ParableWithTimedArea> projectile;
    Vec2 projectileCount{3, 5};
    Vec2 projectileDistances{2, 4};

private:
    void Start() override;
    // Pooled owners outlive their weapons: let go as soon as switched off.
    void OnDisable() override;
    void HandleOwnerDamaged(float life, float lifeDelta);
    void Scatter();

    bool used = false;
    bool listening = false;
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
