// spawn, boss, beat-boss, disarm: call in enemies of a kind, stage a fight of a boss schedule now, end the one under
// way, take the survivor's weapons and items away.

#include <fmt/format.h>

#include <cmath>

#include "commands.h"
#include "engine/assets/content.h"
#include "engine/assets/data_asset.h"
#include "engine/scene/templates.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_factory.h"
#include "game/characters/so_character_data.h"
#include "game/enemies/alien_spawner.h"
#include "game/enemies/so_character_spawn_data.h"
#include "game/items/item.h"
#include "game/items/item_inventory.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"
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

// Ordinary enemies of that definition in a ring 5 units round the survivor; with a template, semi-bosses built on
// it, as a boss's call brings them.
void Spawn(Playthrough& game, const Line& line) {
    game.RequireRunning();
    const std::string& path = TextArg(line, 0);
    const int count = static_cast<int>(NumberArg(line, 1, "count"));
    if (!eng::Content::Exists(path)) throw CommandFailed(fmt::format("no enemy definition '{}'", path));
    const Drovenix::Gameplay::CharacterController* shape = nullptr;
    if (line.args.size() > 2) {
        const std::string& templatePath = TextArg(line, 2);
        if (!eng::Content::Exists(templatePath)) throw CommandFailed(fmt::format("no template '{}'", templatePath));
        shape = eng::Templates::Get(templatePath).Get<Drovenix::Gameplay::CharacterController>();
        if (!shape) throw CommandFailed(fmt::format("'{}' is no character", templatePath));
    }
    GameManager* manager = GameManager::Instance();
    auto* factory = manager ? manager->GetCharacterFactory() : nullptr;
    auto* player = manager ? manager->GetPlayer() : nullptr;
    if (!factory || !player) throw CommandFailed("no enemy factory or player in this scene");
    auto& definition = eng::Assets::Load<Drovenix::Gameplay::SOCharacterData>(path);
    const eng::Vec2 centre = player->Object().Position2D();
    for (int i = 0; i < count; ++i) {
        auto* enemy = factory->GetCharacter(definition, shape, true, false, shape != nullptr, -1);
        if (!enemy) throw CommandFailed("the enemy pool is empty");
        const float angle = 6.2831855f * static_cast<float>(i) / static_cast<float>(std::max(count, 1));
        enemy->Object().SetParent(manager->AliensContainer(), false);
        enemy->Object().SetPosition(eng::Vec3{centre.x + 5 * std::cos(angle), centre.y + 5 * std::sin(angle), 0});
    }
    game.Step();
}

// The survivor fights bare-handed from here on: a staged fight that the guns would end at once plays out.
void Disarm(Playthrough& game, const Line&) {
    game.RequireRunning();
    GameManager* manager = GameManager::Instance();
    auto* player = manager ? manager->GetPlayer() : nullptr;
    if (!player) throw CommandFailed("no player in this scene");
    if (player->WeaponsInventory) {
        std::vector<Drovenix::Weapons::Weapon*> held;
        for (const auto& [body, weapon] : player->WeaponsInventory->Weapons())
            if (weapon) held.push_back(weapon.Get());
        for (auto* weapon : held) player->WeaponsInventory->UnEquipWeapon(*weapon);
    }
    if (player->ItemsInventory) {
        std::vector<Drovenix::Items::Item*> held;
        for (const auto& [type, item] : player->ItemsInventory->Items())
            if (item) held.push_back(item.Get());
        for (auto* item : held) player->ItemsInventory->UnEquipItem(*item);
    }
    game.Step();
}

const bool registeredSpawn = Commands::Add({"spawn", "spawn DEFINITION COUNT [TEMPLATE]", 2, 3, &Spawn});
const bool registeredDisarm = Commands::Add({"disarm", "disarm", 0, 0, &Disarm});
const bool registeredBoss = Commands::Add({"boss", "boss SCHEDULE INDEX", 2, 2, &Boss});
const bool registeredBeat = Commands::Add({"beat-boss", "beat-boss", 0, 0, &BeatBoss});

}  // namespace

}  // namespace playtest
