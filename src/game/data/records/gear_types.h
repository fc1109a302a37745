#pragma once

#include "engine/core/enum.h"

// The identities of gear and survivors. Saved profiles hold them by name,
// so both names and numbers stay as they are.

namespace Brackenspire {

BRACKEN_ENUM(WeaponType, int, EnemyProjectil = -1, NotNeeded = 0, Lever = 1, Sword = 2, NutLauncher = 101,
             LaserPistol = 102, MachineGun = 103, Bazooka = 104, Infectator = 105, HighLever = 1001, Ascalon = 1002,
             Electricnuts = 1101, Outlaw = 1102, Gatlin = 1103, Bazinga = 1104, Germobomb = 1105)

/// One piece per set and body part, numbered set x 5 + part.
BRACKEN_ENUM(EquipmentType, int, StarDust_Necklace, StarDust_Gloves, StarDust_Armor, StarDust_Belt, StarDust_Boots,
             Galactic_Necklace, Galactic_Gloves, Galactic_Armor, Galactic_Belt, Galactic_Boots, Protection_Necklace,
             Protection_Gloves, Protection_Armor, Protection_Belt, Protection_Boots, Sports_Necklace, Sports_Gloves,
             Sports_Armor, Sports_Belt, Sports_Boots, Holiday_Necklace, Holiday_Gloves, Holiday_Armor, Holiday_Belt,
             Holiday_Boots, Alien_Necklace, Alien_Gloves, Alien_Armor, Alien_Belt, Alien_Boots, Warrior_Necklace,
             Warrior_Gloves, Warrior_Armor, Warrior_Belt, Warrior_Boots)

/// The survivors, as flags: gear and passive values name the survivors they suit as a set.
BRACKEN_ENUM(PlayerCharacterId, int, Lenny = 1, Alberr = 2, Bob = 4, Chia = 8, Everly = 16, Harv = 32, Jellon = 64,
             Robin = 128)

constexpr PlayerCharacterId operator|(PlayerCharacterId a, PlayerCharacterId b) {
    return static_cast<PlayerCharacterId>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr PlayerCharacterId operator&(PlayerCharacterId a, PlayerCharacterId b) {
    return static_cast<PlayerCharacterId>(static_cast<int>(a) & static_cast<int>(b));
}

}  // namespace Brackenspire

namespace Brackenspire::Data {

BRACKEN_ENUM(Rarity, int, Common, Uncommon, Rare, Epic, Legendary, Mythic, Unique)

/// Every weapon belongs to `Weapon`, every equipment piece to one of the others.
BRACKEN_ENUM(BodyPart, int, Necklace, Gloves, Armor, Belt, Boots, Weapon)

}  // namespace Brackenspire::Data
