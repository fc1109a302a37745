/*
 * Puts the static factors shared by pickups and power-ups back to neutral, 1 for multipliers and 0
 * for the rest.
 */
#include "game/loot/power_up_factors.h"

namespace Drovenix::Loot {

void ResetClassWideFactors() {
    PowerUps::Neodimio::DistanceFactor = 1;
    LootExperience::Count = 0;
    PowerUps::Punchout::DamageBonusPercent = 1;
    LootExperience::ExperienceFactor = 1;
    LootGold::LootGoldFactor = 1;
    PowerUps::SmokeBomb::SmokeBombDodgeProb = 0;
    LootExperience::DropPendingGrants();
}

}  // namespace Drovenix::Loot
