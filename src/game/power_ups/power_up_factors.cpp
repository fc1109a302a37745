/*
 * Resets the pickup run values and drops experience grants still pending.
 */
#include "game/power_ups/power_up_factors.h"

namespace Drovenix::Loot {

void ResetClassWideFactors() {
    Gameplay::RunValueBase::ResetAll(Gameplay::RunValueGroup::Pickups);
    LootExperience::DropPendingGrants();
}

}  // namespace Drovenix::Loot
