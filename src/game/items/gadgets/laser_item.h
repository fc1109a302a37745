#pragma once

#include <string>

#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "game/items/item_hit.h"
#include "game/items/item_progression.h"

namespace Drovenix::Items {

/// A beam that flies straight from where it was fired for its life and hurts
/// every unit it sweeps through. Its colours run from the first level's
/// palette to the last level's.
class Laser final : public Component, public Gameplay::IOnEnterTrigger {
public:
    struct Colors {
        Color laser = Color::White();
        Color impact = Color::White();
        Color trail = Color::White();
        static void Describe(Schema<Colors>& schema);
    };

    static void Describe(Schema<Laser>& schema);

    void Setup(Item& owner, Vec2 heading);
    /// Colours the beam for a level fraction in [0, 1].
    void SetColors(float t);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    Vec2 Direction() const { return direction; }

    Ref<Body2D> body;
    float speed = 10;  ///< World units per second.
    float damage = 0;
    float duration = 1;  ///< Seconds before the item's life factor.
    Ref<SpriteRenderer> laser;
    Ref<SpriteRenderer> impact;
    Ref<TrailRenderer> trail;
    Colors minLevel;
    Colors maxLevel;

private:
    void Start() override;
    void Update() override;

    Vec2 direction{1, 0};
    ItemSource item;
};

struct LaserRow : SpawnRow {
    LaserRow() : SpawnRow{0, 2, 0.4f} {}
    float Duration = 1;
    static void Describe(Schema<LaserRow>& schema);
};
using SOLaserProgression = SOItemProgressionOf<LaserRow>;

/// Fires four beams from the owner on its cooldown: two up and out, two down
/// and out.
class LaserItem final : public ItemOf<SOLaserProgression> {
public:
    static void Describe(Schema<LaserItem>& schema);

    static inline Event<const std::string&> OnLaserUsed;

    void SpawnCrossLasers();
    void SpawnLaser(Vec2 heading);

    Ref<Laser> laser;
    float spawnRatio = 2;  ///< Seconds between volleys.

private:
    void Update() override;
    void ApplyRow(const Row& row) override;

    float lastSpawnTime = 0;
};

class WorldDestructorItem;

/// The world destructor's beam: a burning circle that steers after a point
/// kept ahead of the player and burns whoever is under it on every tick.
class WorldDestructor final : public Component, public Gameplay::IOnTrigger {
public:
    static void Describe(Schema<WorldDestructor>& schema);

    void Setup(WorldDestructorItem& owner);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& character) override;
    const ItemTargets& Objetives() const { return objetives; }

    Ref<Body2D> body;
    float damage = 0;
    float damageApplyTime = 0.5f;  ///< Seconds.
    float duration = 3;            ///< Seconds before the item's life factor.
    float radius = 2.5f;
    float speed = 4;          ///< World units per second.
    float rotationSpeed = 3;  ///< Radians per second.

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    Routine HideAfter(float seconds);
    void Hit(Character& character);

    Ref<WorldDestructorItem> item;
    ItemSource source;
    ItemTargets objetives;
    Vec2 direction{0, 0};
    float lastDamageTime = 0;
    bool disable = false;
};

/// The laser's prestige form: on its cooldown a mark grows ahead of the
/// player and, once full, the beam comes down on it.
class WorldDestructorItem final : public Item {
public:
    static void Describe(Schema<WorldDestructorItem>& schema);

    static inline Event<const std::string&> OnWorldDestructor;

    Vec3 SignalPosition() const { return signalPosition; }
    WorldDestructor* Beam() const { return worldDestructor.Get(); }
    SceneObject* Signal() const { return signal.Get(); }

    Ref<WorldDestructor> worldDestructor;
    Ref<SceneObject> signal;
    float spawnRatio = 6;                  ///< Seconds between volleys.
    float signalDistance = 4;              ///< World units ahead of the player.
    float signalTime = 1;                  ///< Seconds the mark grows.
    float signalPositionUpdateTime = 0.5;  ///< Seconds between aims while the beam is out.

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    Routine SpawnSignal();
    void SpawnLaser();
    void Aim();

    Vec3 direction{1, 0, 0};
    Vec3 signalPosition{0, 0, 0};
    Vec3 laserPosition{0, 0, 0};
    float signalStartTime = 0;
    float lastSpawnTime = 0;
    float lastSignalPositionUpdateTime = 0;
};

}  // namespace Drovenix::Items
