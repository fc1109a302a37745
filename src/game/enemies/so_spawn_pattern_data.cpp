#include "game/enemies/so_spawn_pattern_data.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<SOSpawnPatternData>();
}

void SOSpawnPatternData::SpawnPatter::Describe(Schema<SpawnPatter>& schema) {
    schema.Field("Probability", &SpawnPatter::Probability)
        .Field("Spawner", &SpawnPatter::Spawner)
        .Field("CircleDistanceToPlayer", &SpawnPatter::circle, &CircleSpawnShape::DistanceToPlayer)
        .Field("CircleZone", &SpawnPatter::circle, &CircleSpawnShape::Zone)
        .Field("CircleRadius", &SpawnPatter::circle, &CircleSpawnShape::CircleRadius)
        .Field("CircleCount", &SpawnPatter::circle, &CircleSpawnShape::Count)
        .Field("SemiCount", &SpawnPatter::semicircle, &ArcSpawnShape::Count)
        .Field("DistanceFactor", &SpawnPatter::semicircle, &ArcSpawnShape::distanceFactor)
        .Field("ZoneAngle", &SpawnPatter::semicircle, &ArcSpawnShape::zoneAngle)
        .Field("BorderOffsetXLeft", &SpawnPatter::semicircle, &ArcSpawnShape::borderOffsetXLeft)
        .Field("BorderOffsetXRight", &SpawnPatter::semicircle, &ArcSpawnShape::borderOffsetXRight)
        .Field("BorderOffsetYTop", &SpawnPatter::semicircle, &ArcSpawnShape::borderOffsetYTop)
        .Field("BorderOffsetYBot", &SpawnPatter::semicircle, &ArcSpawnShape::borderOffsetYBot)
        .Field("LineZone", &SpawnPatter::line, &LineSpawnShape::Zone)
        .Field("LineDistanceToPlayer", &SpawnPatter::line, &LineSpawnShape::DistanceToPlayer)
        .Field("LineLength", &SpawnPatter::line, &LineSpawnShape::lineLength)
        .Field("LineCenterMultiplier", &SpawnPatter::line, &LineSpawnShape::lineCenterMultiplier)
        .Field("LineCount", &SpawnPatter::line, &LineSpawnShape::Count);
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
