#include "game/characters/movement/move_bodies_job.h"

#include <cmath>

namespace Drovenix::Gameplay {

void MoveBodiesJob::Resize(int count) {
    ZeroFill(static_cast<std::size_t>(count), Position, Velocity, Radius, DistanceToPlayer, Trigger, Collidable,
             Anchored, Collided, IsEnemy, IsPlayer, ToDestroy, maxDistance);
}

// Enemies measure against the player only: a distant turret or beacon must
// not count as "the player" and send enemies beside the real one away.
[[gnu::always_inline]] inline MoveBodiesJob::Outcome MoveBodiesJob::Examine(int i, int j, int& budget) {
    const float dx = Position[j].x - Position[i].x;
    const float dy = Position[j].y - Position[i].y;
    const float rsum = Radius[i] + Radius[j];
    float len = std::sqrt(dx * dx + dy * dy);
    if (!(len >= 1e-5f)) len = 1e-5f;
    if (IsEnemy[i] && IsPlayer[j]) {
        DistanceToPlayer[i] = len;
        if (len > maxDistance[i]) {
            ToDestroy[i] = 1;
            return Outcome::Far;
        }
    }
    if (!(len < rsum)) return Outcome::None;
    --budget;
    Collided[i] = j;
    Collided[j] = i;
    if (Trigger[j] || !Collidable[i] || !Collidable[j]) return Outcome::Overlap;
    Position[i] = Vec2{Position[j].x - rsum * (dx / len), Position[j].y - rsum * (dy / len)};
    return Outcome::Pushed;
}

[[gnu::always_inline]] inline bool MoveBodiesJob::Matters(int i, int j) const {
    if (IsEnemy[i] && IsPlayer[j]) return true;
    const float dx = Position[j].x - Position[i].x;
    const float dy = Position[j].y - Position[i].y;
    const float rsum = Radius[i] + Radius[j];
    const float squared = dx * dx + dy * dy;
    // Clearly apart: the square root could not come out below the sum.
    if (squared > rsum * rsum * 1.001f + 1e-6f) return false;
    float len = std::sqrt(squared);
    if (!(len >= 1e-5f)) len = 1e-5f;
    return len < rsum;
}

void MoveBodiesJob::FindAnchored() {
    anchored.clear();
    for (int i = 0; i < Count(); ++i)
        if (Anchored[i]) anchored.push_back(i);
}

// A wall stops the player too, who passes through other units, and it is
// met after the budgeted pushes and outside them, so that a crowd pressing
// on it never squeezes through.
void MoveBodiesJob::KeepOutOfWalls(int i) {
    if (Trigger[i]) return;
    for (const int wall : anchored) {
        const float dx = Position[wall].x - Position[i].x;
        const float dy = Position[wall].y - Position[i].y;
        const float rsum = Radius[i] + Radius[wall];
        if (dx * dx + dy * dy >= rsum * rsum) continue;
        float len = std::sqrt(dx * dx + dy * dy);
        if (!(len >= 1e-5f)) len = 1e-5f;
        Position[i] = Vec2{Position[wall].x - rsum * (dx / len), Position[wall].y - rsum * (dy / len)};
    }
}

void MoveBodiesJob::StepAllPairs(int i) {
    if (Anchored[i]) return;
    Position[i] += Velocity[i];
    int budget = MaxIterations;
    const int count = Count();
    for (int j = 0; j < count && budget > 0; ++j) {
        if (j == i || Anchored[j]) continue;
        if (Examine(i, j, budget) == Outcome::Far) return;
    }
    KeepOutOfWalls(i);
}

void MoveBodiesJob::StepWithGrid(int i, BodyGrid& grid) {
    if (grid.IsAlways(i)) {
        StepAllPairs(i);
        return;
    }
    if (Anchored[i]) return;
    Position[i] += Velocity[i];
    int budget = MaxIterations;
    // The 3 x 3 cells around the centre's cell hold every body that can
    // overlap a circle centred anywhere in it, in index order; of those, only
    // the cells that come within the widest possible overlap of the centre
    // are walked. A push that keeps the centre in its cell and brings no
    // other cell within reach keeps them valid, so the scan goes on past the
    // last body examined, which is what a fresh search from there would find;
    // otherwise the scan starts again from there.
    const float reach = Radius[i] + grid.MaxRadius();
    BodyGrid::Cell cell = grid.CellOf(Position[i]);
    unsigned cells = grid.Within(cell, Position[i], reach);
    BodyGrid::Scan scan(grid, cell, -1, cells);
    while (budget > 0) {
        const int j = scan.Next();
        if (j < 0) break;
        if (j == i || !Matters(i, j)) continue;
        const Outcome outcome = Examine(i, j, budget);
        if (outcome == Outcome::Far) {
            grid.Move(i, Position[i]);
            return;
        }
        if (outcome != Outcome::Pushed || budget <= 0) continue;
        const BodyGrid::Cell moved = grid.CellOf(Position[i]);
        const unsigned now = grid.Within(moved, Position[i], reach);
        if (moved != cell) {
            cell = moved;
            cells = now;
            scan.Restart(grid, cell, j, cells);
        } else if ((now & ~cells) != 0) {
            scan.Widen(grid, cell, j, now & ~cells);
            cells |= now;
        }
    }
    KeepOutOfWalls(i);
    grid.Move(i, Position[i]);
}

void MoveBodiesJob::Bin(BodyGrid& grid) const {
    const int count = Count();
    grid.Reset(count);
    for (int i = 0; i < count; ++i) {
        if (Anchored[i]) continue;
        if (IsPlayer[i])
            grid.InsertAlways(i);
        else
            grid.Insert(i, Position[i], Radius[i]);
    }
}

void MoveBodiesJob::RunAllPairs() {
    FindAnchored();
    for (int i = 0; i < Count(); ++i) StepAllPairs(i);
}

void MoveBodiesJob::RunWithGrid(BodyGrid& grid) {
    FindAnchored();
    Bin(grid);
    for (int i = 0; i < Count(); ++i) StepWithGrid(i, grid);
}

}  // namespace Drovenix::Gameplay
