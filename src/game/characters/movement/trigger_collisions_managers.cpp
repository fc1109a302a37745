/*
 * Both managers work in two halves: Update copies bodies into a job's flat arrays and schedules a
 * pass over them, and LateUpdate calls Finish before it reads the results, moves objects and
 * raises contact events. Result indices refer to the current lists copied in Update, not to the
 * registered lists, which callbacks may change. To tell enter from stay, the first manager
 * compares two contact tables that swap roles at each applying, while the second keeps a flag on
 * each trigger body.
 */
#include "game/characters/movement/trigger_collisions_managers.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "game/characters/character_remover.h"
#include "game/characters/movement/body2d.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/run/run_context.h"

namespace Drovenix::Gameplay {

namespace {
const auto registeredEnemies =
    RegisterClass<TriggerVSEnemiesCollisionsManager>("TriggerVSEnemiesCollisionsManager").SetExecutionOrder(-100);
const auto registeredPlayer =
    RegisterClass<TriggerVSPlayerCollisionsManager>("TriggerVSPlayerCollisionsManager").SetExecutionOrder(-100);

// Erases at most one entry and keeps the order of the rest. A body that is not listed is ignored,
// which solid bodies on the player's layer rely on: they are never added, yet disabling them comes
// through here.
void RemoveFirst(std::vector<Ref<Body2D>>& list, Body2D& body) {
    auto found = std::find(list.begin(), list.end(), Ref<Body2D>(body));
    if (found != list.end()) list.erase(found);
}
}  // namespace

void TriggerVSEnemiesCollisionsManager::Describe(Schema<TriggerVSEnemiesCollisionsManager>& schema) {
    schema.Field("useGrid", &TriggerVSEnemiesCollisionsManager::useGrid);
}

void TriggerVSEnemiesCollisionsManager::Awake() { playerLayer = LayerIndex("Player"); }

void TriggerVSEnemiesCollisionsManager::OnBodyEnabled(Body2D& body) {
    const bool onPlayerLayer = body.Object().Layer() == playerLayer;
    // Only two of the four combinations take part: triggers on the player's layer and solid bodies
    // off it.
    if (body.IsTrigger && onPlayerLayer)
        tBodies2D.emplace_back(body);
    else if (!body.IsTrigger && !onPlayerLayer)
        bodies2D.emplace_back(body);
}

void TriggerVSEnemiesCollisionsManager::OnBodyDisabled(Body2D& body) {
    if (!body.IsTrigger)
        RemoveFirst(bodies2D, body);
    else if (body.Object().Layer() == playerLayer)
        RemoveFirst(tBodies2D, body);
}

void TriggerVSEnemiesCollisionsManager::Update() {
    // These copies fix what an index means for the frame: result i belongs to currentBodies2D[i]
    // until LateUpdate has applied it, even if bodies are enabled or disabled in between.
    currentBodies2D = bodies2D;
    currentTBodies2D = tBodies2D;
    const int bodies = static_cast<int>(currentBodies2D.size());
    const int triggers = static_cast<int>(currentTBodies2D.size());
    job.Resize(bodies, triggers);
    // A reference that no longer resolves keeps its place with the values Resize left, so the
    // later indices stay aligned; LateUpdate resolves it again and skips it.
    for (int i = 0; i < bodies; ++i)
        if (Body2D* b = currentBodies2D[static_cast<std::size_t>(i)].Get()) {
            job.Position[i] = b->Center();
            job.Radius[i] = b->Radius;
        }
    for (int t = 0; t < triggers; ++t)
        if (Body2D* b = currentTBodies2D[static_cast<std::size_t>(t)].Get()) {
            job.TPosition[t] = b->Center();
            job.TVelocity[t] = b->Velocity();
            job.TRadius[t] = b->Radius;
            job.TMovableTrigger[t] = b->movableTrigger;
        }
    // The grid has to be filled before the pass is scheduled, because the steps only read it.
    if (useGrid) job.Bin(grid);
    // Each body's contacts are its own, found from what was gathered now,
    // so the pass may run on any thread beside the movement pass; one that
    // no worker has taken by the time it is waited for runs on the waiter.
    std::function<void()> pass = [this, bodies] {
        // All steps share the one scratch buffer, so this loop must stay on a single thread.
        for (int i = 0; i < bodies; ++i)
            if (useGrid)
                job.StepWithGrid(i, grid, scratch);
            else
                job.StepAllPairs(i);
    };
    Schedule(RunOnPool(std::move(pass)));
}

// Resets only the slots that were filled, so the cost follows the number of touched bodies and not
// the size of the slot table.
void TriggerVSEnemiesCollisionsManager::Contacts::Clear() {
    for (std::uint32_t slot : stored_) slots_[slot] = Entry{};
    stored_.clear();
    triggers_.clear();
}

void TriggerVSEnemiesCollisionsManager::Contacts::Store(ObjectId body, std::span<const Ref<Body2D>> triggers) {
    // Empty lists are not stored, so a successful Find means at least one trigger.
    if (triggers.empty() || !body) return;
    // Growth at least doubles the table: with 64 slots, index 100 grows it to 128 and index 300 to
    // 301.
    if (body.index >= slots_.size()) slots_.resize(std::max<std::size_t>(body.index + 1, slots_.size() * 2));
    Entry& entry = slots_[body.index];
    if (entry.id == body) return;
    entry = Entry{body, static_cast<std::uint32_t>(triggers_.size()), static_cast<std::uint32_t>(triggers.size())};
    triggers_.insert(triggers_.end(), triggers.begin(), triggers.end());
    stored_.push_back(body.index);
}

// The span points into this table's buffer and holds only until the next Store or Clear on it.
// Exits can walk the last contacts while new ones are stored because those go to the other table.
// On failure the output is left untouched.
bool TriggerVSEnemiesCollisionsManager::Contacts::Find(ObjectId body, std::span<const Ref<Body2D>>& triggers) const {
    if (body.index >= slots_.size()) return false;
    const Entry& entry = slots_[body.index];
    if (!body || !(entry.id == body)) return false;
    triggers = std::span<const Ref<Body2D>>(triggers_.data() + entry.first, entry.count);
    return true;
}

bool TriggerVSEnemiesCollisionsManager::Contacts::Holds(ObjectId body, const Body2D& other) const {
    std::span<const Ref<Body2D>> triggers;
    if (!Find(body, triggers)) return false;
    const ObjectId id = other.Id();
    return std::any_of(triggers.begin(), triggers.end(), [id](const Ref<Body2D>& t) { return t.Id() == id; });
}

bool TriggerVSEnemiesCollisionsManager::CheckWasInCollision(const Body2D& body, const Body2D& other) const {
    return tables[last].Holds(body.Id(), other);
}

bool TriggerVSEnemiesCollisionsManager::CheckIsInCollision(const Body2D& body, const Body2D& other) const {
    return tables[current].Holds(body.Id(), other);
}

// Needs the body's new list stored first, since it ends whatever the last table has and the
// current one lacks. With triggers 3 and 5 last time and 5 and 8 now, only 3 gets an exit.
void TriggerVSEnemiesCollisionsManager::PerformExitCollisions(Body2D& body) {
    std::span<const Ref<Body2D>> found;
    if (!LastCollisions().Find(body.Id(), found)) return;
    for (const auto& trigger : found)
        if (Body2D* other = trigger.Get(); other && !CheckIsInCollision(body, *other)) body.OnExitBodyTrigger(*other);
}

void TriggerVSEnemiesCollisionsManager::PerformMissExitCollisions() {
    // Bodies of the last applying that are not in this one, each once; only
    // those that touched something then have anything to end.
    gone.clear();
    if (LastCollisions().Empty()) return;
    // Equal lists mean that no body has left, which spares the marking below. The sizes are
    // compared first, so std::equal cannot read past the shorter list.
    const bool same = lastBodies2D.size() == currentBodies2D.size() &&
                      std::equal(lastBodies2D.begin(), lastBodies2D.end(), currentBodies2D.begin());
    if (same) return;
    // A new stamp makes every earlier mark stale at once, so listedAt is never cleared. It is at
    // least 1 here, so a fresh slot holding 0 does not count as listed.
    ++applying;
    for (const auto& body : currentBodies2D) {
        const ObjectId id = body.Id();
        if (id.index >= listedAt.size()) listedAt.resize(std::max<std::size_t>(id.index + 1, listedAt.size() * 2));
        listedAt[id.index] = {applying, id.generation};
    }
    for (const auto& body : lastBodies2D) {
        const ObjectId id = body.Id();
        std::span<const Ref<Body2D>> found;
        if (!LastCollisions().Find(id, found)) continue;
        // The generation matters when a slot is reused: a new object in slot 7 must not hide that
        // the former owner of slot 7 has left.
        const bool listed = id.index < listedAt.size() && listedAt[id.index].at == applying &&
                            listedAt[id.index].generation == id.generation;
        if (listed) continue;
        if (std::find(gone.begin(), gone.end(), id) != gone.end()) continue;
        gone.push_back(id);
        if (Body2D* away = body.Get())
            for (const auto& trigger : found)
                if (Body2D* other = trigger.Get()) away->OnExitBodyTrigger(*other);
    }
}

void TriggerVSEnemiesCollisionsManager::LateUpdate() {
    // When nothing is applied the tables stay as they are, so contacts carry over instead of
    // ending.
    if (!Finish()) return;
    // Swaps the tables: with last at 0, table 1 is emptied and refilled while table 0 still
    // answers what touched before.
    current = 1 - last;
    CurrentCollisions().Clear();
    const int triggers = job.Triggers();
    for (int t = 0; t < triggers; ++t) {
        Body2D* b = currentTBodies2D[static_cast<std::size_t>(t)].Get();
        if (!b || !job.TMovableTrigger[t]) continue;
        // The job holds circle centres, so the offset comes off again: centre (4, 2), velocity (1,
        // 0) and offset (0, 1) put the object at (5, 1). The contacts applied below were tested
        // before this move.
        const Vec2 at = job.TPosition[t] + job.TVelocity[t] - b->Offset;
        b->Object().SetPosition(Vec3{at.x, at.y, 0});
    }
    const int bodies = job.Bodies();
    std::span<const Ref<Body2D>> before;
    // A body that touches nothing now but has a last list must still go on, or its exits would not
    // be raised. Slot 0 alone tells, because contacts fill from the front.
    for (int i = 0; i < bodies; ++i) {
        // Most of a crowd touches nothing now and touched nothing before.
        if (job.GetCollision(i, 0) < 0 &&
            !LastCollisions().Find(currentBodies2D[static_cast<std::size_t>(i)].Id(), before))
            continue;
        Body2D* b = currentBodies2D[static_cast<std::size_t>(i)].Get();
        if (!b) continue;
        touching.clear();
        for (int k = 0; k < CheckTriggersVSEnemiesJob::MaxCollisions; ++k) {
            const int j = job.GetCollision(i, k);
            if (j < 0) break;
            Body2D* trigger = currentTBodies2D[static_cast<std::size_t>(j)].Get();
            if (!trigger) continue;
            touching.emplace_back(*trigger);
            if (CheckWasInCollision(*b, *trigger)) {
                b->OnBodyTrigger(*trigger);
            } else {
                b->OnEnterBodyTrigger(*trigger);
                b->OnBodyTrigger(*trigger);
            }
        }
        // Stored only after the loop, when the list is complete, and before the exits that compare
        // against it.
        CurrentCollisions().Store(b->Id(), touching);
        PerformExitCollisions(*b);
    }
    PerformMissExitCollisions();
    // The table and the body list move on together, because the next search for departed bodies
    // looks up one in the other.
    last = current;
    lastBodies2D = currentBodies2D;
}

void TriggerVSPlayerCollisionsManager::Describe(Schema<TriggerVSPlayerCollisionsManager>& schema) {
    schema.Field("maxDistanceToDestroy", &TriggerVSPlayerCollisionsManager::maxDistanceToDestroy);
}

void TriggerVSPlayerCollisionsManager::Awake() { enemyLayer = LayerIndex("Enemies"); }

void TriggerVSPlayerCollisionsManager::OnBodyEnabled(Body2D& body) {
    if (body.IsTrigger && body.Object().Layer() == enemyLayer) bodies2D.emplace_back(body);
}

void TriggerVSPlayerCollisionsManager::OnBodyDisabled(Body2D& body) {
    if (!body.IsTrigger || body.Object().Layer() != enemyLayer) return;
    RemoveFirst(bodies2D, body);
    Player* player = RunContext::PlayerOf(*this);
    // A trigger that leaves while touching ends its contact here, as later updates no longer
    // gather it.
    if (body.LastCollided() && player && player->Body()) player->Body()->OnExitBodyTrigger(body);
}

void TriggerVSPlayerCollisionsManager::Update() {
    Player* player = RunContext::PlayerOf(*this);
    // Cleared before the early return, so that a frame without a player does not apply results of
    // an earlier gathering.
    gathered = false;
    if (!player || !player->Body()) return;
    currentBodies2D = bodies2D;
    const int count = static_cast<int>(currentBodies2D.size());
    job.Resize(count);
    job.PlayerPosition = player->Body()->Center();
    job.PlayerRadius = player->Body()->Radius;
    for (int i = 0; i < count; ++i)
        if (Body2D* b = currentBodies2D[static_cast<std::size_t>(i)].Get()) {
            job.Position[i] = b->Center();
            job.Velocity[i] = b->Velocity();
            job.Radius[i] = b->Radius;
            job.MovableTrigger[i] = b->movableTrigger;
        }
    Camera* camera = Camera::Main();
    // With a half height of 5 and the default factor of 3, triggers farther than 15 units from the
    // player are marked.
    job.MaxDistance = (camera ? camera->halfHeight : Camera::DefaultHalfHeight) * maxDistanceToDestroy;
    Schedule(RunWhenWaited([this, count] {
        for (int i = 0; i < count; ++i) job.Step(i);
    }));
    gathered = true;
}

void TriggerVSPlayerCollisionsManager::LateUpdate() {
    if (!Finish()) return;
    Player* player = RunContext::PlayerOf(*this);
    if (!gathered || !player || !player->Body()) return;
    Body2D& target = *player->Body();
    for (int i = 0; i < job.Count(); ++i) {
        Body2D* b = currentBodies2D[static_cast<std::size_t>(i)].Get();
        if (!b) continue;
        // The step has already added the velocity to this position, so only the offset is taken
        // off.
        if (job.MovableTrigger[i])
            b->Object().SetPosition(Vec3{job.Position[i].x - b->Offset.x, job.Position[i].y - b->Offset.y, 0});
        if (job.ToDestroy[i] && b->DestroyWithDistance) {
            CharacterRemover::DestroyObject(b->Object());
        } else {
            const bool touching = job.Collided[i];
            if (touching && b->LastCollided())
                target.OnBodyTrigger(*b);
            else if (touching)
                target.OnEnterBodyTrigger(*b);
            else if (b->LastCollided())
                target.OnExitBodyTrigger(*b);
        }
        // Comes last, because the choice between enter, stay and exit above reads the flag of the
        // previous applying.
        b->SetLastCollided(job.Collided[i]);
    }
}

}  // namespace Drovenix::Gameplay
