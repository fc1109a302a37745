#pragma once

#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/characters/animator_2d.h"
#include "game/characters/stat.h"
#include "game/common/ref_set.h"
#include "game/items/item_progression.h"
#include "game/weapons/item_shots/capsule.h"
#include "game/weapons/item_shots/turret_missile.h"

namespace Drovenix::Items {

struct TurretRow {
    float CapsuleFrequency = 8;  ///< Seconds between throws before factors.
    float CapsuleDistance = 3;
    float TurretHealth = 10;  ///< 0 makes the turret indestructible.
    float TurretLiveTime = 8;
    float TurretRadius = 5;
    float MissileFrequency = 1;
    float MissileDamage = 10;
    static void Describe(Schema<TurretRow>& schema);
};
using SOTurretProgression = SOItemProgressionOf<TurretRow>;

class Turret;

/// What both turret launchers share: every `RealCapsuleFrequency` seconds a
/// capsule goes off in a random direction, and where it lands it opens into
/// a turret. The launcher holds its row by value, so a copy that is enabled
/// before its level is set reads a row of its own.
class TurretLauncherBase : public ItemOf<SOTurretProgression> {
public:
    static void Describe(Schema<TurretLauncherBase>& schema);

    void Throw();
    /// The capsule opened at `position`, drawn at `sortingOrder`: a turret
    /// stands there, just behind it.
    void CreateTurret(Vec3 position, int sortingOrder);

    const TurretRow& Stats() const { return stats; }
    float CapsuleFrequency() const { return stats.CapsuleFrequency; }
    float CapsuleDistance() const { return stats.CapsuleDistance; }
    float RealCapsuleFrequency() const;
    bool CanThrow() const;

    Ref<Weapons::Capsule> capsule;
    Ref<Turret> turret;

protected:
    void OnEnable() override;
    void Update() override;
    void ApplyRow(const Row& row) override;
    /// Sets a fresh turret up as this launcher's.
    virtual void Deploy(Turret& deployed, int sortingOrder) = 0;

    TurretRow stats;
    float lastCapsuleTime = 0;
    /// Enabled and nothing thrown since: a level set now moves the first throw.
    bool primed = false;
};

/// The turret item.
class TurretLauncher final : public TurretLauncherBase {
public:
    static void Describe(Schema<TurretLauncher>& schema);

private:
    void Deploy(Turret& deployed, int sortingOrder) override;
};

/// Its prestige form: the same throws, an armoured turret.
class ArmoredTurretLauncher final : public TurretLauncherBase {
public:
    static void Describe(Schema<ArmoredTurretLauncher>& schema);

private:
    void Deploy(Turret& deployed, int sortingOrder) override;
};

/// A turret standing where its capsule opened: every volley it fires one
/// missile from each exit point, each at a different unit in range while
/// there are enough; enemies that touch it wear it down, a point a second
/// each; it ends by time or when worn out.
class Turret final : public Component, public Gameplay::IOnTrigger {
public:
    static void Describe(Schema<Turret>& schema);

    /// The turret enabled last in the run `from` plays in, while it stands.
    static Turret* In(const Component& from);

    void Setup(TurretLauncher& launcher, int sortingOrder);
    void Setup(ArmoredTurretLauncher& launcher, int sortingOrder);
    /// A turret whose launcher was consumed while its capsule flew: the row
    /// and type as they were at the throw, no launcher's factors.
    void Setup(const TurretRow& row, ItemType kind, int sortingOrder);
    /// One volley.
    void Shoot();

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& character) override;

    int SortingOrder() const { return visuals ? visuals->order : 0; }
    float Radius() const { return trigger ? trigger->Radius : 0; }
    float LiveTime() const { return liveTime; }
    float MissileFrequency() const { return missileFrequency; }
    float MissileDamage() const { return missileDamage; }
    bool IsEnemyTarget() const { return isEnemyTarget; }
    const Gameplay::Stat& Life() const { return life; }
    bool CanBeDestroyed() const { return life.MaxValue() > 0; }
    bool IsAlive() const { return !CanBeDestroyed() || life.Value() > 0; }
    bool ShoulBeDestroyed() const;
    float AttackTimeFactor() const;
    float RealMissileFrequency() const;
    bool CanShoot() const;
    bool Destroying() const { return destroying; }
    /// The type its missiles report under; none until set up.
    ItemType Kind() const { return kind; }
    bool Launched() const { return launched; }
    const ItemTargets& Objectives() const { return objectives; }

    Ref<SpriteRenderer> visuals;
    Ref<Gameplay::Animator2D> explosionAnimator;
    float liveTime = 8;
    Ref<Weapons::TurretMissile> missile;
    float missileFrequency = 1;
    float missileDamage = 10;
    float requiredHeight = 2;
    Ref<Body2D> trigger;
    Ref<Body2D> body;
    std::vector<Ref<SceneObject>> exitPoints;
    bool isEnemyTarget = false;
    Ref<TurretLauncher> Launcher;
    Ref<ArmoredTurretLauncher> ArmoredLauncher;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void Apply(const TurretRow& row, int sortingOrder);
    void OnBodyHit(Body2D& other);
    Routine Forgive(Ref<Body2D> other);
    Routine End();

    Gameplay::Stat life{Gameplay::Stat::StatType::life, 0.f, 0.f};
    ItemTargets objectives;
    float startTime = 0;
    float lastShootTime = 0;
    bool destroying = false;
    RefSet<Body2D> attackingEnemies;
    ItemType kind = ItemType::Turret;
    bool launched = false;
    Vec3 bodyPlace{0, 0, 0};
};

}  // namespace Drovenix::Items
