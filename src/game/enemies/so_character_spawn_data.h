#pragma once

#include <vector>

#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

class SOSpawnConfig;

/// The wave schedule of one map: entries in time order, each active for a
/// while and placing a group through one of its weighted patterns every
/// `Ratio` seconds. The spawner works on its own copy of the list.
class SOCharacterSpawnData final : public DataAsset {
public:
    struct Spawner {
        float Probability = 1;
        SOSpawnConfig* Config = nullptr;
        static void Describe(Schema<Spawner>& schema);
    };

    struct SpawnEntry {
        float Time = 0;      ///< Seconds of schedule time.
        float Duration = 0;  ///< Seconds.
        float Ratio = 1;     ///< Seconds between two groups.
        /// Unit limit over the entry's share of its duration, as (time, limit) keys.
        std::vector<Vec2> LimitCurve{{0, 500}, {1, 500}};
        std::vector<Spawner> Spawners;
        float LastSpawnTime = 0;  ///< Game time of the last group.
        static void Describe(Schema<SpawnEntry>& schema);
    };

    static void Describe(Schema<SOCharacterSpawnData>& schema);

    std::vector<SpawnEntry> Data;
};

/// The boss fights of one map, in order; the second list gives the partner
/// of each fight when the run doubles its bosses.
class SOBossSpawnData final : public DataAsset {
public:
    struct BossSpawnEntry {
        float Time = 0;  ///< Seconds of schedule time.
        Vec2 Position{0, 0};
        SOCharacterData* BossData = nullptr;
        Ref<CharacterController> BossPrefab;
        static void Describe(Schema<BossSpawnEntry>& schema);
    };
    struct ChallengeBossSpawnEntry {
        SOCharacterData* BossData = nullptr;
        Ref<CharacterController> BossPrefab;
        static void Describe(Schema<ChallengeBossSpawnEntry>& schema);
    };

    static void Describe(Schema<SOBossSpawnData>& schema);

    std::vector<BossSpawnEntry> SpawnData;
    std::vector<ChallengeBossSpawnEntry> ChallengeSpawnData;
};

}  // namespace Drovenix::Gameplay
