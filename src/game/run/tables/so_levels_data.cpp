/*
 * Describes the fields of the levels to the schema and answers two questions: which MapData
 * belongs to a map, and how many live enemies that level allows at a given moment. CurrentMapData
 * passes the recorded map through GetMapData, and the level it returns works out its cap from its
 * own end time, curve and maximum.
 */
#include "game/run/tables/so_levels_data.h"

#include <cmath>

#include "game/common/key_curve.h"
#include "game/enemies/camera_zoom.h"
#include "game/enemies/item_spawner.h"
#include "game/enemies/so_character_spawn_data.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<SOLevelsData>();
}  // namespace

void SOLevelsData::DamageColor::Describe(Schema<DamageColor>& schema) {
    schema.Field("Damage", &DamageColor::Damage).Field("TextColor", &DamageColor::TextColor);
}

void SOLevelsData::CameraBounds::Describe(Schema<CameraBounds>& schema) {
    schema.Field("topRight", &CameraBounds::topRight)
        .Field("topLeft", &CameraBounds::topLeft)
        .Field("bottomLeft", &CameraBounds::bottomLeft)
        .Field("bottomRight", &CameraBounds::bottomRight);
}

void SOLevelsData::CameraSettings::Describe(Schema<CameraSettings>& schema) {
    schema.Field("OrthographicSize", &CameraSettings::OrthographicSize)
        .Field("Bounds", &CameraSettings::Bounds)
        .Field("ZoomData", &CameraSettings::ZoomData);
}

void SOLevelsData::MapData::Describe(Schema<MapData>& schema) {
    schema.Field("Mode", &MapData::Mode)
        .Field("InfiniteVerticalMap", &MapData::InfiniteVerticalMap)
        .Field("InfiniteHorizontalMap", &MapData::InfiniteHorizontalMap)
        .Field("Number", &MapData::Number)
        .Field("MapSize", &MapData::MapSize)
        .Field("MapEndTime", &MapData::MapEndTime)
        .Field("MapTopMargin", &MapData::MapTopMargin)
        .Field("DamageTextColors", &MapData::DamageTextColors)
        .Field("BombDamage", &MapData::BombDamage)
        .Field("musicTheme", &MapData::musicTheme)
        .Field("cameraSettings", &MapData::cameraSettings)
        .Field("groundTemplate", &MapData::groundTemplate)
        .Field("maxEnemies", &MapData::maxEnemies)
        .Field("enemiesOverTime", &MapData::enemiesOverTime)
        .Field("spawnData", &MapData::spawnData)
        .Field("bossData", &MapData::bossData)
        .Field("itemSpawnData", &MapData::itemSpawnData)
        .Field("bossCheerleaders", &MapData::bossCheerleaders);
}

int SOLevelsData::MapData::GetCurrentEnemies(float time) const {
    // Time becomes a share of the level: with MapEndTime 900, time 450 gives 0.5, and 1200 is held
    // at 1, so running over keeps the cap of the level's end.
    const float x = std::clamp(time / MapEndTime, 0.0f, 1.0f);
    // Without a curve the whole cap holds from the start.
    const float share = enemiesOverTime.empty() ? 1 : EvaluateKeys(enemiesOverTime, x);
    // Rounds down: a maximum of 100 at share 0.255 gives 25, and a small enough share gives 0.
    return static_cast<int>(std::floor(static_cast<float>(maxEnemies) * share));
}

void SOLevelsData::Describe(Schema<SOLevelsData>& schema) {
    schema.Field("currentMap", &SOLevelsData::currentMap)
        .Field("tutorial", &SOLevelsData::tutorial)
        .Field("chapters", &SOLevelsData::chapters)
        .Field("dc", &SOLevelsData::dc)
        .Field("soAssassin", &SOLevelsData::soAssassin)
        .Field("soGantlet", &SOLevelsData::soGantlet)
        .Field("soHunt", &SOLevelsData::soHunt);
}

SOLevelsData::MapData* SOLevelsData::GetMapData(const Map& map) {
    switch (map.type) {
        case MapType::DailyChallenge:
            return &dc;
        case MapType::Tutorial:
            return &tutorial;
        case MapType::SO_Assassin:
            return &soAssassin;
        case MapType::SO_Gantlet:
            return &soGantlet;
        case MapType::SO_Hunt:
            return &soHunt;
        // A type without a map of its own is resolved by its chapter below.
        default:
            break;
    }
    // The chapter's enumerator value is the index itself, so value 0 is the first entry. The check
    // rejects negative values as well as chapters beyond the end of the list.
    const int index = static_cast<int>(map.chapter);
    if (index < 0 || index >= static_cast<int>(chapters.size())) return nullptr;
    // This points into the vector, so adding or removing chapters can leave it dangling; the
    // special maps above are plain members and are not affected.
    return &chapters[static_cast<std::size_t>(index)];
}

}  // namespace Drovenix::Gameplay
