#pragma once

#include "engine/core/enum.h"

namespace Brackenspire {

/// Every in-run item. Run data and resume snapshots hold these numbers, so
/// they never change; 0 stands for no item. Items added after the first
/// twenty-three take the numbers after them.
BRACKEN_ENUM(ItemType, int, HeatShield = 1, MowerBlade = 2, Rubberball = 3, Jalapeno = 4, MrGrumpy = 5, MrBuffon = 6,
             Lightning = 7, Afteroid = 8, Laser = 9, Rocketfor = 10, Karfarang = 11, EnergyPulse = 12, Scrap = 13,
             AirPatrol = 14, Turret = 15, UllArrow = 16, MrsHealing = 17, Seekers = 18, Mine = 19, PortalPistol = 20,
             BrokenSword = 21, FixedSword = 22, CloningDevice = 23, FallingFist = 24, Geiser = 25, Blackway = 26,
             LostInTheWoods = 27, HulaHawk = 1001, Thresher = 1002, Fireball = 1003, Hocktail = 1004,
             BaronBalandron = 1005, ElectricShock = 1006, Poweroid = 1007, WorldDestructor = 1008, RocketForThem = 1009,
             Shearwind = 1010, SystemError = 1011, RemoteControlScrap = 1012, Blitzkrieg = 1013, ArmoredTurret = 1014,
             UllRage = 1015, Tormentors = 1016, PyroExplosion = 1017, FrostExplosion = 1018, ElectroExplosion = 1019,
             ShrapnelExplosion = 1020, GrumbleCouple = 1021, GoofyCouple = 1022, DestructionFamily = 1023,
             DoubleSword = 1024, Replicator = 1025, DimensionalDisruptor = 1026, WheelFood = 2001, WheelGold = 2002)

}  // namespace Brackenspire
