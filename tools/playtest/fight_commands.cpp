// spawn, boss, beat-boss: call in enemies of a kind, stage a fight of a boss schedule now, end the one under way.

#include <fmt/format.h>

#include <cmath>

#include "commands.h"
#include "engine/assets/content.h"
#include "engine/assets/data_asset.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_factory.h"
#include "game/characters/so_character_data.h"
#include "game/enemies/alien_spawner.h"
#include "game/enemies/so_character_spawn_data.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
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
            Drovenix::Gameplay::ApplyHit(*unit, Drovenix::Gameplay::Hit::Of(-1e9f));
            ++beaten;
        }
    if (beaten == 0) throw CommandFailed("no boss to beat");
    game.Step();
}

// Ordinary enemies of that definition in a ring 5 units round the survivor.
void Spawn(Playthrough& game, const Line& line) {
    game.RequireRunning();
    const std::string& path = TextArg(line, 0);
    const int count = static_cast<int>(NumberArg(line, 1, "count"));
    if (!eng::Content::Exists(path)) throw CommandFailed(fmt::format("no enemy definition '{}'", path));
    GameManager* manager = GameManager::Instance();
    auto* factory = manager ? manager->GetCharacterFactory() : nullptr;
    auto* player = manager ? manager->GetPlayer() : nullptr;
    if (!factory || !player) throw CommandFailed("no enemy factory or player in this scene");
    auto& definition = eng::Assets::Load<Drovenix::Gameplay::SOCharacterData>(path);
    const eng::Vec2 centre = player->Object().Position2D();
    for (int i = 0; i < count; ++i) {
        auto* enemy = factory->GetCharacter(definition, nullptr, true, false, false, -1);
        if (!enemy) throw CommandFailed("the enemy pool is empty");
        const float angle = 6.2831855f * static_cast<float>(i) / static_cast<float>(std::max(count, 1));
        enemy->Object().SetParent(manager->AliensContainer(), false);
        enemy->Object().SetPosition(eng::Vec3{centre.x + 5 * std::cos(angle), centre.y + 5 * std::sin(angle), 0});
    }
    game.Step();
}

const bool registeredSpawn = Commands::Add({"spawn", "spawn DEFINITION COUNT", 2, 2, &Spawn});
const bool registeredBoss = Commands::Add({"boss", "boss SCHEDULE INDEX", 2, 2, &Boss});
const bool registeredBeat = Commands::Add({"beat-boss", "beat-boss", 0, 0, &BeatBoss});

}  // namespace

}  // namespace playtest
