#pragma once

#include "engine/core/enum.h"

namespace Brackenspire::Pasives {

/// Runs the gear passive abilities of a run. Its class-wide factors are read
/// by the damage rule and the shots; they go back to neutral when a run starts.
class GearPasiveController {
public:
    BRACKEN_NESTED_ENUM(WeaponSpecificPasiveType, int, None, DivideNuts)

    static inline float BossDamageFactor = 1;
    static inline float EliteDamageFactor = 1;
    static inline float SemibossDamageFactor = 1;
    static inline float DefaultDamageFactor = 1;
    static inline float CriticProbFactor = 1;
    static inline float CriticDamageFactor = 1;
    static inline float SlowedCriticDamageFactor = 1;
    /// Share of damage the player does not take.
    static inline float Resistence = 0;
    static inline float PasiveProjectilDodge = 0;
    /// Multiplies the healing of food pickups.
    static inline float FoodBonus = 1;
    static inline float WeaponDamageBonus = 0;
    static inline float WeaponDamageFactor = 0;
    static inline WeaponSpecificPasiveType WeaponSpecialPasive = WeaponSpecificPasiveType::None;

    static void ResetFactors();
};

}  // namespace Brackenspire::Pasives
