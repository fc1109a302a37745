#pragma once

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_factory.h"
#include "game/characters/so_character_data.h"
#include "game/enemies/alien_spawner.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/weapons/weapon_inventory.h"
#include "support/game_content.h"

namespace Drovenix::Gameplay {

/// The real run scene with its content, started, with its own waves taken
/// off so that a test places exactly what it means to.
class RunScene : public ::testing::Test {
protected:
    void SetUp() override {
        test::OpenRunScene(5);
        for (int i = 0; i < 600 && !(Manager().IsGameStarted() && Manager().GetPlayer()); ++i) Runtime::Step();
        ASSERT_TRUE(Manager().IsGameStarted());
        Map().spawnData = nullptr;
        Map().bossData = nullptr;
        Spawner().StartRun(false, 0);
        // Bodies announce themselves a frame after they are enabled.
        Runtime::Advance(2);
    }
    // The test changes the shared map data: it is loaded afresh for the next.
    void TearDown() override {
        Runtime::ResetActive();
        Assets::UnloadAll();
    }

    static GameManager& Manager() { return *GameManager::Instance(); }
    static SOLevelsData::MapData& Map() { return *Manager().CurrentMapData(); }
    static AlienSpawner& Spawner() { return *Manager().AliensSpawner(); }
    static CharacterFactory& Factory() { return *Manager().GetCharacterFactory(); }
    static Player& ThePlayer() { return *Manager().GetPlayer(); }
    static GameTime& Clock() { return *GameTime::Instance(); }
    static SOCharacterData& Definition(const char* name) {
        return Assets::Load<SOCharacterData>(std::string("data/characters/") + name);
    }
    /// A pooled ordinary enemy of that kind at `at`.
    static CharacterController& SpawnEnemy(const char* name, Vec2 at) {
        CharacterController* enemy = Factory().GetCharacter(Definition(name), nullptr, true, false, false, -1);
        EXPECT_NE(enemy, nullptr);
        enemy->Object().SetParent(Manager().AliensContainer(), false);
        enemy->Object().SetPosition(Vec3{at.x, at.y, 0});
        return *enemy;
    }
    /// The survivor takes every blow (no grace time left) and fires nothing, so that what a test watches
    /// is not killed by the survivor's own gun.
    static void ExposeUnarmedSurvivor() {
        ThePlayer().SetGod(false);
        ThePlayer().lastGodmodeTime = -1000;
        ThePlayer().WeaponsInventory->ClearForPooling();
    }
    static int LiveEnemies() {
        std::vector<Enemy*> enemies;
        Manager().AliensContainer()->GetAllInChildren<Enemy>(enemies);
        return static_cast<int>(enemies.size());
    }
};

}  // namespace Drovenix::Gameplay
