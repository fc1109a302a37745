// The movement pass on a crowd closing in on the player: the plain loop that
// tests every pair (the yardstick) against the game's grid job.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/random.h"
#include "game/characters/body_grid.h"
#include "game/characters/move_bodies_job.h"

namespace {

using Drovenix::Gameplay::BodyGrid;
using Drovenix::Gameplay::MoveBodiesJob;

/// A player at the centre and `count` enemies of radius 0.45 on a ring of
/// radius 6 to 14, each walking towards the player at 1.5 to 3 units a second.
MoveBodiesJob Crowd(int count) {
    eng::RandomStream random;
    random.Seed(7);
    MoveBodiesJob job;
    job.Resize(count + 1);
    job.Position[0] = {0, 0};
    job.Radius[0] = 0.5f;
    job.Collidable[0] = 1;
    job.IsPlayer[0] = 1;
    job.maxDistance[0] = 1e9f;
    for (int i = 1; i <= count; ++i) {
        float angle = random.Range(0.0f, 6.2831853f);
        float distance = random.Range(6.0f, 14.0f);
        eng::Vec2 at{std::cos(angle) * distance, std::sin(angle) * distance};
        job.Position[i] = at;
        job.Velocity[i] = -at / distance * random.Range(1.5f, 3.0f) / 60.0f;
        job.Radius[i] = 0.45f;
        job.Collidable[i] = 1;
        job.IsEnemy[i] = 1;
        job.maxDistance[i] = 40;
    }
    return job;
}

void AllPairs(benchmark::State& state) {
    const MoveBodiesJob start = Crowd(static_cast<int>(state.range(0)));
    MoveBodiesJob job = start;
    int frames = 0;
    for (auto _ : state) {
        // A crowd that has piled up on the player is another workload: begin again every second.
        if (++frames % 60 == 0) {
            state.PauseTiming();
            job = start;
            state.ResumeTiming();
        }
        job.RunAllPairs();
        benchmark::ClobberMemory();
    }
}

void MovementPass(benchmark::State& state) {
    const MoveBodiesJob start = Crowd(static_cast<int>(state.range(0)));
    MoveBodiesJob job = start;
    BodyGrid grid;
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 60 == 0) {
            state.PauseTiming();
            job = start;
            state.ResumeTiming();
        }
        job.RunWithGrid(grid);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(AllPairs)->Arg(600)->Arg(2400)->Unit(benchmark::kMicrosecond);
BENCHMARK(MovementPass)->Arg(600)->Arg(2400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
