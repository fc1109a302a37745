#pragma once

#include <span>
#include <vector>

#include "game/characters/movement/body_grid.h"
#include "game/characters/movement/body_pass.h"
#include "game/characters/movement/trigger_jobs.h"

namespace Drovenix::Gameplay {

/// Player-side triggers (weapon areas, shots, item areas on the "Player"
/// layer) against every solid body off that layer. It keeps, per body, the
/// triggers that touched it last time, so a new contact raises enter and
/// stay, a lasting one stay, and an ended one (also by either body going
/// away) exit, all on the solid body with the trigger as argument.
class TriggerVSEnemiesCollisionsManager final : public BodyPass {
public:
    static void Describe(Schema<TriggerVSEnemiesCollisionsManager>& schema);

    void OnBodyEnabled(Body2D& body) override;
    void OnBodyDisabled(Body2D& body) override;
    int GetCollision(int bodyIndex, int collisionIndex) const { return job.GetCollision(bodyIndex, collisionIndex); }
    bool CheckWasInCollision(const Body2D& body, const Body2D& other) const;
    bool CheckIsInCollision(const Body2D& body, const Body2D& other) const;

    bool useGrid = true;

private:
    /// Per solid body, the triggers that touched it at one applying, all in
    /// one buffer and found straight by the slot of the body's id, so that a
    /// frame hashes nothing and allocates nothing once the buffers have grown
    /// to the crowd. A body that touched nothing keeps no list.
    class Contacts {
    public:
        void Clear();
        /// Stores a body's list unless it has one already (a body listed
        /// twice keeps its first).
        void Store(ObjectId body, std::span<const Ref<Body2D>> triggers);
        /// Whether the body has a list, and the list.
        bool Find(ObjectId body, std::span<const Ref<Body2D>>& triggers) const;
        bool Holds(ObjectId body, const Body2D& other) const;
        bool Empty() const { return stored_.empty(); }

    private:
        struct Entry {
            ObjectId id;
            std::uint32_t first = 0;
            std::uint32_t count = 0;
        };
        std::vector<Entry> slots_;
        std::vector<std::uint32_t> stored_;
        std::vector<Ref<Body2D>> triggers_;
    };

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void PerformExitCollisions(Body2D& body);
    void PerformMissExitCollisions();
    Contacts& LastCollisions() { return tables[last]; }
    Contacts& CurrentCollisions() { return tables[current]; }

    int playerLayer = 0;
    std::vector<Ref<Body2D>> lastBodies2D;
    std::vector<Ref<Body2D>> bodies2D;
    std::vector<Ref<Body2D>> currentBodies2D;
    std::vector<Ref<Body2D>> tBodies2D;
    std::vector<Ref<Body2D>> currentTBodies2D;
    CheckTriggersVSEnemiesJob job;
    BodyGrid grid;
    std::vector<int> scratch;
    // Two tables take turns: during an applying one holds the last contacts
    // and the other the current; after it both names mean the one just built.
    Contacts tables[2];
    int last = 0;
    int current = 0;
    std::vector<Ref<Body2D>> touching;
    /// By object slot, the applying at which a body was last listed, and its generation.
    struct Listed {
        std::uint64_t at = 0;
        std::uint32_t generation = 0;
    };
    std::vector<Listed> listedAt;
    std::uint64_t applying = 0;
    std::vector<ObjectId> gone;
};

/// Enemy-side triggers (shots and areas on the "Enemies" layer) against the
/// player's circle: enter in the first frame of a contact, stay after, exit
/// when it ends; triggers that drift too far from the player are removed.
class TriggerVSPlayerCollisionsManager final : public BodyPass {
public:
    static void Describe(Schema<TriggerVSPlayerCollisionsManager>& schema);

    void OnBodyEnabled(Body2D& body) override;
    void OnBodyDisabled(Body2D& body) override;

    /// In multiples of the camera's half height.
    float maxDistanceToDestroy = 3;

private:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    int enemyLayer = 0;
    std::vector<Ref<Body2D>> bodies2D;
    std::vector<Ref<Body2D>> currentBodies2D;
    CheckTriggersVSPlayerJob job;
    bool gathered = false;
};

}  // namespace Drovenix::Gameplay
