#pragma once

#include <limits>
#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"

namespace Brackenspire::Pasives {

/// The run events that switch a passive ability on or off. Value assets
/// store these numbers.
BRACKEN_ENUM(GearPasiveEventType, int, None, Periodic, PeriodicWhileMoving, OnLevelUp, EnemyDies, OnCriticOnEnemy,
             OnResurrection, OnDamageReceived, OnHeal, OnBurguerTake, OnHealAreaEnter, OnEnemyDamaged)

}  // namespace Brackenspire::Pasives

namespace Brackenspire {

/// Base of the value tables of the passive abilities: one asset per use of
/// an ability, referenced from the gear and survivor catalogues. Each
/// ability's own table derives from it; this part says when it acts.
class SOPasiveValues : public DataAsset {
public:
    static void Describe(Schema<SOPasiveValues>& schema);

    Pasives::GearPasiveEventType ActivationEvent = Pasives::GearPasiveEventType::None;
    Pasives::GearPasiveEventType CancelationEvent = Pasives::GearPasiveEventType::None;
    /// The survivors the asset is written for.
    PlayerCharacterId SurvivorsMask{};
    /// Bounds, both exclusive, of the player's life over its maximum.
    float MinPlayerLife = -std::numeric_limits<float>::infinity();
    float MaxPlayerLife = std::numeric_limits<float>::infinity();
    float ActiveTime = std::numeric_limits<float>::infinity();  ///< Game seconds.

    /// Whether the ability cares about the player's life at all.
    bool DependsOnLife() const;
};

/// The damage an ability gains: a factor and a flat bonus, each up to its
/// bound. Value tables that carry it describe its fields where they list them.
struct DamageGain {
    float DamageFactor() const { return damageFactor; }
    float MaxDamageFactor() const { return maxDamageFactor; }
    float DamageBonus() const { return damageBonus; }
    float MaxDamageBonus() const { return maxDamageBonus; }

    template <class S>
    static void DescribeIn(Schema<S>& schema) {
        schema.Field("damageFactor", &DamageGain::damageFactor)
            .Field("maxDamageFactor", &DamageGain::maxDamageFactor)
            .Field("damageBonus", &DamageGain::damageBonus)
            .Field("maxDamageBonus", &DamageGain::maxDamageBonus);
    }

    float damageFactor = 1;
    float maxDamageFactor = std::numeric_limits<float>::infinity();
    float damageBonus = 0;
    float maxDamageBonus = std::numeric_limits<float>::infinity();
};

/// What a resumed run needs back of one passive ability, beside the values
/// the snapshot keeps anyway: its counters, flags and time left, by the path
/// of the values asset it was built from.
struct SavedPasive {
    std::string Values;
    std::vector<float> State;

    static void Describe(Schema<SavedPasive>& schema);
};

}  // namespace Brackenspire
