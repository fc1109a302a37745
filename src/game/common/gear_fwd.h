#pragma once

// The run's gear by name only: the weapons, items and power-ups a survivor
// holds, the inventories that hold them and the enumerations that tell them
// apart, which the run's namespace speaks without qualification. A header
// that only points at them includes this in place of declaring them again.

namespace Brackenspire {
enum class ItemType : int;
enum class PowerUpType : int;
enum class WeaponType : int;
}  // namespace Brackenspire

namespace Drovenix::Items {
class Item;
class ItemInventory;
}  // namespace Drovenix::Items

namespace Drovenix::PowerUps {
class PowerUp;
class PowerUpInventory;
}  // namespace Drovenix::PowerUps

namespace Drovenix::Weapons {
class Weapon;
class WeaponInventory;
}  // namespace Drovenix::Weapons

namespace Drovenix::Gameplay {
using Brackenspire::ItemType;
using Brackenspire::PowerUpType;
using Brackenspire::WeaponType;
}  // namespace Drovenix::Gameplay
