#include "game/weapons/enemy/collision_weapon.h"

#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_input.h"
#include "game/characters/so_character_data.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/so_player_data.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/enemy/enemy_weapon_tools.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Weapons {

namespace {
const auto registered = RegisterClass<CollisionWeapon>("CollisionWeapon");
const auto registeredSpawner = RegisterClass<CharacterSpawnerOnContact>("CharacterSpawnerOnContact");

// A contact weapon held on the player's side adds the player's damage bonus
// to the damage rather than multiplying it.
float PlayerContactDamage(float damage) {
    Gameplay::GameManager* manager = Gameplay::GameManager::Instance();
    const Gameplay::GameplayStats* stats = manager ? manager->GameStats() : nullptr;
    const float bonus = stats ? stats->PlayerDamageBonus : 0;
    const float factor = stats ? stats->PlayerDamageFactor : 1;
    const float playerBonus = manager && manager->PlayerData() ? manager->PlayerData()->DamageBonus : 1;
    return -(damage + bonus + playerBonus) * factor;
}
}  // namespace

void CollisionWeapon::Describe(Schema<CollisionWeapon>& schema) {
    schema.Base<Weapon>()
        .Field("statName", &CollisionWeapon::statName)
        .Field("applyTime", &CollisionWeapon::applyTime)
        .Field("damage", &CollisionWeapon::damage);
}

CollisionWeapon* CollisionWeapon::Under(const Character& character, const Body2D& body) {
    const WeaponInventory* inventory = character.WeaponsInventory.Get();
    return inventory ? dynamic_cast<CollisionWeapon*>(inventory->WeaponUnder(body)) : nullptr;
}

void CollisionWeapon::ApplyEffect(Character& character) {
    if (!EnemyWeapons::Due(lastApplyTime, applyTime)) return;
    lastApplyTime = Gameplay::GameNow();
    if (statName != Gameplay::Stat::StatType::life) return;
    float change = 0;
    if (character.IsEnemy()) {
        change = PlayerContactDamage(damage);
    } else {
        const Gameplay::CharacterInput* input = owner ? owner->Input() : nullptr;
        if (!input || input->Stopped()) return;
        change = EnemyHitDamage(damage);
    }
    character.ModifyStat(Gameplay::Stat::StatType::life, change, WeaponType::NotNeeded);
}

bool CollisionWeapon::ApplyToStat(Gameplay::Stat& stat) {
    if (!EnemyWeapons::Due(lastApplyTime, applyTime)) return false;
    lastApplyTime = Gameplay::GameNow();
    stat.SetValue(stat.Value() - damage);
    return true;
}

void CharacterSpawnerOnContact::Describe(Schema<CharacterSpawnerOnContact>& schema) {
    schema.Base<CollisionWeapon>()
        .Field("characterData", &CharacterSpawnerOnContact::characterData)
        .Field("controller", &CharacterSpawnerOnContact::controller);
}

void CharacterSpawnerOnContact::Start() { lastApplyTime = Gameplay::GameNow(); }

void CharacterSpawnerOnContact::ApplyEffect(Character& character) {
    if (character.IsEnemy() || !EnemyWeapons::Due(lastApplyTime, applyTime)) return;
    character.ModifyStat(statName, EnemyHitDamage(damage), WeaponType::NotNeeded);
    lastApplyTime = Gameplay::GameNow();
    if (characterData && controller) EnemyWeapons::CallIn(*characterData, *controller, Object().Position());
}

}  // namespace Drovenix::Weapons
