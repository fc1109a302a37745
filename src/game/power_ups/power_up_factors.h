#pragma once

#include "game/loot/loot_object.h"
#include "game/power_ups/factor_power_ups.h"

// Process-wide values that link pickups, power-ups and the damage code. A
// power-up writes its value while it is held; readers take it when they act.
// They outlive the power-up: a new run puts them back to their defaults and
// a resumed run restores them from its snapshot.

namespace Drovenix::Loot {

/// A new run's values: magnet, pickup count, damage, experience, gold, dodge;
/// experience still waiting for a pause to end is dropped with the old run.
void ResetClassWideFactors();

}  // namespace Drovenix::Loot
