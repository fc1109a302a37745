#pragma once

#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {
class RunContext;
}

namespace Drovenix::Weapons {

/// The run's terms that every damage formula reads: the stat sheet's bonuses
/// and factors and the player data's damage bonuses, taken at the moment of
/// the blow. Outside a run they are neutral.
struct RunTerms {
    float playerBonus = 0;        ///< The player's side's flat damage bonus.
    float playerFactor = 1;       ///< The player's side's damage factor.
    float enemiesBonus = 0;       ///< The enemies' flat damage bonus.
    float enemiesFactor = 1;      ///< The enemies' damage factor.
    float itemsFactor = 1;        ///< The items' damage factor.
    float damageBonus = 1;        ///< The run's player data's damage multiplier.
    float weaponDamageBonus = 0;  ///< The run's player data's weapon damage bonus.

    static RunTerms Of(const Gameplay::RunContext* run);
    /// The terms of the run that `from` plays in.
    static RunTerms Of(const Component& from);
};

/// The life changes that shots pass to `ModifyStat`; all negative for damage.
/// They read the run's terms, the passive abilities' factors and the damage
/// power-up.

/// A player-side shot on an enemy; the passive weapon bonus adds to the
/// player's damage bonus when asked for.
float WeaponHitDamage(const RunTerms& terms, float damage, bool withPasiveBonus);
/// The passive weapon bonus of the gear and the run's equipment.
float PasiveWeaponBonus(const RunTerms& terms);
/// A strike of the lever or of a region melee weapon on an enemy: the run's
/// flat bonus is taken off the multiplied damage where the shots add it.
/// `pasiveBonus` adds to the player's damage bonus (0 for the region weapons).
float MeleeHitDamage(const RunTerms& terms, float damage, float pasiveBonus);
/// An area bullet on an enemy: the run's damage bonus adds to the damage;
/// fired by a weapon, the damage power-up adds its share on top of it.
float AreaBulletHitDamage(const RunTerms& terms, float damage, bool withWeapon);
/// A shot or attack of an enemy on the player or another non-enemy.
float EnemyHitDamage(const RunTerms& terms, float damage);
/// A blow of an item: the run's damage bonus, the items' damage factor while
/// the item lives (`fromItem`; a shot outliving its item has none), and the
/// damage power-up.
float ItemHitDamage(const RunTerms& terms, float damage, bool fromItem = true);
/// The damage times the run's facing factor when the hit character stands on
/// the side the survivor faces; unchanged otherwise and outside a run.
float ApplyFacingFactor(float value, const Gameplay::Character& hit);

}  // namespace Drovenix::Weapons
