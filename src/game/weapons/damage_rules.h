#pragma once

#include "game/common/character_fwd.h"

namespace Drovenix::Weapons {

/// The life changes that shots pass to `ModifyStat`; all negative for damage.
/// They read the run's stat sheet and player data, the passive abilities'
/// factors and the damage power-up; outside a run they use neutral values.

/// A player-side shot on an enemy; the passive weapon bonus adds to the
/// player's damage bonus when asked for.
float WeaponHitDamage(float damage, bool withPasiveBonus);
/// The passive weapon bonus of the gear and the run's equipment.
float PasiveWeaponBonus();
/// A strike of the lever or of a region melee weapon on an enemy: the run's
/// flat bonus is taken off the multiplied damage where the shots add it.
/// `pasiveBonus` adds to the player's damage bonus (0 for the region weapons).
float MeleeHitDamage(float damage, float pasiveBonus);
/// An area bullet on an enemy: the run's damage bonus adds to the damage;
/// fired by a weapon, the damage power-up adds its share on top of it.
float AreaBulletHitDamage(float damage, bool withWeapon);
/// A shot or attack of an enemy on the player or another non-enemy.
float EnemyHitDamage(float damage);
/// A blow of an item: the run's damage bonus, the items' damage factor while
/// the item lives (`fromItem`; a shot outliving its item has none), and the
/// damage power-up.
float ItemHitDamage(float damage, bool fromItem = true);
/// The damage times the facing factor when the hit character stands on the
/// side the player faces; unchanged otherwise.
float ApplyFacingFactor(float value, const Gameplay::Character& hit);

}  // namespace Drovenix::Weapons
