// boss, beat-boss: stage a fight of a boss schedule now, and end the one under way.

#include <fmt/format.h>

#include "commands.h"
#include "engine/assets/content.h"
#include "engine/assets/data_asset.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/enemies/alien_spawner.h"
#include "game/enemies/so_character_spawn_data.h"
#include "game/run/game_manager.h"
#include "playthrough.h"

namespace playtest {

namespace {

using Drovenix::Gameplay::GameManager;

// The level takes that schedule as its own and its fight comes at once,
// with the arena's warning first, as when its time comes.
void Boss(Playthrough& game, const Line& line) {
    game.RequireRunning();
    const std::string& path = TextArg(line, 0);
    const int index = static_cast<int>(NumberArg(line, 1, "boss index"));
    if (!eng::Content::Exists(path)) throw CommandFailed(fmt::format("no boss schedule '{}'", path));
    GameManager* manager = GameManager::Instance();
    auto* spawner = manager ? manager->AliensSpawner() : nullptr;
    auto* map = manager ? manager->CurrentMapData() : nullptr;
    if (!spawner || !map) throw CommandFailed("no boss spawner in this scene");
    auto& schedule = eng::Assets::Load<Drovenix::Gameplay::SOBossSpawnData>(path);
    if (index < 0 || index >= static_cast<int>(schedule.SpawnData.size()))
        throw CommandFailed(fmt::format("'{}' has no boss {}", path, index));
    map->bossData = &schedule;
    spawner->SpawnBoss(index);
    game.Step();
}

// Every boss under the enemies' node loses all its life at once.
void BeatBoss(Playthrough& game, const Line&) {
    game.RequireRunning();
    GameManager* manager = GameManager::Instance();
    eng::SceneObject* aliens = manager ? manager->AliensContainer() : nullptr;
    std::vector<Drovenix::Gameplay::Character*> units;
    if (aliens) aliens->GetAllInChildren<Drovenix::Gameplay::Character>(units);
    int beaten = 0;
    for (auto* unit : units)
        if (unit->IsBoss() && unit->Life() > 0) {
            unit->ModifyStat(Drovenix::Gameplay::Stat::StatType::life, -1e9f, Brackenspire::WeaponType::NotNeeded);
            ++beaten;
        }
    if (beaten == 0) throw CommandFailed("no boss to beat");
    game.Step();
}

const bool registeredBoss = Commands::Add({"boss", "boss SCHEDULE INDEX", 2, 2, &Boss});
const bool registeredBeat = Commands::Add({"beat-boss", "beat-boss", 0, 0, &BeatBoss});

}  // namespace

}  // namespace playtest
