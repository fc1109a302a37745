#pragma once

#include <vector>

#include "game/characters/movement/body_grid.h"

namespace Drovenix::Gameplay {

/// The flat buffers of one frame of the movement pass and the step of each
/// body: move by its velocity, push it out of at most five overlapped bodies
/// (examined by rising index), and for an enemy measure its distance to the
/// player and flag it when it is too far. An anchored body (a rock, a tree
/// trunk) takes no step, is never moved and is in no body's budget: each step
/// ends by pushing its body out of every anchored one, the player's too. Steps run one after another in
/// index order, so each sees the bodies below it already moved; the grid form
/// gives exactly the result of examining every pair.
struct MoveBodiesJob final {
    static constexpr int MaxIterations = 5;
    static constexpr int BatchSize = 100;

    std::vector<Vec2> Position;
    std::vector<Vec2> Velocity;
    std::vector<float> Radius;
    std::vector<float> DistanceToPlayer;
    std::vector<char> Trigger;
    std::vector<char> Collidable;
    std::vector<char> Anchored;
    std::vector<int> Collided;
    std::vector<char> IsEnemy;
    std::vector<char> IsPlayer;
    std::vector<char> ToDestroy;
    std::vector<float> maxDistance;

    /// Sizes every buffer for `count` bodies, zero-filled.
    void Resize(int count);
    int Count() const { return static_cast<int>(Position.size()); }

    /// The step of body `i` against every other body.
    void StepAllPairs(int i);
    /// The same step, examining only the grid's candidates.
    void StepWithGrid(int i, BodyGrid& grid);

    /// Lists the anchored bodies; call before the steps.
    void FindAnchored();
    /// Bins every body; call before the grid steps.
    void Bin(BodyGrid& grid) const;
    /// Every step in index order, with or without the grid.
    void RunAllPairs();
    void RunWithGrid(BodyGrid& grid);

private:
    enum class Outcome { None, Overlap, Pushed, Far };
    Outcome Examine(int i, int j, int& budget);
    /// Whether `Examine(i, j)` would act: the same test on the same numbers.
    bool Matters(int i, int j) const;
    /// Pushes body `i` out of every anchored body it still overlaps.
    void KeepOutOfWalls(int i);

    std::vector<int> anchored;
};

}  // namespace Drovenix::Gameplay
