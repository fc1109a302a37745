/*
 * Plays the real run scene frame by frame, feeding it queued touch events, and checks the outcome:
 * walking and kills, a boss's texture pages, the map's music, and repeatable unit positions. Input
 * goes in before the step that should see it, so a test queues first and steps after. The scene,
 * the input queue and the loaded assets are shared global state; the fixture opens a scene before
 * each test and, afterwards, resets the runtime and unloads the assets. Tests that need other
 * settings change them first and then build the scene again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/assets/content.h"
#include "engine/assets/data_asset.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "game/enemies/alien_spawner.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/tables/so_levels_data.h"
#include "game/services/audio/game_music.h"
#include "game/weapons/shots/machine_gun_bullet.h"
#include "support/game_content.h"
#include "support/listener.h"

namespace Drovenix::Gameplay {
namespace {

/// The real run scene with its real content, driven by touch.
class LevelsScene : public ::testing::Test {
protected:
    void SetUp() override { test::OpenRunScene(11); }
    void TearDown() override {
        Runtime::ResetActive();
        Assets::UnloadAll();
    }

    // Holds a virtual joystick rather than gliding evenly: t * 8 is capped at 1, so the pointer
    // covers the whole way in the first eighth of the steps and then rests at the target. With 150
    // steps it arrives at step 19 (19 / 150 * 8 is just over 1) and holds for the other 131. The
    // release takes a step of its own, so a drag runs steps + 1 frames.
    static void Drag(Vec2 from, Vec2 to, int steps) {
        Input::Queue({.type = PointerEvent::Type::Down, .pointer = 0, .position = from});
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Input::Queue({.type = PointerEvent::Type::Move,
                          .pointer = 0,
                          .position = from + (to - from) * std::min(1.0f, t * 8)});
            Runtime::Step();
        }
        Input::Queue({.type = PointerEvent::Type::Up, .pointer = 0, .position = to});
        Runtime::Step();
    }
};

TEST_F(LevelsScene, TheSurvivorWalksByJoystickAndTheMachineGunKillsTheWalkingEnemies) {
    int kills = 0;
    test::Listener listener;
    // The bool adds 1 for an enemy and 0 for the player, so a death of the survivor is not
    // counted. The lambda keeps a reference to kills, which is declared first to outlive the
    // listener.
    Character::OnCharacterDied.Add(&listener, [&kills](Character& dead) { kills += dead.IsEnemy(); });
    // At 60 frames a second this is 4 s of play, hence the check of more than 3.5 s below.
    Runtime::Advance(240);
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->IsGameStarted());
    Player* player = manager->GetPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_GT(GameNow(), 3.5f);

    const Vec2 start = player->Object().Position2D();
    // Five units a second for 2.5 s would be 12.5 units; the bound of 8 leaves room for the start
    // of the drag.
    Drag({540, 500}, {800, 500}, 150);
    EXPECT_GT(player->Object().Position2D().x - start.x, 8) << "five units a second to the right for 2.5 s";
    // Circling makes the gun sweep the crowd that follows.
    for (int lap = 0; lap < 3; ++lap)
        for (Vec2 way : {Vec2{0, 300}, Vec2{-300, 0}, Vec2{0, -300}, Vec2{300, 0}})
            Drag({540, 500}, Vec2{540, 500} + way, 60);

    // The twelve drags run 61 frames each, 732 in all. The kills heard through the event and the
    // manager's own count are checked apart.
    EXPECT_GT(kills, 3);
    EXPECT_GT(manager->KillCount, 3);
    EXPECT_GT(player->Life(), 0);
    EXPECT_EQ(Log::ErrorCount(), 0);

    // Runs only when the variable is set, and its value is the path the screenshot is written to.
    if (const char* picture = std::getenv("BRACKEN_LEVELS_PICTURE")) {
        auto window = Window::Open({.mode = WindowOptions::Mode::Offscreen});
        Drag({540, 500}, {300, 700}, 40);
        // No release follows, so the stick is still held when the picture is taken.
        Input::Queue({.type = PointerEvent::Type::Down, .pointer = 0, .position = {540, 500}});
        // Hold the stick until a burst is in the air.
        for (int i = 0; i < 120; ++i) {
            Input::Queue({.type = PointerEvent::Type::Move, .pointer = 0, .position = {660, 560}});
            Runtime::Step();
            // The shots are counted from i = 21 on, after 22 held steps; if three never fly
            // together, the loop ends at 120 and the picture is taken anyway.
            if (i > 20 && Runtime::Active().FindObjectsOfType<Weapons::MachineGunBullet>().size() >= 3) break;
        }
        ASSERT_TRUE(window->Screenshot(picture));
    }
}

// A boss's sheet is a page of its own: it is read and sent while the arena
// warns, so the boss is drawn from the frame it comes in.
TEST_F(LevelsScene, TheBossesPageIsOnTheCardWhenTheBossComes) {
    auto window = Window::Open({.mode = WindowOptions::Mode::Offscreen});
    ASSERT_TRUE(window->CanDraw());
    Texture::ReadInBackground(true);
    // A failed ASSERT returns from the test at once, so a destructor turns background reading off
    // again on every way out.
    struct Restore {
        ~Restore() { Texture::ReadInBackground(false); }
    } restore;
    Runtime::Advance(60);
    GameManager* manager = GameManager::Instance();
    ASSERT_TRUE(manager && manager->AliensSpawner() && manager->AliensSpawner()->BossCount() > 0);
    bool came = false;
    test::Listener listener;
    AlienSpawner::OnBossSpawned.Add(&listener, [&came](CharacterController&, const std::string&) { came = true; });
    manager->AliensSpawner()->SpawnBoss(0);
    // Simulated frames can pass faster than a file is read. The 2 ms sleep gives the background
    // read real time, at least 2.4 s if all 1200 frames are used.
    for (int frame = 0; frame < 1200 && !came; ++frame) {
        Runtime::Step();
        window->Present();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(came);
    window->Present();
    EXPECT_EQ(Texture::ReadsPending(), 0) << "every page the boss's first frame draws is there";
}

// The run controller puts the map's theme on the music's source as the level
// is read, before any card or start; the run's music plays that source.
TEST_F(LevelsScene, TheMusicHoldsTheMapsThemeFromTheLevelsReading) {
    // The map has to be set before the scene is built, because the build is what picks the clip
    // checked below.
    Assets::Load<SOLevelsData>("data/levels/levels").SetMap(Brackenspire::Chapters::_10_SwampMonsters);
    test::BuildRunScene();
    GameManager* manager = GameManager::Instance();
    ASSERT_TRUE(manager && manager->musicSource);
    EXPECT_NE(manager->musicSource->Object().Get<Audio::GameMusic>(), nullptr) << "the source the run's music fades";
    // No frame has run since the build, so the clip can't come from the game's start.
    EXPECT_EQ(manager->musicSource->ClipName(), "audio/music/swamp");
    Runtime::Advance(120);
    ASSERT_TRUE(manager->IsGameStarted());
    EXPECT_EQ(manager->musicSource->ClipName(), "audio/music/swamp");
    EXPECT_TRUE(manager->musicSource->IsPlaying());
}

// Compares x and y for exact equality, with no tolerance, so one random draw more or less, or a
// changed order of updates, can fail it.
TEST_F(LevelsScene, OneSeedPlayedTwiceGivesTheSamePositions) {
    auto play = [this] {
        // Seeding comes before the build, so whatever the build draws at random repeats too.
        Random::Seed(29);
        test::BuildRunScene();
        // The first waves take a few seconds to fill the screen.
        Runtime::Advance(900);
        for (Vec2 way : {Vec2{250, 0}, Vec2{0, 250}, Vec2{-250, -100}}) Drag({540, 500}, Vec2{540, 500} + way, 120);
        std::vector<Vec3> positions;
        for (const Character* unit : Runtime::Active().FindObjectsOfType<Character>())
            positions.push_back(unit->Object().Position());
        return positions;
    };
    const auto first = play();
    const auto second = play();
    // Guards against an empty comparison: a run holding little more than the player would prove
    // nothing. Units are then paired by index, so the order in which they are found must repeat as
    // well.
    ASSERT_GT(first.size(), 10u);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, second[i].x) << i;
        EXPECT_EQ(first[i].y, second[i].y) << i;
    }
}

}  // namespace
}  // namespace Drovenix::Gameplay
