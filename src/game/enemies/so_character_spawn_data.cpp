/*
 * Registers the wave and boss schedules and names their fields for the schema. The nested entry
 * types describe themselves, and the two assets expose just their lists; no spawning happens here.
 */
#include "game/enemies/so_character_spawn_data.h"

#include "game/characters/character_controller.h"
#include "game/characters/so_character_data.h"
#include "game/enemies/so_spawn_config.h"

namespace Drovenix::Gameplay {

namespace {
const auto registered = RegisterClass<SOCharacterSpawnData>("SOCharacterSpawnData");
const bool registeredBoss = RegisterClasses<SOBossSpawnData>();
}  // namespace

// `Probability` is the weight of a pattern among the entry's `Spawners`, and `Config` is the
// pattern it stands for.
void SOCharacterSpawnData::Spawner::Describe(Schema<Spawner>& schema) {
    schema.Field("Probability", &Spawner::Probability).Field("Config", &Spawner::Config);
}

// `LastSpawnTime` is listed beside the tuning values although it changes during play, so an
// entry's description covers its progress too.
void SOCharacterSpawnData::SpawnEntry::Describe(Schema<SpawnEntry>& schema) {
    schema.Field("Time", &SpawnEntry::Time)
        .Field("Duration", &SpawnEntry::Duration)
        .Field("Ratio", &SpawnEntry::Ratio)
        .Field("LimitCurve", &SpawnEntry::LimitCurve)
        .Field("Spawners", &SpawnEntry::Spawners)
        .Field("LastSpawnTime", &SpawnEntry::LastSpawnTime);
}

void SOCharacterSpawnData::Describe(Schema<SOCharacterSpawnData>& schema) {
    schema.Field("Data", &SOCharacterSpawnData::Data);
}

void SOBossSpawnData::BossSpawnEntry::Describe(Schema<BossSpawnEntry>& schema) {
    schema.Field("Time", &BossSpawnEntry::Time)
        .Field("Position", &BossSpawnEntry::Position)
        .Field("BossData", &BossSpawnEntry::BossData)
        .Field("BossPrefab", &BossSpawnEntry::BossPrefab);
}

// A partner has no time or position of its own, since it belongs to a fight in `SpawnData`. The
// order of both lists therefore matters when entries are added or removed.
void SOBossSpawnData::ChallengeBossSpawnEntry::Describe(Schema<ChallengeBossSpawnEntry>& schema) {
    schema.Field("BossData", &ChallengeBossSpawnEntry::BossData)
        .Field("BossPrefab", &ChallengeBossSpawnEntry::BossPrefab);
}

void SOBossSpawnData::Describe(Schema<SOBossSpawnData>& schema) {
    schema.Field("SpawnData", &SOBossSpawnData::SpawnData)
        .Field("ChallengeSpawnData", &SOBossSpawnData::ChallengeSpawnData);
}

}  // namespace Drovenix::Gameplay
