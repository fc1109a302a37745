#include "game/weapons/damage_rules.h"

#include "game/characters/character.h"
#include "game/pasives/gear_pasive_controller.h"
#include "game/power_ups/power_up_factors.h"
#include "game/run/game_manager.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/run.h"
#include "game/run/tables/so_player_data.h"

namespace Drovenix::Weapons {

namespace {
float PlayerDamageBonusOfRun() {
    const auto* data = Gameplay::Run::Data();
    return data ? data->DamageBonus : 1;
}
float RunWeaponDamageBonus() {
    const auto* data = Gameplay::Run::Data();
    return data ? data->WeaponDamageBonus : 0;
}
}  // namespace

float PasiveWeaponBonus() {
    using Brackenspire::Pasives::GearPasiveController;
    return GearPasiveController::WeaponDamageBonus + RunWeaponDamageBonus() * GearPasiveController::WeaponDamageFactor;
}

float WeaponHitDamage(float damage, bool withPasiveBonus) {
    const auto* stats = Gameplay::Run::Sheet();
    const float bonus = stats ? stats->PlayerDamageBonus : 0;
    const float factor = stats ? stats->PlayerDamageFactor : 1;
    const float multiplier = PlayerDamageBonusOfRun() + (withPasiveBonus ? PasiveWeaponBonus() : 0);
    return (-bonus - damage * multiplier) * factor * PowerUps::Punchout::DamageBonusPercent;
}

float MeleeHitDamage(float damage, float pasiveBonus) {
    const auto* stats = Gameplay::Run::Sheet();
    const float bonus = stats ? stats->PlayerDamageBonus : 0;
    const float factor = stats ? stats->PlayerDamageFactor : 1;
    return -((damage * (PlayerDamageBonusOfRun() + pasiveBonus) - bonus) * factor *
             PowerUps::Punchout::DamageBonusPercent);
}

float AreaBulletHitDamage(float damage, bool withWeapon) {
    const auto* stats = Gameplay::Run::Sheet();
    const float bonus = stats ? stats->PlayerDamageBonus : 0;
    const float factor = stats ? stats->PlayerDamageFactor : 1;
    const float change = (-damage - PlayerDamageBonusOfRun() - bonus) * factor;
    return withWeapon ? change + change * PowerUps::Punchout::DamageBonusPercent : change;
}

float EnemyHitDamage(float damage) {
    const auto* stats = Gameplay::Run::Sheet();
    const float bonus = stats ? stats->EnemiesDamageBonus : 0;
    const float factor = stats ? stats->EnemiesDamageFactor : 1;
    return (-damage - bonus) * factor;
}

float ItemHitDamage(float damage, bool fromItem) {
    const auto* stats = Gameplay::Run::Sheet();
    const float factor = fromItem && stats ? stats->ItemsDamageFactor : 1;
    return -(damage * PlayerDamageBonusOfRun() * factor * PowerUps::Punchout::DamageBonusPercent);
}

float ApplyFacingFactor(float value, const Gameplay::Character& hit) {
    const auto* stats = Gameplay::Run::Sheet();
    if (!stats || stats->DamageByDirectionFactor == 1) return value;
    const Gameplay::Player* player = Gameplay::Run::ThePlayer();
    if (!player) return value;
    const float hitX = hit.Object().Position().x;
    const float playerX = player->Object().Position().x;
    const float facing = player->Object().LocalScale().x;
    if ((hitX > playerX && facing < 0) || (hitX < playerX && facing > 0)) return value * stats->DamageByDirectionFactor;
    return value;
}

}  // namespace Drovenix::Weapons
