/*
 * Listens to the static events of the run and forwards each one to the parts of the profile that
 * count it. Subscriptions live from OnEnable to OnDisable, and no handler keeps a tally of its
 * own. Without a profile every handler does nothing, so the scene also runs with the field left
 * empty. Game start, game end, deaths and gold go to several parts; the other pickups go to the
 * statistics alone.
 */
#include "game/run/profile_counters.h"

#include "game/characters/character.h"
#include "game/data/records/character_death.h"
#include "game/data/user/missions/so_missions.h"
#include "game/data/user/rewards/so_patrols.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/stats/so_gameplay_stats.h"
#include "game/loot/chest.h"
#include "game/loot/loot_bomb.h"
#include "game/loot/loot_object.h"
#include "game/run/game_manager.h"

namespace Drovenix::Gameplay {

namespace {
// Initialising this constant registers the class as the program loads; nothing needs to read its
// value.
const bool registered = RegisterClasses<ProfileCounters>();
}

void ProfileCounters::Describe(Schema<ProfileCounters>& schema) { schema.Field("profile", &ProfileCounters::profile); }

void ProfileCounters::OnEnable() {
    // The events are static and do not belong to this component, so the handles are collected here
    // to be released together.
    subscriptions += GameManager::OnGameStarted.Subscribe(this, &ProfileCounters::HandleGameStarted);
    subscriptions += GameManager::OnGameEnded.Subscribe(this, &ProfileCounters::HandleGameEnded);
    subscriptions += Character::OnCharacterDied.Subscribe(this, &ProfileCounters::HandleCharacterDied);
    subscriptions += Loot::LootGold::OnLootGold.Subscribe(this, &ProfileCounters::HandleLootGold);
    subscriptions += Loot::LootExperience::OnLootExperience.Subscribe(this, &ProfileCounters::HandleLootExperience);
    subscriptions += Loot::LootMagnet::OnLootMagnet.Subscribe(this, &ProfileCounters::HandleLootMagnet);
    subscriptions += Loot::ChestWheel::OnLootSpecialBox.Subscribe(this, &ProfileCounters::HandleLootSpecialBox);
    subscriptions += Loot::LootItemStat::OnStatApplied.Subscribe(this, &ProfileCounters::HandleStatApplied);
    subscriptions += Loot::LootBomb::OnBombExplode.Subscribe(this, &ProfileCounters::HandleBombExplode);
}

// Dropping the handles keeps a disabled component from counting, and keeps one that is enabled
// again from counting each event twice.
void ProfileCounters::OnDisable() { subscriptions.Clear(); }

void ProfileCounters::HandleGameStarted(const Brackenspire::Data::Map& map) {
    if (!profile) return;
    // The statistics learn the map before the missions hear of the start.
    profile->Stats().SetCurrentMap(map);
    profile->Missions().OnGameStarted(map);
}

void ProfileCounters::HandleGameEnded(const Brackenspire::Data::EndGameData& end) {
    if (!profile) return;
    // All four receive the same end record, one after the other, with progress first.
    profile->Progress().OnMapEnded(end);
    profile->Missions().OnGameEnded(end);
    profile->Stats().OnGameEnded(end);
    // Time in a run is not patrol time.
    profile->Patrols().OnLevelEnd(end);
}

void ProfileCounters::HandleCharacterDied(Character& character) {
    if (!profile) return;
    // The profile gets three plain flags instead of the character. There is no filter here: a
    // death that is not an enemy's is forwarded too, with the first flag false. An elite enemy
    // that is no boss gives true, false, true.
    const Brackenspire::Data::CharacterDeath death{character.IsEnemy(), character.IsBoss(), character.IsElite()};
    profile->Missions().OnCharacterDied(death);
    profile->Stats().OnCharacterDied(death);
}

void ProfileCounters::HandleLootGold(int gold) {
    if (!profile) return;
    // The same amount goes to both: a pickup of 25 adds to the missions and to the statistics
    // independently.
    profile->Missions().OnLootGold(gold);
    profile->Stats().OnLootGold(gold);
}

void ProfileCounters::HandleLootExperience(int experience) {
    if (profile) profile->Stats().OnLootExperience(experience);
}

void ProfileCounters::HandleLootMagnet() {
    if (profile) profile->Stats().OnLootMagnet();
}

void ProfileCounters::HandleBombExplode() {
    if (profile) profile->Stats().OnBombExplode();
}

void ProfileCounters::HandleLootSpecialBox() {
    if (profile) profile->Stats().OnLootSpecialBox();
}

// A burger: the only stat pickup the statistics count.
void ProfileCounters::HandleStatApplied(Stat::StatType stat, float) {
    // The applied amount is ignored; one life pickup is one call, however much it heals.
    if (profile && stat == Stat::StatType::life) profile->Stats().OnLootLife();
}

}  // namespace Drovenix::Gameplay
