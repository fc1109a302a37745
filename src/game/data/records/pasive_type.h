#pragma once

#include "engine/core/enum.h"

namespace Brackenspire {

/// The passive abilities that gear and survivors grant; each names the behaviour class of the same name.
BRACKEN_ENUM(PasiveType, int, WeaponDamageModification, PlayerDamageModification, StartWeaponLevel,
             WeaponSpecificPasive, Bleeding, AttackDistanceModification, DamageVsEnemyType,
             ChangeBulletDestroyOnCollision, AttackRatioModification, ChangeAreaSizeAndDamage, CriticModification,
             LifeRegeneration, StatModification, FreeResurrections, GodShield, DisablePasive, GenerateArea,
             ResistenceModification, FoodHealModification, OneShotKill, ProjectileDodge)

}  // namespace Brackenspire
