#include "game/enemies/so_spawn_pattern_data.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<SOSpawnPatternData>();
}

void SOSpawnPatternData::SpawnPatter::Describe(Schema<SpawnPatter>& schema) {
    schema.Field("Probability", &SpawnPatter::Probability)
        .Field("Spawner", &SpawnPatter::Spawner)
        .Field("CircleDistanceToPlayer", &SpawnPatter::CircleDistanceToPlayer)
        .Field("CircleZone", &SpawnPatter::CircleZone)
        .Field("CircleRadius", &SpawnPatter::CircleRadius)
        .Field("CircleCount", &SpawnPatter::CircleCount)
        .Field("SemiCount", &SpawnPatter::SemiCount)
        .Field("DistanceFactor", &SpawnPatter::DistanceFactor)
        .Field("ZoneAngle", &SpawnPatter::ZoneAngle)
        .Field("BorderOffsetXLeft", &SpawnPatter::BorderOffsetXLeft)
        .Field("BorderOffsetXRight", &SpawnPatter::BorderOffsetXRight)
        .Field("BorderOffsetYTop", &SpawnPatter::BorderOffsetYTop)
        .Field("BorderOffsetYBot", &SpawnPatter::BorderOffsetYBot)
        .Field("LineZone", &SpawnPatter::LineZone)
        .Field("LineDistanceToPlayer", &SpawnPatter::LineDistanceToPlayer)
        .Field("LineLength", &SpawnPatter::LineLength)
        .Field("LineCenterMultiplier", &SpawnPatter::LineCenterMultiplier)
        .Field("LineCount", &SpawnPatter::LineCount);
}

void SOSpawnPatternData::SpawnPatternBloq::Describe(Schema<SpawnPatternBloq>& schema) {
    schema.Field("TimeOffset", &SpawnPatternBloq::TimeOffset)
        .Field("DurationOffset", &SpawnPatternBloq::DurationOffset)
        .Field("Ratio", &SpawnPatternBloq::Ratio)
        .Field("Patterns", &SpawnPatternBloq::Patterns);
}

void SOSpawnPatternData::Describe(Schema<SOSpawnPatternData>& schema) {
    schema.Field("Spawns", &SOSpawnPatternData::Spawns);
}

}  // namespace Drovenix::Gameplay
