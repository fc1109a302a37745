/*
 * Answers whether missions are unlocked, treating an absent progress asset as still locked.
 */
#include "game/data/user/missions/missions_wiring.h"

#include "game/data/user/so_progress.h"

namespace Brackenspire::Data::User {

bool MissionsWiring::MissionsUnlocked() const { return progress && progress->IsUnlocked(Feature::Missions); }

}  // namespace Brackenspire::Data::User
