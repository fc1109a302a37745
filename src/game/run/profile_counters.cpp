#include "game/run/profile_counters.h"

#include "game/characters/character.h"
#include "game/data/records/character_death.h"
#include "game/data/user/missions/so_missions.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/stats/so_gameplay_stats.h"
#include "game/loot/chest.h"
#include "game/loot/loot_bomb.h"
#include "game/loot/loot_object.h"
#include "game/run/game_manager.h"

namespace Drovenix::Gameplay {

namespace {
const auto registered = RegisterClass<ProfileCounters>("ProfileCounters");
}

void ProfileCounters::Describe(Schema<ProfileCounters>& schema) { schema.Field("profile", &ProfileCounters::profile); }

void ProfileCounters::OnEnable() {
    GameManager::OnGameStarted.Add(this, &ProfileCounters::HandleGameStarted);
    GameManager::OnGameEnded.Add(this, &ProfileCounters::HandleGameEnded);
    Character::OnCharacterDied.Add(this, &ProfileCounters::HandleCharacterDied);
    Loot::LootGold::OnLootGold.Add(this, &ProfileCounters::HandleLootGold);
    Loot::LootExperience::OnLootExperience.Add(this, &ProfileCounters::HandleLootExperience);
    Loot::LootMagnet::OnLootMagnet.Add(this, &ProfileCounters::HandleLootMagnet);
    Loot::ChestWheel::OnLootSpecialBox.Add(this, &ProfileCounters::HandleLootSpecialBox);
    Loot::ChestTreasure::OnLootSpecialBox.Add(this, &ProfileCounters::HandleLootSpecialBox);
    Loot::LootItemStat::OnStatApplied.Add(this, &ProfileCounters::HandleStatApplied);
    Loot::LootBomb::OnBombExplode.Add(this, &ProfileCounters::HandleBombExplode);
}

void ProfileCounters::OnDisable() {
    GameManager::OnGameStarted.RemoveAll(this);
    GameManager::OnGameEnded.RemoveAll(this);
    Character::OnCharacterDied.RemoveAll(this);
    Loot::LootGold::OnLootGold.RemoveAll(this);
    Loot::LootExperience::OnLootExperience.RemoveAll(this);
    Loot::LootMagnet::OnLootMagnet.RemoveAll(this);
    Loot::ChestWheel::OnLootSpecialBox.RemoveAll(this);
    Loot::ChestTreasure::OnLootSpecialBox.RemoveAll(this);
    Loot::LootItemStat::OnStatApplied.RemoveAll(this);
    Loot::LootBomb::OnBombExplode.RemoveAll(this);
}

void ProfileCounters::HandleGameStarted(const Brackenspire::Data::Map& map) {
    if (!profile) return;
    profile->Stats().SetCurrentMap(map);
    profile->Missions().OnGameStarted(map);
}

void ProfileCounters::HandleGameEnded(const Brackenspire::Data::EndGameData& end) {
    if (!profile) return;
    profile->Progress().OnMapEnded(end);
    profile->Missions().OnGameEnded(end);
    profile->Stats().OnGameEnded(end);
}

void ProfileCounters::HandleCharacterDied(Character& character) {
    if (!profile) return;
    const Brackenspire::Data::CharacterDeath death{character.IsEnemy(), character.IsBoss(), character.IsElite()};
    profile->Missions().OnCharacterDied(death);
    profile->Stats().OnCharacterDied(death);
}

void ProfileCounters::HandleLootGold(int gold) {
    if (!profile) return;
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
    if (profile && stat == Stat::StatType::life) profile->Stats().OnLootLife();
}

}  // namespace Drovenix::Gameplay
