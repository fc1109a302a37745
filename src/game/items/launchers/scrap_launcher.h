#pragma once

#include "game/items/item_progression.h"
#include "game/weapons/item_shots/scrap_bullet.h"
#include "game/weapons/shots/straight_bullet.h"

namespace Drovenix::Items {

struct ScrapRow {
    float Damage = 0;
    float ShootRatio = 2;
    int ProjectileCount = 3;
    float Speed = 8;
    float LifeTime = 2;
    float Gravity = -12;
    int MaxImpacts = 2;
    static void Describe(Schema<ScrapRow>& schema);
};
using SOScrapProgression = SOItemProgressionOf<ScrapRow>;

/// Flings a quick burst of scrap up round the player each attack, one piece
/// after another in real time, each from where the player is then.
class ScrapLauncher final : public ItemOf<SOScrapProgression> {
public:
    static void Describe(Schema<ScrapLauncher>& schema);

    void Shoot(int count);

    int projectileCount = 3;
    float burstTime = 0.05f;  ///< Seconds between the pieces of one burst.
    Ref<Weapons::ScrapBullet> projectile;
    float ratio = 2;  ///< Seconds between bursts.

private:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void ApplyRow(const Row& row) override;

    float lastShootTime = 0;
    Vec3 scaleBase{1, 1, 1};
    float radioBase = 0;
};

/// The scrap's prestige form: a spiral of straight shots over the full
/// circle, one after another on the game clock, from +x turning
/// counter-clockwise. Its shots carry no item: they hit as plain shots.
class RemoteControlScrapLauncher final : public Item {
public:
    static void Describe(Schema<RemoteControlScrapLauncher>& schema);

    /// Starts a spiral at once and restarts the cooldown.
    void Shoot(int count);

    int projectileCount = 8;
    float burstTime = 0.05f;  ///< Seconds of game time between the shots of a spiral.
    Ref<Weapons::StraightBullet> projectile;
    float ratio = 2;  ///< Seconds between spirals.

private:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    Routine SpiralShoot(int count);

    float lastShootTime = 0;
    Vec3 scaleBase{1, 1, 1};
    float radioBase = 0;
    float angleStep = 0;  ///< Radians.
    Vec3 direction{1, 0, 0};
};

}  // namespace Drovenix::Items
