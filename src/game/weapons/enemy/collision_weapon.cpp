/*
 * Deals damage on contact, limited by one lastApplyTime per weapon rather than per victim.
 * ApplyEffect handles characters and ApplyToStat handles a bare stat; both use the same clock, so
 * a hit through one delays the other. The spawning variant replaces ApplyEffect but inherits
 * ApplyToStat, so only bumps into characters can call in an enemy.
 */
#include "game/weapons/enemy/collision_weapon.h"

#include <glm/geometric.hpp>

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/input/character_input.h"
#include "game/characters/movement/body2d.h"
#include "game/characters/so_character_data.h"
#include "game/common/vectors.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/run.h"
#include "game/run/tables/so_player_data.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/enemy/enemy_weapon_tools.h"
#include "game/weapons/shots/projectile.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<CollisionWeapon, CharacterSpawnerOnContact>();

// A contact weapon held on the player's side adds the player's damage bonus
// to the damage rather than multiplying it.
float PlayerContactDamage(float damage) {
    // Damage 5 with a bonus of 2, a playerBonus of 1 and a factor of 2 gives -16. With neither
    // stats nor data the fallbacks are 0, 1 and 1, giving -6.
    const Gameplay::GameplayStats* stats = Gameplay::Run::Sheet();
    const float bonus = stats ? stats->PlayerDamageBonus : 0;
    const float factor = stats ? stats->PlayerDamageFactor : 1;
    const auto* data = Gameplay::Run::Data();
    const float playerBonus = data ? data->DamageBonus : 1;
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
    // The wait restarts before the checks below, so a bump that ends up harmless, for instance
    // because statName is not life, still uses it up.
    lastApplyTime = Gameplay::GameNow();
    if (statName != Gameplay::Stat::StatType::life) return;
    float change = 0;
    // The formula is chosen by the side of the character hit, not by the weapon's owner, and the
    // check on the owner's input guards only the non-enemy case.
    if (character.IsEnemy()) {
        change = PlayerContactDamage(damage);
    } else {
        const Gameplay::CharacterInput* input = owner ? owner->Input() : nullptr;
        if (!input || input->Stopped()) return;
        change = EnemyHitDamage(damage);
    }
    Gameplay::ApplyHit(character, Gameplay::Hit::Of(change));
}

bool CollisionWeapon::ApplyToStat(Gameplay::Stat& stat) {
    // A bump that comes too early leaves both the clock and the stat as they were.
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

// The base class leaves the clock at 0; stamping it here is what delays the first bump.
void CharacterSpawnerOnContact::Start() { lastApplyTime = Gameplay::GameNow(); }

void CharacterSpawnerOnContact::ApplyEffect(Character& character) {
    // Enemies are turned away before the clock is touched, so brushing against one does not use up
    // the wait.
    if (character.IsEnemy() || !EnemyWeapons::Due(lastApplyTime, applyTime)) return;
    // The hit is directed at statName, so this variant is not limited to life as the base class
    // is.
    Gameplay::ApplyHit(character, Gameplay::Hit::Of(EnemyHitDamage(damage)).On(statName));
    lastApplyTime = Gameplay::GameNow();
    // The hit has already landed by now, so a missing characterData or controller only means that
    // no enemy appears.
    if (characterData && controller) EnemyWeapons::CallIn(*characterData, *controller, Object().Position());
}

}  // namespace Drovenix::Weapons
