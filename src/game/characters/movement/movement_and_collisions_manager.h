#pragma once

#include <vector>

#include "game/characters/movement/body_grid.h"
#include "game/characters/movement/body_pass.h"
#include "game/characters/movement/move_bodies_job.h"

namespace Drovenix::Gameplay {

/// Moves the solid bodies. Each frame it copies every registered solid body
/// into flat buffers, runs the movement step of each (velocity, pushes out
/// of overlaps, distance to the player) as a job on one worker in index
/// order, and after the frame's updates writes the positions back, raises
/// the collision events and removes or brings back enemies that are too
/// far away. Nothing is applied while the game clock is paused. Two enemies
/// pressing on each other raise no collision: a crowd does that all the
/// time, and every listener passes over a body of its own layer.
class MovementAndCollisionsManager final : public BodyPass {
public:
    static void Describe(Schema<MovementAndCollisionsManager>& schema);

    void OnBodyEnabled(Body2D& body) override;
    void OnBodyDisabled(Body2D& body) override;
    std::size_t BodyCount() const { return bodies2D.size(); }

    /// Off tests every pair instead of the grid (the yardstick).
    bool useGrid = true;

private:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void Gather();
    void Apply();
    void HandleFar(Body2D& body, int index);
    /// Asks for the memory of the bodies a few places after `i`, with their
    /// children's when they are `moving`.
    void Prefetch(std::size_t i, bool moving) const;

    std::vector<Ref<Body2D>> bodies2D;
    std::vector<Ref<Body2D>> currentBodies2D;
    MoveBodiesJob job;
    std::vector<char> distanceDestroy;
    BodyGrid grid;
    int enemyLayer = 0;
    int playerLayer = 0;
};

}  // namespace Drovenix::Gameplay
