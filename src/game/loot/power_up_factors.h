#pragma once

#include "game/common/engine.h"

// Process-wide values that link pickups, power-ups and the damage code. A
// power-up writes its value while it is held; readers take it when they act.
// They outlive the power-up: a new run puts them back to their defaults and
// a resumed run restores them from its snapshot.

namespace Drovenix::PowerUps {

/// The damage power-up's factor on every player-side hit.
struct Punchout {
    static inline float DamageBonusPercent = 1;
};

/// The player's dodge chance from the smoke-bomb power-up.
struct SmokeBomb {
    static inline float SmokeBombDodgeProb = 0;
};

/// The pickups' attraction distance factor, with the event that resizes
/// pickups already lying on the map.
struct Neodimio {
    static inline float DistanceFactor = 1;
    static inline Event<float> OnNeodimioUpdate;
};

}  // namespace Drovenix::PowerUps

namespace Drovenix::Loot {

struct LootExperience {
    /// Experience pickups now enabled.
    static inline int Count = 0;
    static inline float ExperienceFactor = 1;
};

struct LootGold {
    static inline float LootGoldFactor = 1;
};

/// A new run's values: magnet, pickup count, damage, experience, gold, dodge.
void ResetClassWideFactors();

}  // namespace Drovenix::Loot
