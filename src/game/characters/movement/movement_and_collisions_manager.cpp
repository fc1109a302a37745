#include "game/characters/movement/movement_and_collisions_manager.h"

#include <limits>

#include "engine/render/camera.h"
#include "engine/scene/prefetch.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_remover.h"
#include "game/characters/movement/body2d.h"
#include "game/run/game_time.h"

namespace Drovenix::Gameplay {

namespace {
const auto registered =
    RegisterClass<MovementAndCollisionsManager>("MovementAndCollisionsManager").SetExecutionOrder(-100);
}

void MovementAndCollisionsManager::Describe(Schema<MovementAndCollisionsManager>& schema) {
    schema.Field("useGrid", &MovementAndCollisionsManager::useGrid);
}

void MovementAndCollisionsManager::Awake() {
    enemyLayer = LayerIndex("Enemies");
    playerLayer = LayerIndex("Player");
    bodies2D.clear();
    currentBodies2D.clear();
}

void MovementAndCollisionsManager::OnBodyEnabled(Body2D& body) {
    if (!body.IsTrigger) bodies2D.emplace_back(body);
}

void MovementAndCollisionsManager::OnBodyDisabled(Body2D& body) {
    if (body.IsTrigger) return;
    auto found = std::find(bodies2D.begin(), bodies2D.end(), Ref<Body2D>(body));
    if (found != bodies2D.end()) bodies2D.erase(found);
}

void MovementAndCollisionsManager::Update() { Gather(); }

// The bodies and their objects lie all over the heap, and each step of the
// gather and the write-back is short: a body's first bytes, which hold all
// that these read of it, are asked for four turns of `Ahead` before its own,
// then its object; for the write-back then also the
// list of the object's children and, a turn before, the children, whose
// poses a move marks stale.
void MovementAndCollisionsManager::Prefetch(std::size_t i, bool moving) const {
    constexpr std::size_t Ahead = 4;
    const std::size_t count = currentBodies2D.size();
    // Asking for memory reads nothing, so a gone body's address does no harm.
    if (i + 4 * Ahead < count)
        if (const Body2D* body = currentBodies2D[i + 4 * Ahead].Unchecked()) eng::PrefetchBytes(body, body->HotBytes());
    if (i + 3 * Ahead < count)
        if (const Body2D* body = currentBodies2D[i + 3 * Ahead].Get()) eng::PrefetchWhole(&body->Object());
    if (!moving) return;
    if (i + 2 * Ahead < count)
        if (const Body2D* body = currentBodies2D[i + 2 * Ahead].Get()) eng::PrefetchChildList(body->Object());
    if (i + Ahead < count)
        if (const Body2D* body = currentBodies2D[i + Ahead].Get()) eng::PrefetchChildren(body->Object());
}

void MovementAndCollisionsManager::Gather() {
    currentBodies2D = bodies2D;
    const int count = static_cast<int>(currentBodies2D.size());
    job.Resize(count);
    distanceDestroy.assign(static_cast<std::size_t>(count), 0);
    Camera* camera = Camera::Main();
    const float halfHeight = camera ? camera->halfHeight : Camera::DefaultHalfHeight;
    for (int i = 0; i < count; ++i) {
        Prefetch(static_cast<std::size_t>(i), false);
        Body2D* b = currentBodies2D[static_cast<std::size_t>(i)].Get();
        if (!b) continue;
        const Vec3 at = b->Object().Position();
        job.Position[i] = Vec2{at.x + b->Offset.x, at.y + b->Offset.y};
        job.Velocity[i] = b->Velocity();
        job.Radius[i] = b->Radius;
        job.DistanceToPlayer[i] = std::numeric_limits<float>::infinity();
        job.Trigger[i] = b->IsTrigger;
        job.Collidable[i] = b->Collidable;
        job.Anchored[i] = b->Anchored;
        job.Collided[i] = -1;
        const int layer = b->Object().Layer();
        job.IsEnemy[i] = layer == enemyLayer;
        // Only the player's own body is "the player": turrets and the beacon
        // share its layer, and enemies must not measure against them.
        job.IsPlayer[i] = layer == playerLayer && dynamic_cast<const PlayerController*>(b->Controller());
        distanceDestroy[static_cast<std::size_t>(i)] = b->DestroyWithDistance;
        job.maxDistance[i] = halfHeight * b->DestroyDistanceFactor;
    }
    job.FindAnchored();
    if (useGrid) job.Bin(grid);
    Schedule(RunBatchesInOrder(count, MoveBodiesJob::BatchSize, [this](int i) {
        if (useGrid)
            job.StepWithGrid(i, grid);
        else
            job.StepAllPairs(i);
    }));
}

void MovementAndCollisionsManager::LateUpdate() {
    if (!Finish()) return;
    GameTime* clock = GameTime::Instance();
    if (clock && clock->Paused()) return;
    Apply();
}

// Far enemies: an ordinary one goes back to the pool (or is brought back
// when it may not be removed by distance); a boss is always brought back, so
// a fight can still be won; a semi-boss is destroyed, never pooled.
void MovementAndCollisionsManager::HandleFar(Body2D& body, int index) {
    CharacterController* controller = body.Controller();
    Character* character = controller ? controller->GetCharacter() : nullptr;
    if (!character) return;
    if (!character->IsEnemy() || character->IsSemiBoss())
        CharacterRemover::DestroyObject(body.Object());
    else if (!character->IsBoss() && distanceDestroy[static_cast<std::size_t>(index)])
        CharacterRemover::DestroyPooledObject(*controller);
    else
        controller->RepositionCloserToPlayer();
}

void MovementAndCollisionsManager::Apply() {
    const int count = static_cast<int>(currentBodies2D.size());
    for (int i = 0; i < count; ++i) {
        Prefetch(static_cast<std::size_t>(i), true);
        Body2D* b = currentBodies2D[static_cast<std::size_t>(i)].Get();
        if (!b) continue;
        b->distanceToPlayer = job.DistanceToPlayer[i];
        if (job.ToDestroy[i] && b->Controller()) {
            HandleFar(*b, i);
            continue;
        }
        if (!job.Trigger[i] && !job.Anchored[i])
            b->Object().SetPosition(Vec3{job.Position[i].x - b->Offset.x, job.Position[i].y - b->Offset.y, 0});
        const int partner = job.Collided[i];
        if (partner >= 0 && !(job.IsEnemy[i] && job.IsEnemy[partner]))
            if (Body2D* other = currentBodies2D[static_cast<std::size_t>(partner)].Get()) b->OnBodyCollision(*other);
    }
}

}  // namespace Drovenix::Gameplay
