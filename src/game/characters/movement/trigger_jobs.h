#pragma once

#include <vector>

#include "game/characters/movement/body_grid.h"

namespace Drovenix::Gameplay {

/// Which player-side triggers touch each solid body. A body keeps at most
/// `MaxCollisions` contacts a frame: the first nine touching triggers by
/// index, then the last touching one in the final slot. The grid form sorts
/// the touching triggers before that cap, so it reports what testing every
/// pair reports.
struct CheckTriggersVSEnemiesJob final {
    static constexpr int MaxCollisions = 10;

    std::vector<Vec2> Position;
    std::vector<float> Radius;
    std::vector<int> Collided;
    std::vector<Vec2> TPosition;
    std::vector<Vec2> TVelocity;
    std::vector<float> TRadius;
    std::vector<char> TMovableTrigger;

    void Resize(int bodies, int triggers);
    int Bodies() const { return static_cast<int>(Position.size()); }
    int Triggers() const { return static_cast<int>(TPosition.size()); }
    int GetCollision(int body, int slot) const { return Collided[body * MaxCollisions + slot]; }

    void StepAllPairs(int i);
    void StepWithGrid(int i, const BodyGrid& grid, std::vector<int>& scratch);
    /// Bins the triggers (they do not move during the job).
    void Bin(BodyGrid& grid) const;
    void RunAllPairs();
    void RunWithGrid(BodyGrid& grid);

private:
    bool Touches(int i, int j) const;
    void Record(int i, int j, int& slot);
};

/// Which enemy-side triggers touch the player, and which are too far from it.
/// A movable trigger is moved first and tested where it lands.
struct CheckTriggersVSPlayerJob final {
    std::vector<Vec2> Position;
    std::vector<Vec2> Velocity;
    std::vector<float> Radius;
    std::vector<char> Collided;
    std::vector<char> ToDestroy;
    std::vector<char> MovableTrigger;
    Vec2 PlayerPosition{0, 0};
    float PlayerRadius = 0;
    float MaxDistance = 0;

    void Resize(int count);
    int Count() const { return static_cast<int>(Position.size()); }
    void Step(int i);
};

}  // namespace Drovenix::Gameplay
