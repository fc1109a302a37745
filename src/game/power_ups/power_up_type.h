#pragma once

#include "engine/core/enum.h"

namespace Brackenspire {

/// The kinds of power-up; run data and resume snapshots hold these numbers.
BRACKEN_ENUM(PowerUpType, int, BulletAmplifier = 1, PowerPill = 2, EnergyDrink = 3, Neodimio = 4, Manual = 5,
             SonicBoots = 6, SpaceJuice = 7, VuurnarShield = 8, Dinamo = 9, Punchout = 10, CreditCard = 11,
             SmokeBomb = 12, EnergyCell = 13)

}  // namespace Brackenspire
