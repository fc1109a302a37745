#pragma once

// Internal to the scene folder: the state the lifecycle, the objects, the
// components and the runtime share.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/scene/routine.h"
#include "engine/scene/runtime.h"

namespace eng::scene_detail {

struct RoutineEntry {
    RoutineId id;
    Component* owner;
    ObjectId ownerId;
    std::vector<Routine::Handle> stack;
    /// Its frame is executing: a stop from inside it (the routine
    /// deactivating or destroying its own object) waits until it suspends.
    bool running = false;
    bool stopped = false;
};

/// Ends a routine: its frames are destroyed now, or, while one of them is
/// executing, as soon as it suspends.
void StopRoutineEntry(RoutineEntry& entry);

struct World {
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Empty", Scene::Kind::Live);
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("Persistent", Scene::Kind::Persistent);
    std::unique_ptr<Scene> templates = std::make_unique<Scene>("Templates", Scene::Kind::Templates);

    std::uint64_t frame = 0;
    std::uint64_t sequence = 0;
    int holdDepth = 0;

    // Every registered component in update order, and those added since the
    // last step began.
    std::vector<Component*> ordered;
    std::vector<Component*> added;
    // Parts of `ordered`, in its order: those not yet started, among which
    // a step looks for components to start, and those with an `Update` or
    // a `LateUpdate` of their own (all until their first call shows
    // otherwise). Listing changes bump `lists`.
    std::vector<Component*> unstarted;
    std::vector<Component*> updating;
    std::vector<Component*> lateUpdating;
    std::uint64_t lists = 0;
    // While `lateUpdating` runs: the component whose `LateUpdate` is being
    // called and its place, which a component listed again before it moves on.
    const Component* lateRunning = nullptr;
    std::size_t* lateAt = nullptr;

    std::deque<RoutineEntry> routines;
    RoutineId nextRoutine = 1;

    std::vector<SceneObject*> doomedObjects;
    std::vector<Component*> doomedComponents;

    std::vector<std::function<void()>> hooks[5];

    std::mutex postedLock;
    std::vector<std::function<void()>> posted;

    std::vector<std::string> layers{"Default"};
    std::vector<std::function<bool()>> pendingChecks;
    std::shared_ptr<SceneLoad> load;
};

inline World& TheWorld() {
    static World* world = new World();
    return *world;
}

inline bool Before(const Component* a, const Component* b) {
    int oa = a->Class().ExecutionOrder(), ob = b->Class().ExecutionOrder();
    return oa != ob ? oa < ob : false;
}

inline std::string Describe(Component& component) {
    return fmt::format("{} ({})", component.Object().Path(),
                       component.Class().Registered() ? component.Class().Name() : std::string_view("component"));
}

}  // namespace eng::scene_detail
