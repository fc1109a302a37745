#pragma once

#include <vector>

#include "game/common/engine.h"
#include "game/enemies/so_spawn_config.h"

namespace Drovenix::Gameplay {

/// A wave schedule as it is drafted: each block is one entry of a map's
/// wave list with its weighted shapes, every shape carrying the settings of
/// all three kinds and using those of its `Spawner`. The run never reads
/// it; the waves it plays are `SOCharacterSpawnData` with pattern assets.
class SOSpawnPatternData final : public DataAsset {
public:
    BRACKEN_NESTED_ENUM(SpawnType, int, Circle, MirroredSemiCircle, Line)

    struct SpawnPatter {
        float Probability = 1;  ///< In [0, 1].
        SpawnType Spawner = SpawnType::Circle;

        CircleSpawnShape circle;
        ArcSpawnShape semicircle;
        LineSpawnShape line;

        static void Describe(Schema<SpawnPatter>& schema);
    };

    struct SpawnPatternBloq {
        float TimeOffset = 0;      ///< Seconds of schedule time.
        float DurationOffset = 0;  ///< Seconds.
        float Ratio = 1;           ///< Seconds between two groups.
        std::vector<SpawnPatter> Patterns;
        static void Describe(Schema<SpawnPatternBloq>& schema);
    };

    static void Describe(Schema<SOSpawnPatternData>& schema);

    std::vector<SpawnPatternBloq> Spawns;
};

}  // namespace Drovenix::Gameplay
