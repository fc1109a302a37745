/*
 * Turns raw damage into signed life changes. RunTerms::Of takes a snapshot of the run's values,
 * and the formulas combine it with the shared passive and Punchout factors. They differ in where
 * the flat bonus enters and whether damageBonus multiplies or adds, so one cannot stand in for
 * another. ApplyFacingFactor is a separate step that looks up the run from the character hit.
 */
#include "game/weapons/damage_rules.h"

#include "game/characters/character.h"
#include "game/pasives/gear_pasive_controller.h"
#include "game/power_ups/power_up_factors.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_player_data.h"

namespace Drovenix::Weapons {

RunTerms RunTerms::Of(const Gameplay::RunContext* run) {
    RunTerms terms;
    if (!run) return terms;
    const Gameplay::GameplayStats& sheet = run->Sheet();
    terms.playerBonus = sheet.PlayerDamage.bonus;
    terms.playerFactor = sheet.PlayerDamage.factor;
    terms.enemiesBonus = sheet.EnemiesDamage.bonus;
    terms.enemiesFactor = sheet.EnemiesDamage.factor;
    terms.itemsFactor = sheet.ItemsDamageFactor;
    terms.damageBonus = run->Data().DamageBonus;
    terms.weaponDamageBonus = run->Data().WeaponDamageBonus;
    return terms;
}

RunTerms RunTerms::Of(const Component& from) { return Of(Gameplay::RunContext::Of(from)); }

float PasiveWeaponBonus(const RunTerms& terms) {
    using Brackenspire::Pasives::GearPasiveController;
    // The gear's factor scales only the run's part: 0.1 + 0.2 * 1.5 gives 0.4.
    return GearPasiveController::WeaponDamageBonus + terms.weaponDamageBonus * GearPasiveController::WeaponDamageFactor;
}

float WeaponHitDamage(const RunTerms& terms, float damage, bool withPasiveBonus) {
    // With damage 10, damageBonus 1 and a passive bonus of 0.4 the multiplier is 1.4; a
    // playerBonus of 2 then makes -16 while both factors are 1.
    const float multiplier = terms.damageBonus + (withPasiveBonus ? PasiveWeaponBonus(terms) : 0);
    return (-terms.playerBonus - damage * multiplier) * terms.playerFactor * PowerUps::Punchout::DamageBonusPercent;
}

float MeleeHitDamage(const RunTerms& terms, float damage, float pasiveBonus) {
    // The same numbers as for a shot give -(14 - 2), that is -12.
    return -((damage * (terms.damageBonus + pasiveBonus) - terms.playerBonus) * terms.playerFactor *
             PowerUps::Punchout::DamageBonusPercent);
}

float AreaBulletHitDamage(const RunTerms& terms, float damage, bool withWeapon) {
    // Here damageBonus is a flat addition: damage 10 with bonuses 1 and 2 gives -13, and a weapon
    // with a Punchout value of 0.5 makes it -19.5.
    const float change = (-damage - terms.damageBonus - terms.playerBonus) * terms.playerFactor;
    return withWeapon ? change + change * PowerUps::Punchout::DamageBonusPercent : change;
}

float EnemyHitDamage(const RunTerms& terms, float damage) {
    return (-damage - terms.enemiesBonus) * terms.enemiesFactor;
}

float ItemHitDamage(const RunTerms& terms, float damage, bool fromItem) {
    const float factor = fromItem ? terms.itemsFactor : 1;
    // The player's flat bonus and factor play no part. Damage 10, damageBonus 1.5 and itemsFactor
    // 2 give -30, or -15 without the item, while the Punchout value is 1.
    return -(damage * terms.damageBonus * factor * PowerUps::Punchout::DamageBonusPercent);
}

float ApplyFacingFactor(float value, const Gameplay::Character& hit) {
    const Gameplay::RunContext* run = Gameplay::RunContext::Of(hit);
    if (!run || run->Sheet().DamageByDirectionFactor == 1) return value;
    const Gameplay::Player* player = run->ThePlayer();
    if (!player) return value;
    const float hitX = hit.Object().Position().x;
    const float playerX = player->Object().Position().x;
    const float facing = player->Object().LocalScale().x;
    // The factor applies when the offset and the player's x scale have opposite signs, such as a
    // target to the right and a negative scale. Equal x positions or a zero scale leave the value
    // unchanged.
    if ((hitX > playerX && facing < 0) || (hitX < playerX && facing > 0))
        return value * run->Sheet().DamageByDirectionFactor;
    return value;
}

}  // namespace Drovenix::Weapons
