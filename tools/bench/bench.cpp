// bench: the movement loop against every pair (the yardstick), the game's
// movement pass on the same crowd, whole simulated frames of the run scene
// with N live enemies closing on a player who holds five items, and the
// longest frame while chapter 1 loads and its first second plays; and, to
// set the whole frame against, a general physics library stepping the same
// crowd as the run frame. The run frame is also timed with the analytics
// channels listening, to set their cost against it.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "csv_table.h"
#include "engine/assets/content.h"
#include "engine/core/json_io.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/scene/templates.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_factory.h"
#include "game/characters/movement/body_grid.h"
#include "game/characters/movement/move_bodies_job.h"
#include "game/characters/so_character_data.h"
#include "game/characters/stat.h"
#include "game/enemies/alien_spawner.h"
#include "game/items/item.h"
#include "game/items/item_inventory.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/run/tables/so_levels_data.h"
#include "game/services/analytics/analytics_manager.h"

namespace {

using namespace Drovenix::Gameplay;
using eng::Vec2;

/// N enemies spread over the map around the player, closing on it.
MoveBodiesJob Crowd(int count) {
    eng::RandomStream random(1);
    MoveBodiesJob job;
    job.Resize(count);
    for (int i = 0; i < count; ++i) {
        const Vec2 direction = random.OnUnitCircle();
        job.Position[i] = direction * random.Range(3.0f, 30.0f);
        job.Velocity[i] = -direction * 0.04f;
        job.Radius[i] = 0.45f;
        job.Collidable[i] = 1;
        job.IsEnemy[i] = 1;
        job.maxDistance[i] = 36;
        job.Collided[i] = -1;
        job.DistanceToPlayer[i] = INFINITY;
    }
    job.IsEnemy[0] = 0;
    job.IsPlayer[0] = 1;
    job.Position[0] = Vec2{0, 0};
    return job;
}

/// N enemies that have closed in for two seconds: pressed round the player,
/// each body overlaps more neighbours than it may push out of.
MoveBodiesJob Pressed(int count) {
    eng::RandomStream random(1);
    MoveBodiesJob job = Crowd(count);
    for (int i = 1; i < count; ++i) {
        const Vec2 direction = random.OnUnitCircle();
        job.Position[i] = direction * random.Range(3.0f, 16.0f);
        job.Velocity[i] = -direction * 0.04f;
    }
    BodyGrid grid;
    for (int frame = 0; frame < 120; ++frame) {
        job.RunWithGrid(grid);
        for (int i = 0; i < count; ++i) {
            job.Collided[i] = -1;
            job.DistanceToPlayer[i] = INFINITY;
        }
    }
    return job;
}

/// The game's movement pass, through the body grid, over a fresh copy of the crowd each time.
void GridPass(benchmark::State& state, const MoveBodiesJob& crowd) {
    BodyGrid grid;
    for (auto _ : state) {
        MoveBodiesJob job = crowd;
        job.RunWithGrid(grid);
        benchmark::DoNotOptimize(job.Position.data());
    }
}

void PressedPass(benchmark::State& state) { GridPass(state, Pressed(static_cast<int>(state.range(0)))); }
BENCHMARK(PressedPass)->Arg(600)->Arg(2400)->Unit(benchmark::kMicrosecond);

/// The pressed crowd on a ground whose fourteen props block, as the later
/// chapters' are: beside `PressedPass`, the cost of a ground's obstacles.
void GroundPass(benchmark::State& state) {
    MoveBodiesJob crowd = Pressed(static_cast<int>(state.range(0)));
    eng::RandomStream random(2);
    for (int wall = 0; wall < 14; ++wall) {
        const int i = 1 + wall * (crowd.Count() - 1) / 14;
        crowd.Position[i] = random.OnUnitCircle() * random.Range(2.0f, 12.0f);
        crowd.Velocity[i] = Vec2{0, 0};
        crowd.Radius[i] = random.Range(0.4f, 0.8f);
        crowd.IsEnemy[i] = 0;
        crowd.Anchored[i] = 1;
    }
    GridPass(state, crowd);
}
BENCHMARK(GroundPass)->Arg(600)->Arg(2400)->Unit(benchmark::kMicrosecond);

void AllPairs(benchmark::State& state) {
    const MoveBodiesJob crowd = Crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        MoveBodiesJob job = crowd;
        job.RunAllPairs();
        benchmark::DoNotOptimize(job.Position.data());
    }
}
BENCHMARK(AllPairs)->Arg(600)->Arg(2400)->Unit(benchmark::kMicrosecond);

void MovementPass(benchmark::State& state) { GridPass(state, Crowd(static_cast<int>(state.range(0)))); }
BENCHMARK(MovementPass)->Arg(600)->Arg(2400)->Unit(benchmark::kMicrosecond);

/// A quiet, seeded start with an empty active scene of that name.
void FreshStart(std::string name) {
    eng::Log::SetConsoleLevel(eng::LogLevel::Error);
    eng::Random::Seed(1);
    eng::Runtime::ResetActive(std::move(name));
}

/// One shown frame: a step of the simulation, then the frame's drawing built.
void ShownFrame() {
    eng::Runtime::Step();
    eng::Graphics::BuildFrame();
}

/// The game's analytics manager with every channel, living across scenes as
/// the logo scene leaves it; none when `subscribed` is false.
void StartAnalytics(bool subscribed) {
    using namespace Drovenix::Services::Analytics;
    eng::SceneObject* kept = eng::Runtime::Persistent().Find("Analytics");
    if (!subscribed) {
        if (kept) kept->SetActive(false);
        return;
    }
    if (kept) {
        kept->SetActive(true);
        return;
    }
    eng::SceneObject& object = eng::Runtime::Active().CreateObject("Analytics");
    object.SetActive(false);
    auto& manager = object.Add<AnalyticsManager>();
    for (const char* channel : {"data/analytics/vantorel", "data/analytics/attribution", "data/analytics/social"})
        manager.services.push_back(&eng::Assets::Load<SOAnalyticsService>(channel));
    // The bench has no back-end: the batch is never due, so no post fails in the timed frames.
    eng::Assets::ReadInto(*manager.services[0], eng::JsonDocument::Parse(R"({"sendInterval": 1e9})").Root(), true);
    object.SetActive(true);
}

void RunFrameOf(benchmark::State& state, bool analytics) {
    FreshStart("Levels");
    StartAnalytics(analytics);
    eng::Runtime::BuildScene(eng::Runtime::Active(), "scenes/Levels");
    eng::Runtime::Step();
    GameManager& manager = *GameManager::Instance();
    // The crowd is placed here, not by the level's waves.
    manager.CurrentMapData()->spawnData = nullptr;
    manager.AliensSpawner()->StartRun(false, 0);
    // The player holds five items, as late in a run.
    for (const char* item : {"templates/items/heat_shield", "templates/items/mower_blade",
                             "templates/items/rubber_ball", "templates/items/shield", "templates/items/fireball"}) {
        auto* held = eng::Templates::Get(item).Get<Drovenix::Items::Item>();
        held->SetLevel(0);
        manager.GetPlayer()->ItemsInventory->EquipItem(*held);
    }
    auto& blob = eng::Assets::Load<SOCharacterData>("data/characters/blob");
    eng::RandomStream random(2);
    const Vec2 centre = manager.GetPlayer()->Object().Position2D();
    for (int i = 0; i < state.range(0); ++i) {
        CharacterController* enemy = manager.GetCharacterFactory()->GetCharacter(blob, nullptr, true, false, false, -1);
        enemy->Object().SetParent(manager.AliensContainer(), false);
        enemy->Object().SetPosition(centre + random.OnUnitCircle() * random.Range(3.0f, 16.0f));
        enemy->GetCharacter()->GetStat(Stat::StatType::life)->SetMaxValue(1e9f);
        enemy->GetCharacter()->GetStat(Stat::StatType::life)->SetValue(1e9f);
    }
    eng::Runtime::Advance(2);
    // The most draw calls of any frame, over the timed frames (two seconds
    // of play and more).
    // A call of many quads is sent in pieces: the most of those too.
    int mostCalls = 0, mostPieces = 0;
    for (auto _ : state) {
        ShownFrame();
        mostCalls = std::max(mostCalls, eng::Graphics::Stats().drawCalls);
        mostPieces = std::max(mostPieces, eng::Graphics::Stats().drawPieces);
    }
    state.counters["drawCalls"] = mostCalls;
    state.counters["drawPieces"] = mostPieces;
    eng::Runtime::ResetActive();
    StartAnalytics(false);
}

void RunFrame(benchmark::State& state) { RunFrameOf(state, false); }
// At least two seconds of play are timed, so that the draw calls are counted over them.
BENCHMARK(RunFrame)->Arg(600)->Arg(2400)->MinTime(1.5)->Unit(benchmark::kMillisecond);

/// `RunFrame` with every analytics channel subscribed and polled each frame, as in the game.
void RunFrameWithAnalytics(benchmark::State& state) { RunFrameOf(state, true); }
BENCHMARK(RunFrameWithAnalytics)->Arg(600)->MinTime(1.5)->Unit(benchmark::kMillisecond);

// The crowd of `RunFrame/N` as rigid circles: the same radii, the same
// places drawn from the same stream, the player's body still at the centre,
// and each step every enemy's velocity set toward the player at its speed,
// as the chasing input does. After the same two seconds of closing in, one
// iteration is one 1/60 s step with the library's usual iterations.
void Box2DStep(benchmark::State& state) {
    const auto& blob = eng::Assets::Load<SOCharacterData>("data/characters/blob");
    const auto& survivor = eng::Assets::Load<SOCharacterData>("data/characters/survivor");
    const float speed = blob.Stats->GetStat(Stat::StatType::speed)->Value();
    constexpr float Step = 1.0f / 60;

    b2World world(b2Vec2(0, 0));
    b2BodyDef playerDef;
    playerDef.type = b2_staticBody;
    playerDef.position.Set(survivor.BodyOffset.x, survivor.BodyOffset.y);
    b2CircleShape playerShape;
    playerShape.m_radius = survivor.BodyRadius;
    world.CreateBody(&playerDef)->CreateFixture(&playerShape, 0);
    const b2Vec2 player = playerDef.position;

    eng::RandomStream random(2);
    std::vector<b2Body*> enemies;
    b2CircleShape shape;
    shape.m_radius = blob.BodyRadius;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1;
    fixture.friction = 0;
    for (int i = 0; i < state.range(0); ++i) {
        const Vec2 at = random.OnUnitCircle() * random.Range(3.0f, 16.0f) + blob.BodyOffset;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.position.Set(at.x, at.y);
        b2Body* body = world.CreateBody(&def);
        body->CreateFixture(&fixture);
        enemies.push_back(body);
    }
    auto step = [&] {
        for (b2Body* body : enemies) {
            b2Vec2 toward = player - body->GetPosition();
            toward.Normalize();
            body->SetLinearVelocity(speed * toward);
        }
        world.Step(Step, 8, 3);
    };
    for (int i = 0; i < 120; ++i) step();
    for (auto _ : state) step();
    state.counters["contacts"] = world.GetContactCount();
}
BENCHMARK(Box2DStep)->Arg(600)->Arg(2400)->Unit(benchmark::kMillisecond);

// One iteration loads the run scene as the play button does, steps and
// draws until the level has its player, then one more second; the counter
// is the longest of those frames, the one a player would see stall.
void RunLoad(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double longest = 0;
    int frames = 0;
    for (auto _ : state) {
        FreshStart("Empty");
        eng::Assets::Load<SOLevelsData>("data/levels/levels")
            .SetMap(Brackenspire::Data::MapType::Regular, Brackenspire::Chapters::_01_TheBigCrash);
        auto load = eng::Runtime::LoadScene("Levels");
        int after = -1;
        for (frames = 0; after < 60 && frames < 6000; ++frames) {
            const auto start = Clock::now();
            ShownFrame();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            const GameManager* manager = GameManager::Instance();
            if (after >= 0 || (load->done && manager && manager->GetPlayer())) ++after;
        }
    }
    state.counters["longestFrameMs"] = longest;
    state.counters["frames"] = frames;
    eng::Runtime::ResetActive();
}
BENCHMARK(RunLoad)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    eng::Content::Locate(argv[0]);
    eng::Atlases::Reload();
    const bool csv = bench::CsvTable::Asked(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (csv) {
        bench::CsvTable table;
        benchmark::RunSpecifiedBenchmarks(&table);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
