#pragma once

#include "game/data/records/gear_types.h"
#include "game/items/item_type.h"
#include "game/power_ups/power_up_type.h"

/// The previous generation's names for the gear identifiers. Its documents
/// store the same numbers as today's, so the names stand for today's types.
namespace Drovenix::Data {

using EquipmentEnum = Brackenspire::EquipmentType;
using WeaponEnum = Brackenspire::WeaponType;
using ItemEnum = Brackenspire::ItemType;
using PowerUpEnum = Brackenspire::PowerUpType;

}  // namespace Drovenix::Data
