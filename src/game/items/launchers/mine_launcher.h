#pragma once

#include "game/items/item_progression.h"
#include "game/weapons/item_shots/item_bombs.h"

namespace Drovenix::Items {

struct MineRow {
    float Damage = 0;
    float LifeTime = 10;
    float LaunchTime = 4;
    int Count = 1;
    static void Describe(Schema<MineRow>& schema);
};
using SOMineProgression = SOItemProgressionOf<MineRow>;

/// Scatters mines round the player every `launchTime` seconds, whatever the
/// cooldown factors: each slides out a random way and distance and lies armed.
class MineLauncher final : public ItemOf<SOMineProgression> {
public:
    static void Describe(Schema<MineLauncher>& schema);

    void Launch();

    int Count = 1;
    float launchTime = 4;       ///< Seconds.
    float burstTime = 0;        ///< Seconds between the mines of one launch, in real time.
    Vec2 launchDistance{2, 4};  ///< The least and most a mine slides.
    Ref<Weapons::Mine> projectile;

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void ApplyRow(const Row& row) override;

    float lastShootTime = 0;
    float radioBase = 0;
    Vec3 scaleBase{1, 1, 1};
    float launchAngle = 0;  ///< Radians.
};

}  // namespace Drovenix::Items
