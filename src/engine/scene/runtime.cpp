/*
 * Drives the game in fixed steps and swaps the scenes under it. Step counts the frame, then takes
 * hooks, Starts, updates, routines, posted work and destruction in a set order; the game code it
 * calls may add, destroy or stop things, so the walks here work from copies, ids and fresh
 * lookups. State is shared through the World that TheWorld returns, whose posted queue is used
 * under a lock so that other threads can add to it. LoadScene only records a request, which Step
 * hands to FinishLoad once destruction is over.
 */
#include "engine/scene/runtime.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/scene/drawing_changes.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/world.h"

namespace eng {

using namespace scene_detail;

// The reference holds until ResetActive or FinishLoad puts another scene in place, so fetch it
// again rather than keep it across steps.
Scene& Runtime::Active() { return *TheWorld().active; }
Scene& Runtime::Persistent() { return *TheWorld().persistent; }
Scene& Runtime::Templates() { return *TheWorld().templates; }

// Does nothing for a child or for an object outside a live scene, so a second call on the same
// root is harmless: its scene is then the persistent one.
void Runtime::MarkPersistent(SceneObject& object) {
    if (object.parent_ || object.scene_->GetKind() != Scene::Kind::Live) return;
    auto& roots = object.scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &object; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots.erase(it);
    Scene& persistent = *TheWorld().persistent;
    // Each object has its own pointer to its scene, so the whole tree is rewritten; one left
    // behind would point at a scene that is freed at the next load.
    owned->ForEachInTree([&](SceneObject& o) { o.scene_ = &persistent; });
    // Only the list of roots changes. What each object in the tree has to draw stays as it was, so
    // the change is counted without marking any object.
    NoteDrawingChange();
    persistent.roots_.push_back(std::move(owned));
}

// Hooks of a phase run in the order they were added. Nothing here removes one, so whatever a hook
// captures has to outlive the last step and the quitting loop.
void Runtime::Hook(Phase phase, std::function<void()> hook) {
    TheWorld().hooks[static_cast<int>(phase)].push_back(std::move(hook));
}

namespace {

// A hook that throws a std::exception loses only the rest of its own work; the hooks after it
// still run.
void RunHooks(Phase phase) {
    for (auto& hook : TheWorld().hooks[static_cast<int>(phase)]) {
        try {
            hook();
        } catch (const std::exception& error) {
            LogError("engine step: {}", error.what());
        }
    }
}

/// As std::merge of the two (the list's own first among equals), but each
/// addition finds its place by halving: a step that adds a few components
/// does not touch every listed one.
void MergeInto(std::vector<Component*>& list, const std::vector<Component*>& added) {
    // Both inputs must already be sorted by Before. With list 1, 3, 5 and added 3', 4 the result
    // is 1, 3, 3', 4, 5: upper_bound puts 3' behind its equal, and the search for 4 goes on from
    // there.
    std::vector<Component*> merged;
    merged.reserve(list.size() + added.size());
    auto from = list.begin();
    for (Component* component : added) {
        auto at = std::upper_bound(from, list.end(), component, Before);
        merged.insert(merged.end(), from, at);
        merged.push_back(component);
        from = at;
    }
    merged.insert(merged.end(), from, list.end());
    list = std::move(merged);
}

// Sorting is stable, so components that Before holds equal keep the order in which they were
// added, in every list.
void MergeAdded() {
    World& world = TheWorld();
    if (world.added.empty()) return;
    auto added = std::move(world.added);
    // A moved-from vector has no promised contents, so it is emptied explicitly before it collects
    // again.
    world.added.clear();
    std::stable_sort(added.begin(), added.end(), Before);
    MergeInto(world.ordered, added);
    // Merging the same additions into a part of the list keeps that part in
    // the list's order.
    MergeInto(world.unstarted, added);
    MergeInto(world.updating, added);
    MergeInto(world.lateUpdating, added);
    // Tells Step that the lists are no longer the ones it began with.
    ++world.lists;
}

template <class F>
void ForEachOrdered(F&& step) {
    World& world = TheWorld();
    // The count is taken first, so components listed during the walk are not visited by it; the
    // second test in the loop covers a list that shrinks meanwhile.
    std::size_t count = world.ordered.size();
    for (std::size_t i = 0; i < count && i < world.ordered.size(); ++i) {
        Component* c = world.ordered[i];
        if (c->IsActiveAndEnabled() && !c->IsDestroying()) step(*c);
    }
}

/// Routines are listed as they start, so by rising id: a routine is found by
/// halving, not by walking every one (a crowd runs one each).
RoutineEntry* FindRoutine(RoutineId id) {
    // The pointer returned leads into the vector and is good only until routines are added or
    // erased. Code that runs a routine has to look its entry up again by id.
    auto& routines = TheWorld().routines;
    auto found = std::lower_bound(routines.begin(), routines.end(), id,
                                  [](const RoutineEntry& entry, RoutineId wanted) { return entry.id < wanted; });
    return found != routines.end() && found->id == id ? &*found : nullptr;
}

}  // namespace

// Phase 0 is the pass after Update and phase 1 the one after LateUpdate. Only the innermost
// routine, at the back of the stack, is asked; an ended or unknown id is never ready.
bool Runtime::RoutineReady(RoutineId id, int phase) {
    if (RoutineEntry* entry = FindRoutine(id); entry && !entry->stack.empty()) {
        auto& promise = entry->stack.back().promise();
        switch (promise.wait) {
            case Routine::WaitKind::None:
                return true;
            case Routine::WaitKind::NextFrame:
                // The frame test keeps a wait begun during Update from ending in the same step:
                // begun in frame 12, it ends in frame 13.
                return phase == 0 && TheWorld().frame > promise.frame;
            case Routine::WaitKind::EndOfFrame:
                // No frame is compared, so a wait begun during Update ends later in the same step.
                return phase == 1;
            case Routine::WaitKind::Seconds:
                // Steps land on whole multiples of the step, which a sum of
                // seconds misses by rounding: a wait lasts as many steps
                // whichever step it began at.
                return phase == 0 && Now() + TimeSlack >= promise.until;
            case Routine::WaitKind::Until:
                return phase == 0 && promise.condition();
            case Routine::WaitKind::Child:
                return true;
        }
    }
    return false;
}

// A coroutine may be destroyed only while suspended. One that stops itself is therefore just
// flagged, and DriveRoutine calls back here once it has returned from resume.
void scene_detail::StopRoutineEntry(RoutineEntry& entry) {
    if (entry.running) {
        entry.stopped = true;
        return;
    }
    for (auto handle : entry.stack) handle.destroy();
    entry.stack.clear();
    entry.stopped = false;
}

// Runs one routine until it waits for something other than a child, or ends. The stack holds the
// started routine at the bottom and the one it currently awaits on top; a negative phase skips the
// readiness test.
void Runtime::DriveRoutine(RoutineId id, int phase) {
    auto find = [id] { return FindRoutine(id); };
    for (RoutineEntry* entry = find(); entry && !entry->stack.empty(); entry = find()) {
        // Alive has to come before anything that follows the owner pointer, which may belong to a
        // freed component. An inactive object ends its routines rather than pausing them.
        if (!entry->owner || !ObjectTable::Alive(entry->ownerId) || entry->owner->IsDestroying() ||
            !entry->owner->Object().ActiveInHierarchy()) {
            for (auto handle : entry->stack) handle.destroy();
            entry->stack.clear();
            return;
        }
        Routine::Handle top = entry->stack.back();
        auto& promise = top.promise();
        if (promise.wait == Routine::WaitKind::Child) {
            // The child moves onto the stack and its parent's wait is cleared, so the parent is
            // ready to go on as soon as the child is popped.
            Routine::Handle child = std::exchange(promise.child, {});
            promise.wait = Routine::WaitKind::None;
            entry->stack.push_back(child);
            continue;
        }
        bool ready = false;
        // An Until condition is game code and may throw; the whole stack then ends, because the
        // wait could never be decided.
        try {
            ready = phase < 0 || RoutineReady(id, phase);
        } catch (const std::exception& error) {
            LogError("{}: routine condition: {}", Describe(*entry->owner), error.what());
            for (auto handle : entry->stack) handle.destroy();
            entry->stack.clear();
            return;
        }
        if (!ready) return;
        phase = -1;  // later steps of the same stack follow at once
        promise.wait = Routine::WaitKind::None;
        Component* owner = entry->owner;
        // While this is set, StopRoutineEntry leaves the frames alone.
        entry->running = true;
        top.resume();
        // The resumed code may have started routines and so moved the vector, which makes the old
        // pointer useless.
        entry = find();
        if (!entry) return;
        entry->running = false;
        if (entry->stopped) {
            StopRoutineEntry(*entry);
            return;
        }
        if (top.done()) {
            // The error lives in the coroutine's frame, so it is copied out before destroy frees
            // that frame.
            std::exception_ptr error = top.promise().error;
            entry->stack.pop_back();
            top.destroy();
            if (error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    LogError("{}: routine: {}", Describe(*owner), e.what());
                } catch (...) {
                    LogError("{}: routine: unknown exception", Describe(*owner));
                }
                // An error ends the routines awaiting the failed one too. It is not rethrown
                // inside them, so a parent cannot catch what its child throws.
                for (auto handle : entry->stack) handle.destroy();
                entry->stack.clear();
                return;
            }
            continue;
        }
        // A child just awaited gets its first step in the next round of the loop; any other wait
        // is left to a later pass.
        if (top.promise().wait != Routine::WaitKind::Child) return;
    }
}

void Runtime::RunRoutines(int phase) {
    World& world = TheWorld();
    // Ids are copied because driving a routine may start others and move the vector. Those started
    // meanwhile are not part of this pass.
    std::vector<RoutineId> ids;
    for (auto& entry : world.routines)
        if (!entry.stack.empty()) ids.push_back(entry.id);
    for (RoutineId id : ids) DriveRoutine(id, phase);
    // Ended routines stay listed with an empty stack until this sweep, which keeps the remaining
    // ids in the rising order FindRoutine needs.
    std::erase_if(world.routines, [](const RoutineEntry& entry) { return entry.stack.empty(); });
}

void Runtime::Step() {
    World& world = TheWorld();
    ++world.frame;
    RunHooks(Phase::Input);
    RunHooks(Phase::Replies);
    // Comes after the input and replies, so that components they make can get their Start in this
    // same step.
    MergeAdded();

    std::vector<Component*> starting;
    const std::uint64_t lists = world.lists;
    for (Component* c : world.unstarted)
        if (!c->started_ && c->IsActiveAndEnabled()) starting.push_back(c);
    // A Start may destroy a component further down, and its pointer alone would not show that. The
    // ids are taken while all are alive and tested before each pointer is used.
    std::vector<ObjectId> startingIds;
    for (Component* c : starting) startingIds.push_back(c->Id());
    for (std::size_t i = 0; i < starting.size(); ++i) {
        if (!ObjectTable::Alive(startingIds[i]) || starting[i]->started_ || !starting[i]->IsActiveAndEnabled())
            continue;
        starting[i]->started_ = true;
        Lifecycle::Guard(*starting[i], "Start", &Component::Start);
    }
    // `starting` runs in the order of `unstarted`: matched by pointer, only
    // those just started are looked at.
    if (!starting.empty() && world.lists == lists) {
        // With a, b, c, d unstarted and b, d starting, a and c match nothing and stay, b is
        // erased, and d stays if b's Start made it inactive. It is then tried again in a later
        // step.
        std::size_t next = 0;
        std::erase_if(world.unstarted, [&](Component* c) {
            if (next == starting.size() || c != starting[next]) return false;
            return starting[next++]->started_;
        });
    } else if (!starting.empty()) {
        std::erase_if(world.unstarted, [](const Component* c) { return c->started_; });
    }

    Lifecycle::RunUpdates(world.updating, false);
    RunRoutines(0);
    RunHooks(Phase::AfterUpdate);
    RunPosted();
    Lifecycle::RunUpdates(world.lateUpdating, true);
    RunRoutines(1);
    RunHooks(Phase::EndOfFrame);
    Lifecycle::ProcessDestruction();
    // Waits until here so that no update or routine of this step is running in the old scene when
    // it is freed.
    if (world.load && !world.load->done) FinishLoad();
    RunHooks(Phase::AfterDestroy);
}

void Runtime::Advance(int count) {
    for (int i = 0; i < count; ++i) Step();
}

void Runtime::Post(std::function<void()> work) {
    World& world = TheWorld();
    std::lock_guard lock(world.postedLock);
    world.posted.push_back(std::move(work));
}

void Runtime::RunPosted() {
    World& world = TheWorld();
    // Work posted by work runs in the next round of the same call. The limit keeps an item that
    // always posts itself from holding up the step: it runs 16 times and waits for the next call.
    for (int round = 0; round < 16; ++round) {
        std::vector<std::function<void()>> work;
        {
            // The lock is held only for the swap, so items can call Post themselves and other
            // threads are not kept waiting while they run.
            std::lock_guard lock(world.postedLock);
            work.swap(world.posted);
        }
        if (work.empty()) return;
        for (auto& item : work) {
            try {
                item();
            } catch (const std::exception& error) {
                LogError("task continuation: {}", error.what());
            }
        }
    }
}

// Multiplied from the frame count rather than summed, so rounding does not pile up: frame 90 gives
// 1.5 seconds.
double Runtime::Now() { return static_cast<double>(TheWorld().frame) * StepSeconds; }
std::uint64_t Runtime::Frame() { return TheWorld().frame; }

void Runtime::NotifyPause(bool paused) {
    ForEachOrdered([paused](Component& c) {
        try {
            c.OnApplicationPause(paused);
        } catch (const std::exception& error) {
            LogError("{}: OnApplicationPause: {}", Describe(c), error.what());
        }
    });
}

void Runtime::NotifyFocus(bool focused) {
    ForEachOrdered([focused](Component& c) {
        try {
            c.OnApplicationFocus(focused);
        } catch (const std::exception& error) {
            LogError("{}: OnApplicationFocus: {}", Describe(c), error.what());
        }
    });
}

void Runtime::NotifyQuit() {
    ForEachOrdered([](Component& c) { Lifecycle::Guard(c, "OnApplicationQuit", &Component::OnApplicationQuit); });
    // Pending work (saves under way) gets a bounded time to finish. Its
    // replies must still come in, or it waits the whole time for nothing.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // No step runs here, so the frame count stands still and routines do not advance; pending work
    // must finish through these hooks and posted work alone. The deadline is tested between rounds
    // and does not cut a slow hook short.
    while (std::chrono::steady_clock::now() < deadline) {
        RunHooks(Phase::Replies);
        RunHooks(Phase::AfterUpdate);
        RunPosted();
        RunHooks(Phase::AfterDestroy);
        if (!Runtime::HasPendingWork()) break;
        // A back-end in this process needs the processor to answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

namespace {

// A subscriber that throws is logged here, so it cannot break off the load that FinishLoad is in
// the middle of.
void Announce(Event<const std::string&>& event, const std::string& scene) {
    if (!event.HasSubscribers()) return;
    try {
        event(scene);
    } catch (const std::exception& error) {
        LogError("scene {} announced: {}", scene, error.what());
    }
}

void UnloadScene(Scene& scene) {
    // What the leaving objects make in the scene as they go (a popup that
    // hides may make the popup layer again) goes with it: the scene must be
    // empty before it is freed, or its last objects' components stay listed.
    for (int round = 0; scene.RootCount() > 0; ++round) {
        // Eight passes, rounds 0 to 7, are allowed before giving up; objects that are left then go
        // when the caller frees the scene.
        if (round == 8) {
            LogError("scene {}: its objects keep making new ones as they go; {} are left", scene.Name(),
                     scene.RootCount());
            break;
        }
        for (std::size_t i = 0; i < scene.RootCount(); ++i) Destroy(scene.Root(i));
        Lifecycle::ProcessDestruction();
    }
}

}  // namespace

// Swaps at once, without the end-of-step wait and without announcing either scene.
Scene& Runtime::ResetActive(std::string name) {
    World& world = TheWorld();
    UnloadScene(*world.active);
    world.active = std::make_unique<Scene>(std::move(name), Scene::Kind::Live);
    return *world.active;
}

// There is room for one request, so the last call before the end of the step wins.
std::shared_ptr<SceneLoad> Runtime::LoadScene(std::string name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = std::move(name);
    load->progress = 0.1f;
    TheWorld().load = load;
    return load;
}

void Runtime::FinishLoad() {
    World& world = TheWorld();
    auto load = world.load;
    // Cleared before any game code runs, so a LoadScene called while the old scene goes or the new
    // one wakes is kept for a later step.
    world.load.reset();
    // Copied, because the old scene and its name are gone when the announcement is made.
    const std::string unloaded = world.active->Name();
    UnloadScene(*world.active);
    world.active = std::make_unique<Scene>(load->name, Scene::Kind::Live);
    Announce(OnSceneUnloaded, unloaded);
    bool built = false;
    try {
        BuildScene(*world.active, "scenes/" + load->name);
        load->progress = 1;
        built = true;
    } catch (const std::exception& error) {
        // A failed build leaves the new scene active with whatever was built so far. The load
        // still counts as done, so waiting code goes on and has to look at error; OnSceneLoaded
        // stays silent.
        load->error = error.what();
        LogError("loading scene {}: {}", load->name, error.what());
    }
    load->done = true;
    if (built) Announce(OnSceneLoaded, load->name);
}

bool Runtime::Loading() { return TheWorld().load != nullptr; }

void Runtime::AddPendingCheck(std::function<bool()> pending) { TheWorld().pendingChecks.push_back(std::move(pending)); }

bool Runtime::HasPendingWork() {
    World& world = TheWorld();
    {
        // The lock is let go before the checks run, as they are outside code that may post work.
        std::lock_guard lock(world.postedLock);
        if (!world.posted.empty()) return true;
    }
    for (auto& check : world.pendingChecks)
        if (check()) return true;
    return false;
}

// The active and persistent scenes are emptied but stay in place, and the templates are not
// touched. Coroutine handles free nothing by themselves, so frames still on a stack are destroyed
// by hand.
void Runtime::Shutdown() {
    World& world = TheWorld();
    UnloadScene(*world.active);
    UnloadScene(*world.persistent);
    for (auto& entry : world.routines)
        for (auto handle : entry.stack) handle.destroy();
    world.routines.clear();
}

// The waits a routine can await.

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    frame = Runtime::Frame();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    wait = WaitKind::EndOfFrame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
    wait = WaitKind::Seconds;
    // Begun in frame 100, a wait of 0.5 seconds ends in frame 130.
    until = Runtime::Now() + s.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Until u) {
    wait = WaitKind::Until;
    condition = std::move(u.condition);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& child) {
    wait = WaitKind::Child;
    // Ownership of the frame leaves the Routine here. Otherwise its destructor would destroy the
    // child again after DriveRoutine had done so.
    this->child = child.Release();
    return {};
}

}  // namespace eng
