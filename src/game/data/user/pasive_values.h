#pragma once

namespace Brackenspire::Data::Evolution {

/// What the passive abilities lay on a run, one value each. A new set is
/// the neutral one of nothing bought.
struct PasiveValues {
    int UpgradesBeforeGameStart = 0;    ///< Card picks dealt before the first wave.
    int UpgradesAfterResurrection = 0;  ///< Card picks dealt after each revival.
    float SpeedBonus = 0;               ///< Added to the survivor's speed.
    float BurguerFactor = 1;            ///< Scales what food heals.
    int EndLevelEquipment = 0;          ///< Pieces of gear the results of a run hand out.
    float DarkVisionFactor = 1;         ///< Widens the light around the survivor.
    float AliensGiveFoodChance = 0;     ///< Chance that a kill drops food.
    float GodTimeBeforeDeath = 0;       ///< Seconds untouchable when a blow would kill.
    float AliensGiveGoldChance = 0;     ///< Chance that a kill drops gold.
    float HealOnLevelUp = 0;            ///< Share of the maximum life healed at each level.
    float WeaponsRatioFactor = 1;       ///< Bought and stored; no rule of the run reads it.
    float CriticChanceFactor = 1;       ///< Scales the chance of a critical hit.
    float x10DamageChance = 0;          ///< Chance that a hit does ten times the damage.
    float EquipmentFactor = 1;          ///< Scales the life the equipment adds.
    float ProjectilSizeFactor = 1;      ///< Bought and stored; no rule of the run reads it.
    float ProjectilSpeedFactor = 1;     ///< Scales the speed and reach of shots.
    float ItemsDamageFactor = 1;        ///< Scales the damage of items.
    float ItemsCooldownFactor = 1;      ///< Scales the time between shots.
    float SpeedFactor = 1;              ///< Scales the survivor's speed.
    float ExpFactor = 1;                ///< Scales the experience of crystals.
    bool PrestigeWeaponPasive = false;  ///< The run starts with the main weapon's prestige form.
    int FreeResurrections = 0;          ///< Revivals that cost nothing.
};

}  // namespace Brackenspire::Data::Evolution
