#pragma once

#include "game/items/item_progression.h"
#include "game/weapons/item_shots/item_slashes.h"

namespace Drovenix::Items {

/// One level of either sword.
struct SwordRow {
    float Damage = 0;
    float Ratio = 2;
    int Hits = 2;
    float HitInterval = 0.2f;
    static void Describe(Schema<SwordRow>& schema);
};
using SOSwordItemProgression = SOItemProgressionOf<SwordRow>;

/// Every `ratio` seconds, whatever the cooldown factors, swings `hits`
/// slashes `hitsInterval` apart along the owner's last movement, each
/// scattered by up to `angleMax` degrees. The slashes deal their template's
/// damage; the table's stays on the item.
template <class Slash>
class SwordOf : public ItemOf<SOSwordItemProgression> {
public:
    Vec2 Direction() const { return direction; }

    Ref<Slash> slash;
    float ratio = 2;  ///< Seconds between attacks.
    int hits = 2;
    float hitsInterval = 0.2f;  ///< Seconds of game time between the slashes of an attack.
    float angleMax = 15;        ///< Degrees.
    float damage = 0;

protected:
    void Start() override { lastAttackTime = -ratio; }
    void ApplyRow(const Row& row) override;
    void Update() override;
    Routine Attack();
    void CreateProjectile();

    Vec2 direction{1, 0};
    Vec2 attackDirection{1, 0};
    float lastAttackTime = 0;
};

class SwordBroken final : public SwordOf<Weapons::BrokenSwordSlash> {
public:
    static void Describe(Schema<SwordBroken>& schema);
};

class SwordFixed final : public SwordOf<Weapons::FixedSwordSlash> {
public:
    static void Describe(Schema<SwordFixed>& schema);
};

}  // namespace Drovenix::Items
