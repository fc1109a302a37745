#pragma once

#include "game/data/records/gear_types.h"

namespace Brackenspire::Data::User {
class SOUserData;
}
namespace Brackenspire::Data::Gameplay {
class SOPlayerData;
}
namespace Drovenix::Gameplay {
class SOIngameGears;
class SORecipes;
}  // namespace Drovenix::Gameplay
namespace Drovenix::Weapons {
class WeaponInventory;
}

namespace Drovenix::UI {

/// A weapon won in the run, by a card or by the wheel: a held weapon gains a
/// level; a prestige weapon takes the place of its recipe's base weapon, at
/// level 0 and with that weapon's rarity, and both are kept off later offers.
/// Without a recipe or a template for the prestige weapon nothing changes.
void GiveWeaponReward(Brackenspire::WeaponType id, Weapons::WeaponInventory& inventory,
                      Brackenspire::Data::Gameplay::SOPlayerData& playerData, Gameplay::SOIngameGears* library,
                      Gameplay::SORecipes* recipes, Brackenspire::Data::User::SOUserData* userData);

}  // namespace Drovenix::UI
