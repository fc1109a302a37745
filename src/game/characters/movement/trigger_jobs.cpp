/*
 * Circle tests over flat arrays, with one step per index that writes only that index's results.
 * For the enemy side, Resize comes first, then the gathered values, then Bin if the grid is used,
 * then the steps; both step forms share the same test and recording. The player side has a single
 * circle to test against and needs no grid.
 */
#include "game/characters/movement/trigger_jobs.h"

#include <algorithm>

namespace Drovenix::Gameplay {

void CheckTriggersVSEnemiesJob::Resize(int bodies, int triggers) {
    ZeroFill(static_cast<std::size_t>(bodies), Position, Radius);
    // Body i owns ten slots from i * 10 on, and -1 marks a free one, which readers take as the end
    // of the list.
    Collided.assign(static_cast<std::size_t>(bodies) * MaxCollisions, -1);
    ZeroFill(static_cast<std::size_t>(triggers), TPosition, TVelocity, TRadius, TMovableTrigger);
}

bool CheckTriggersVSEnemiesJob::Touches(int i, int j) const {
    const float dx = TPosition[j].x - Position[i].x;
    const float dy = TPosition[j].y - Position[i].y;
    const float rsum = Radius[i] + TRadius[j];
    // Squares avoid a root, and circles that just meet do not touch: radii 1 and 2 at distance 3
    // compare 9 < 9.
    return dx * dx + dy * dy < rsum * rsum;
}

void CheckTriggersVSEnemiesJob::Record(int i, int j, int& slot) {
    Collided[i * MaxCollisions + slot] = j;
    // The slot stops at 9: if triggers 0 to 11 all touch, slots 0 to 8 keep 0 to 8 and slot 9 ends
    // with 11.
    slot = std::min(slot + 1, MaxCollisions - 1);
}

void CheckTriggersVSEnemiesJob::StepAllPairs(int i) {
    int slot = 0;
    for (int j = 0; j < Triggers(); ++j)
        if (Touches(i, j)) Record(i, j, slot);
}

void CheckTriggersVSEnemiesJob::StepWithGrid(int i, const BodyGrid& grid, std::vector<int>& scratch) {
    if (grid.Oversized(Radius[i])) {
        StepAllPairs(i);
        return;
    }
    // Most of a crowd is nowhere near a small trigger: one look tells.
    const bool alone = grid.NoneNear(Position[i]);
    if (!alone) grid.Gather(Position[i], -1, -1, scratch);
    int slot = 0;
    for (int j : alone ? grid.Always() : scratch)
        if (Touches(i, j)) Record(i, j, slot);
}

void CheckTriggersVSEnemiesJob::Bin(BodyGrid& grid) const {
    grid.Reset(Triggers(), true);
    for (int j = 0; j < Triggers(); ++j) grid.Insert(j, TPosition[j], TRadius[j]);
}

void CheckTriggersVSEnemiesJob::RunAllPairs() {
    for (int i = 0; i < Bodies(); ++i) StepAllPairs(i);
}

void CheckTriggersVSEnemiesJob::RunWithGrid(BodyGrid& grid) {
    std::vector<int> scratch;
    Bin(grid);
    for (int i = 0; i < Bodies(); ++i) StepWithGrid(i, grid, scratch);
}

void CheckTriggersVSPlayerJob::Resize(int count) {
    ZeroFill(static_cast<std::size_t>(count), Position, Velocity, Radius, Collided, ToDestroy, MovableTrigger);
}

void CheckTriggersVSPlayerJob::Step(int i) {
    if (MovableTrigger[i]) Position[i] += Velocity[i];
    const float dx = PlayerPosition.x - Position[i].x;
    const float dy = PlayerPosition.y - Position[i].y;
    const float rsum = Radius[i] + PlayerRadius;
    const float d2 = dx * dx + dy * dy;
    // Touching is tested first, so a trigger is never marked as both touching and too far.
    if (d2 < rsum * rsum)
        Collided[i] = 1;
    else if (d2 > MaxDistance * MaxDistance)
        ToDestroy[i] = 1;
}

}  // namespace Drovenix::Gameplay
