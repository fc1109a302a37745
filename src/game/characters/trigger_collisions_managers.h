#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/jobs.h"
#include "game/characters/body_grid.h"
#include "game/characters/trigger_jobs.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

class Body2D;

/// Player-side triggers (weapon areas, shots, item areas on the "Player"
/// layer) against every solid body off that layer. It keeps, per body, the
/// triggers that touched it last time, so a new contact raises enter and
/// stay, a lasting one stay, and an ended one (also by either body going
/// away) exit, all on the solid body with the trigger as argument.
class TriggerVSEnemiesCollisionsManager final : public Component {
public:
    static void Describe(Schema<TriggerVSEnemiesCollisionsManager>& schema);

    void OnBodyEnabled(Body2D& body);
    void OnBodyDisabled(Body2D& body);
    int GetCollision(int bodyIndex, int collisionIndex) const { return job.GetCollision(bodyIndex, collisionIndex); }
    bool CheckWasInCollision(const Body2D& body, const Body2D& other) const;
    bool CheckIsInCollision(const Body2D& body, const Body2D& other) const;

    bool useGrid = true;

private:
    using Contacts = std::unordered_map<ObjectId, std::vector<Ref<Body2D>>>;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void PerformExitCollisions(Body2D& body);
    void PerformMissExitCollisions();
    static bool Holds(const Contacts& table, const Body2D& body, const Body2D& other);

    int playerLayer = 0;
    std::vector<Ref<Body2D>> lastBodies2D;
    std::vector<Ref<Body2D>> bodies2D;
    std::vector<Ref<Body2D>> currentBodies2D;
    std::vector<Ref<Body2D>> tBodies2D;
    std::vector<Ref<Body2D>> currentTBodies2D;
    CheckTriggersVSEnemiesJob job;
    BodyGrid grid;
    std::vector<int> scratch;
    JobHandle jobHandle;
    bool scheduled = false;
    Contacts lastCollisions;
    Contacts currentCollisions;
};

/// Enemy-side triggers (shots and areas on the "Enemies" layer) against the
/// player's circle: enter in the first frame of a contact, stay after, exit
/// when it ends; triggers that drift too far from the player are removed.
class TriggerVSPlayerCollisionsManager final : public Component {
public:
    static void Describe(Schema<TriggerVSPlayerCollisionsManager>& schema);

    void OnBodyEnabled(Body2D& body);
    void OnBodyDisabled(Body2D& body);

    /// In multiples of the camera's half height.
    float maxDistanceToDestroy = 3;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    int enemyLayer = 0;
    std::vector<Ref<Body2D>> bodies2D;
    std::vector<Ref<Body2D>> currentBodies2D;
    CheckTriggersVSPlayerJob job;
    JobHandle jobHandle;
    bool scheduled = false;
    bool gathered = false;
};

}  // namespace Drovenix::Gameplay
