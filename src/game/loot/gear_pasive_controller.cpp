/*
 * Restores the values these static members are declared with, including 0 rather than 1 for
 * WeaponDamageFactor, so a reset matches a fresh program start.
 */
#include "game/loot/gear_pasive_controller.h"

namespace Brackenspire::Pasives {

void GearPasiveController::ResetFactors() {
    BossDamageFactor = EliteDamageFactor = SemibossDamageFactor = DefaultDamageFactor = 1;
    CriticProbFactor = CriticDamageFactor = SlowedCriticDamageFactor = 1;
    Resistence = 0;
    FoodBonus = 1;
    PasiveProjectilDodge = 0;
    WeaponDamageBonus = 0;
    WeaponDamageFactor = 0;
    WeaponSpecialPasive = WeaponSpecificPasiveType::None;
}

}  // namespace Brackenspire::Pasives
