/*
 * Writes a complete small set of game content into the test's folder and builds a playable run
 * from it. SetUp writes the files, a test may then overwrite some of them, and Build turns them
 * into a scene and takes the first step. The accessors go through GameManager::Instance at each
 * call, so they need a Build first and follow every rebuild; a reference kept from before a
 * rebuild belongs to the old run.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_factory.h"
#include "game/characters/so_character_data.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "support/content_folder.h"

namespace Drovenix::Gameplay::testing {

/// A small run scene without pictures: the run's managers, a player and a
/// pool of plain enemies, built from content written by the test.
class RunFixture : public test::ContentFolder {
protected:
    // Writes content only and builds no scene, so a derived fixture or a test can still replace
    // files before Build. The files refer to each other by path, so renaming one means changing
    // every mention of it.
    void SetUp() override {
        ContentFolder::SetUp();
        // A fixed seed gives each test the same sequence of random draws.
        Random::Seed(3);
        // Tests rely on these numbers: full life is 100, so half is 50 and doubled is 200.
        Write("data/stats/player", R"({"class": "SOCharacterStats", "Stats": [
            {"type": "life", "value": 100, "maxValue": 100}, {"type": "speed", "value": 5, "maxValue": 5}]})");
        Write("data/stats/default", R"({"class": "SOCharacterStats", "Stats": [
            {"type": "life", "value": 100, "maxValue": 100}, {"type": "speed", "value": 5, "maxValue": 5}]})");
        Write("data/stats/enemy", R"({"class": "SOCharacterStats", "Stats": [
            {"type": "life", "value": 20, "maxValue": 20}, {"type": "speed", "value": 2, "maxValue": 2}]})");
        // The run's player data holds no thresholds itself; ExpByLevel stands in the default data
        // it points to.
        Write("data/run/player",
              R"({"class": "SOPlayerData", "stats": "data/stats/player", "defaultPlayerData": "data/run/default"})");
        // Two short thresholds let a test reach a level with a few points and run past the end of
        // the table just as easily.
        Write("data/run/default", R"({"class": "SOPlayerData", "stats": "data/stats/default", "ExpByLevel": [5, 10]})");
        // Resumed player data gets a stat list of its own, empty at first, so that it does not
        // share the live player's.
        Write("data/stats/resume", R"({"class": "SOCharacterStats", "Stats": []})");
        Write("data/run/resume_player",
              R"({"class": "SOPlayerData", "stats": "data/stats/resume", "defaultPlayerData": "data/run/default"})");
        // The snapshot asset refers to two sets of player data, the live one and the one for
        // resuming; both must be written under these paths.
        Write(
            "data/run/resume",
            R"({"class": "SOResumeGameplayData", "playerData": "data/run/player", "resumePlayerData": "data/run/resume_player"})");
        Write("data/characters/player",
              R"({"class": "SOCharacterData", "Name": "Survivor", "Stats": "data/stats/player",
            "Input": "Joystick", "BodyRadius": 0.5})");
        Write("data/characters/enemy", R"({"class": "SOCharacterData", "Name": "Blob", "Stats": "data/stats/enemy",
            "Input": "FollowTargetAI", "BodyRadius": 0.45})");
        // The map lasts 300 s, far longer than most tests play. It lists no bosses and allows 0
        // enemies, so a test meets just the enemies it adds itself.
        Write("data/levels",
              R"({"class": "SOLevelsData", "currentMap": {"type": "Regular", "chapter": "_01_TheBigCrash"},
            "chapters": [{"Number": 1, "MapSize": [100, 100], "MapEndTime": 300, "maxEnemies": 0,
                          "cameraSettings": {"OrthographicSize": 12, "Bounds": {"topRight": [100, 100], "topLeft": [-100, 100],
                              "bottomLeft": [-100, -100], "bottomRight": [100, -100]}}}]})");
        // A reference of "." means a component on the same object, so the body, controller and
        // inventories named here must all be listed beside the player.
        Write("templates/player", R"({"components": {
            "Body2D": {"Radius": 0.5, "Collidable": false},
            "Player": {"body": ".", "controller": ".", "WeaponsInventory": ".", "ItemsInventory": ".", "PowerUpInventory": "."},
            "PlayerController": {"body": "."},
            "WeaponInventory": {}, "ItemInventory": {}, "PowerUpInventory": {}}})");
        // The sprite sits on a child called Look, and the enemy's reference has to match that
        // name.
        Write("templates/enemy", R"({"components": {
            "Body2D": {"Radius": 0.45, "DestroyWithDistance": true},
            "Enemy": {"spriteRenderer": "./Look", "body": ".", "controller": ".", "WeaponsInventory": ".", "ItemsInventory": ".",
                      "PowerUpInventory": "."},
            "CharacterController": {"body": "."},
            "WeaponInventory": {}, "ItemInventory": {}, "PowerUpInventory": {}},
            "children": {"Look": {"components": {"SpriteRenderer": {}}}}})");
        // Writes the plain scene without a spawner; a test that needs more calls WriteRunScene
        // again and so overwrites it.
        WriteRunScene();
    }

    // The scene is dropped first, while the content it was built from is still in place.
    void TearDown() override {
        Runtime::ResetActive();
        ContentFolder::TearDown();
    }

    /// The run scene; `factoryFields` are more members of its character
    /// factory, each after a comma (`, "objectsDataBase": "data/gear/gears"`).
    /// With `spawner` it stages the level's waves and bosses as well.
    void WriteRunScene(std::string_view factoryFields = {}, bool spawner = false) {
        // The fragment ends with a comma because the GameManager member follows it directly; when
        // empty, the object begins with GameManager and stays valid JSON.
        const std::string spawning =
            spawner
                ? R"("AlienSpawner": {"aliensContainer": "./Aliens", "characterFactory": ".", "alienPrefab": "templates/enemy"},)"
                : "";
        // With a spawner two things change together: the component is added and the manager gets
        // its aliensSpawner reference. The spawner sits on the same object as the manager, hence
        // the ".". The factory fields are put in just before the closing brace, which is why they
        // must begin with a comma.
        Write("scenes/Run", R"({"children": {"Run": {
            "components": {)" + spawning +
                                R"(
                "GameManager": {"mapsData": "data/levels", "playerData": "data/run/player", "defaultPlayerData": "data/run/default",
                                "resumeData": "data/run/resume", "playerTemplate": "templates/player", "playerCharacterData": "data/characters/player",
                                "virtualCamera": "./Camera", "characterFactory": ".", "aliensContainer": "./Aliens",
                                "startWithoutLoader": true)" +
                                (spawner ? R"(, "aliensSpawner": ".")" : "") + R"(},
                "GameplayStats": {}, "GameTime": {}, "CharacterRemover": {}, "MovementAndCollisionsManager": {},
                "TriggerVSEnemiesCollisionsManager": {}, "TriggerVSPlayerCollisionsManager": {},
                "CharacterFactory": {"enemyTemplate": "templates/enemy", "playerData": "data/run/player")" +
                                std::string(factoryFields) + R"(}},
            "children": {"Camera": {"components": {"Camera": {"halfHeight": 12}}}, "Aliens": {}}}}})");
    }

    /// Builds the scene; the run starts at once unless told to wait.
    void Build(const std::function<void(GameplayStats&)>& tune = {}) {
        // Each call starts from a fresh active scene named Run, so calling Build twice replaces
        // the run instead of adding a second one.
        Runtime::ResetActive("Run");
        Runtime::BuildScene(Runtime::Active(), "scenes/Run");
        // The tuning falls between building and the first step: the manager already exists, but
        // the run has not begun, so the changed stats are in force from its start.
        if (tune) tune(*GameManager::Instance()->GameStats());
        // This step starts the run, so the game clock may already stand one step past its starting
        // point when Build returns.
        Runtime::Step();
    }

    GameManager& Manager() { return *GameManager::Instance(); }
    // Valid only once a run has spawned its player, which Build's first step sees to.
    Player& ThePlayer() { return *Manager().GetPlayer(); }
    CharacterFactory& Factory() { return *Manager().GetCharacterFactory(); }
    // Hands out the loaded asset itself and not a copy, so a change made through it also reaches
    // enemies spawned later.
    SOCharacterData& EnemyData() { return Assets::Load<SOCharacterData>("data/characters/enemy"); }

    /// An ordinary enemy from the pool, under the aliens' container.
    Character& SpawnEnemy(Vec2 at, bool boss = false, bool semiBoss = false) {
        // The plain enemy template serves for bosses too, so a boss here differs by its flags and
        // not by its looks.
        const CharacterController* bossTemplate = Templates::Get("templates/enemy").Get<CharacterController>();
        CharacterController* controller =
            Factory().GetCharacter(EnemyData(), bossTemplate, true, boss, semiBoss, boss ? 0 : -1);
        // The enemy joins the container where the run's own enemies live, so searches through that
        // container find it. The position is set after the parent, so the requested place holds
        // whatever the move to a new parent did.
        controller->Object().SetParent(Manager().AliensContainer(), false);
        controller->Object().SetPosition(at);
        return *controller->GetCharacter();
    }
};

}  // namespace Drovenix::Gameplay::testing
