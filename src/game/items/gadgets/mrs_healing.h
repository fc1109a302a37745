#pragma once

#include "game/items/gadgets/companions.h"
#include "game/items/item_progression.h"
#include "game/weapons/item_shots/mrs_healing_projectile.h"

namespace Drovenix::Items {

struct MrsHealingRow {
    float ShootTime = 6;
    int ProjectileCount = 1;
    float HealingTotalTime = 3;
    float HealingPower = 1;
    static void Describe(Schema<MrsHealingRow>& schema);
};
using SOMrsHealingProgression = SOItemProgressionOf<MrsHealingRow>;

/// Mrs Healing: a companion that floats by the player like the missile
/// companions and, every `shootTime`, lobs healing flasks to random points
/// round the owner; each leaves a healing area where it lands.
class MrsHealing final : public ItemOf<SOMrsHealingProgression>, public Weapons::IDosesHealing {
public:
    static void Describe(Schema<MrsHealing>& schema);

    /// Throws one set of flasks.
    void Shoot();
    Weapons::HealingDose Dose() const override { return {stats.HealingPower, stats.HealingTotalTime}; }

    float ShootTime() const { return stats.ShootTime; }
    int ProjectileCount() const { return stats.ProjectileCount; }
    float HealingTotalTime() const { return stats.HealingTotalTime; }
    float HealingPower() const { return stats.HealingPower; }
    Vec2 ProjectileDirection() const { return projectileDirection; }

    Ref<Weapons::MrsHealingProjectile> projectile;
    Ref<SpriteRenderer> visuals;
    Vec2 projectileDistance{2, 4};  ///< The least and most throw length.
    CompanionFollow follow;

private:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void ApplyRow(const Row& row) override;

    float lastShootTime = 0;
    Vec2 projectileDirection{1, 0};
    float angle = 0;
    /// The throws and the flasks' healing at the companion's level, written whole by its row.
    Row stats;
};

}  // namespace Drovenix::Items
