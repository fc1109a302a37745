#pragma once

#include "game/loot/power_up_type.h"

namespace Brackenspire::Data::Gameplay {
class SOPlayerData;
}
namespace Drovenix::Gameplay {
class SOIngameGears;
}
namespace Drovenix::PowerUps {
class PowerUp;
class PowerUpInventory;
}  // namespace Drovenix::PowerUps

namespace Drovenix::UI {

/// A power-up won in the run, by a card or by the wheel: a held one gains a
/// level and the run records it; otherwise the catalogue's template is
/// equipped at level 0 and returned. Null when nothing new was equipped.
PowerUps::PowerUp* GivePowerUpReward(Brackenspire::PowerUpType id, PowerUps::PowerUpInventory& inventory,
                                     Brackenspire::Data::Gameplay::SOPlayerData& playerData,
                                     const Gameplay::SOIngameGears* library);

}  // namespace Drovenix::UI
