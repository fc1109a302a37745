#pragma once

#include "game/items/item_progression.h"
#include "game/weapons/item_shots/seek_missile.h"

namespace Drovenix::Items {

/// How a companion floats by the player: a spot at `positionRadius` round
/// the player, drawn afresh every `updatePositionRatio` seconds of game
/// time and eased towards on real time, so it still settles while the run
/// stands still; it faces the way it drifts.
class CompanionFollow final {
public:
    float smoothTime = 0.3f;  ///< Seconds.
    float positionRadius = 2;
    float updatePositionRatio = 2;  ///< Seconds.
    float playerMirrorXMin = 0.005f;

    void Begin(SceneObject& companion, Vec3 player);
    void Face(SceneObject& companion, SpriteRenderer* visuals);
    void Follow(SceneObject& companion, Vec3 player);
    static void Describe(Schema<CompanionFollow>& schema);

private:
    void NewSpot();

    Vec3 velocity{0, 0, 0};
    Vec3 offset{0, 0, 0};
    float lastUpdatePositionTime = 0;
    float angle = 0;
    float lastPositionX = 0;
};

/// The companions that sweep a ring round the player with seeking missiles:
/// each sweep the aim turns once round, and bursts are fired, `burstTime`
/// apart, at points a random distance out along it.
template <class Base>
class MissileCompanionOf : public Base {
public:
    /// Fires one burst of missiles at `position`, each shifted a little.
    void Shoot(Vec3 position);

    Ref<Weapons::SeekMissile> projectile;
    Ref<Body2D> trigger;
    Ref<SpriteRenderer> visuals;
    int projectileCount = 1;
    float shootTime = 10;     ///< Seconds between sweeps.
    float burstTime = 0.1f;   ///< Seconds between bursts of a sweep.
    Vec2 zoneDistance{2, 5};  ///< The least and most distance of the aimed points.
    float zoneSpeed = 0.1f;   ///< Radians per second of the aim's turn.
    float dispersion = 1;
    /// The interval of an attack of its own in boss fights, which no fight
    /// switches on yet (`bossActive` stays off).
    float seekShootTime = 2;
    CompanionFollow follow;
    /// Where the last missile was sent.
    Vec3 RandomPosition() const { return randomPosition; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    /// Turns the aim by one step of a sweep and fires a burst when due; false once the sweep is over.
    virtual bool Sweep(float step, Vec3 player) = 0;
    virtual void BeginSweep() = 0;
    float Distance() const;
    void BurstWhenDue(Vec3 player, float r, float angle);

    float lastShootTime = 0;
    float lastBurstTime = 0;
    bool shooting = false;
    float scaleFactorBase = 1;
    Vec3 randomPosition{0, 0, 0};
    float lastSeekShootTime = 0;
    bool bossActive = false;
};

struct MrRow {
    float Damage = 0;
    float ShootTime = 10;
    float BurstTime = 0.1f;
    int ShootCount = 1;
    static void Describe(Schema<MrRow>& schema);
};
using SOMrProgression = SOItemProgressionOf<MrRow>;

/// Mr Buffon: its aim starts above the player and turns clockwise.
class MrBuffon final : public MissileCompanionOf<ItemOf<SOMrProgression>> {
public:
    static void Describe(Schema<MrBuffon>& schema);

private:
    void ApplyRow(const Row& row) override;
    void BeginSweep() override;
    bool Sweep(float step, Vec3 player) override;

    float zoneAngle = 0;
};

/// Mr Grumpy: the same, counter-clockwise.
class MrGrumpy final : public MissileCompanionOf<ItemOf<SOMrProgression>> {
public:
    static void Describe(Schema<MrGrumpy>& schema);

private:
    void ApplyRow(const Row& row) override;
    void BeginSweep() override;
    bool Sweep(float step, Vec3 player) override;

    float zoneAngle = 0;
};

/// Their prestige form: two aims from above the player, turning both ways,
/// each burst fired at both at one distance, right first.
class BaronBaladron final : public MissileCompanionOf<Item> {
public:
    static void Describe(Schema<BaronBaladron>& schema);

private:
    void BeginSweep() override;
    bool Sweep(float step, Vec3 player) override;

    float zoneAngleRight = 0;
    float zoneAngleLeft = 0;
};

}  // namespace Drovenix::Items
