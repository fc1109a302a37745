// bench: whole frames of the run scene drawn to a picture of 1080 x 1920 in
// an offscreen window, a crowd round the survivor, with the level-up cards up
// (1) or nothing up (0): a step, the frame built, drawn and read back, so
// that the drawing itself is timed. With the cards up, the picture under
// their dimmed backdrop is kept from frame to frame as the game does (kept
// 1) or drawn whole every frame (kept 0). With software drawing it gets the
// game window's four rasteriser threads unless LP_NUM_THREADS says otherwise.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/gpu.h"
#include "engine/render/graphics.h"
#include "engine/render/window.h"
#include "engine/scene/runtime.h"
#include "engine/ui/popup.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_factory.h"
#include "game/characters/so_character_data.h"
#include "game/characters/stat.h"
#include "game/enemies/alien_spawner.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/run/tables/so_player_data.h"
#include "game/ui/run/popups/upgrade_screen_popup.h"

namespace {

using namespace Drovenix::Gameplay;

void RunFrameDrawn(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "4", 0);
    std::unique_ptr<eng::Window> window;
    try {
        window = eng::Window::Open({.mode = eng::WindowOptions::Mode::Offscreen, .width = 1080, .height = 1920});
    } catch (const eng::WindowError& error) {
        state.SkipWithError(error.what());
        return;
    }
    eng::Log::SetConsoleLevel(eng::LogLevel::Error);
    eng::Random::Seed(1);
    eng::Runtime::ResetActive("Levels");
    eng::Runtime::BuildScene(eng::Runtime::Active(), "scenes/Levels");
    eng::Runtime::Step();
    GameManager& manager = *GameManager::Instance();
    manager.CurrentMapData()->spawnData = nullptr;
    manager.AliensSpawner()->StartRun(false, 0);
    auto& blob = eng::Assets::Load<SOCharacterData>("data/characters/blob");
    eng::RandomStream random(2);
    const eng::Vec2 centre = manager.GetPlayer()->Object().Position2D();
    for (int i = 0; i < 300; ++i) {
        CharacterController* enemy = manager.GetCharacterFactory()->GetCharacter(blob, nullptr, true, false, false, -1);
        enemy->Object().SetParent(manager.AliensContainer(), false);
        enemy->Object().SetPosition(centre + random.OnUnitCircle() * random.Range(3.0f, 12.0f));
        enemy->GetCharacter()->GetStat(Stat::StatType::life)->SetMaxValue(1e9f);
        enemy->GetCharacter()->GetStat(Stat::StatType::life)->SetValue(1e9f);
    }
    manager.GetPlayer()->GetStat(Stat::StatType::life)->SetMaxValue(1e9f);
    manager.GetPlayer()->GetStat(Stat::StatType::life)->SetValue(1e9f);
    eng::KeepUnderVeils(state.range(1) == 1);
    eng::Runtime::Advance(60);
    if (state.range(0) == 1) {
        auto* data = manager.PlayerData();
        data->AddExp(data->Threshold(data->Level()) - data->Exp());
        for (int i = 0; i < 120; ++i) {
            const eng::Popup* shown = Drovenix::UI::UpgradeScreenPopup::Shown(manager);
            if (shown && shown->IsShown() && !shown->Animating()) break;
            eng::Runtime::Step();
        }
        if (!Drovenix::UI::UpgradeScreenPopup::Shown(manager)) {
            state.SkipWithError("the level-up cards did not come");
            return;
        }
    }
    for (auto _ : state) {
        eng::Runtime::Step();
        benchmark::DoNotOptimize(window->ReadPixel({540, 960}));
    }
    state.counters["drawCalls"] = eng::Graphics::Stats().drawCalls;
    state.counters["quads"] = eng::Graphics::Stats().quads;
    state.counters["keptPixels"] = eng::Graphics::Stats().keptPixels;
    eng::KeepUnderVeils(true);
    eng::Runtime::ResetActive();
    window.reset();
}
BENCHMARK(RunFrameDrawn)
    ->ArgNames({"cards", "kept"})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
