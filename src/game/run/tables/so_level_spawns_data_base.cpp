/*
 * Flattens the levels asset into a list of distinct spawn schedules, skipping null ones; a linear
 * search before each push keeps the order of first appearance.
 */
#include "game/run/tables/so_level_spawns_data_base.h"

#include <algorithm>

#include "game/run/tables/so_levels_data.h"

namespace Drovenix::Data {

namespace {
const bool registered = RegisterClasses<SOLevelSpawnsDataBase>();
}  // namespace

void SOLevelSpawnsDataBase::Describe(Schema<SOLevelSpawnsDataBase>& schema) {
    schema.Field("levels", &SOLevelSpawnsDataBase::levels);
}

void SOLevelSpawnsDataBase::Gather() {
    // Clearing first lets Gather run again without piling up old entries, and leaves the list
    // empty without levels.
    spawns.clear();
    if (!levels) return;
    auto add = [this](const Gameplay::SOLevelsData::MapData& map) {
        if (map.spawnData && std::find(spawns.begin(), spawns.end(), map.spawnData) == spawns.end())
            spawns.push_back(map.spawnData);
    };
    add(levels->tutorial);
    for (const auto& chapter : levels->chapters) add(chapter);
    for (const auto* special : {&levels->dc, &levels->soAssassin, &levels->soGantlet, &levels->soHunt}) add(*special);
}

}  // namespace Drovenix::Data
