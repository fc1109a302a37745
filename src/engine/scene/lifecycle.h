#pragma once

// Internal to the scene folder: the steps that wake, enable, disable and
// destroy components, shared by the runtime, the loader and copying.

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"

namespace eng {

struct Lifecycle {
    /// While held, new components do not wake; the holder wakes the tree.
    struct Hold {
        Hold();
        ~Hold();
    };
    static bool Holding();

    static void Register(Component& component);
    /// Brings every component under `root` to the state its flags ask for:
    /// Awakes (by execution order), then OnEnables; or OnDisables.
    static void Refresh(SceneObject& root);
    static void RefreshAll(const std::vector<SceneObject*>& roots);
    static void RefreshComponent(Component& component);
    static void StopRoutinesOf(Component& component);
    static void Guard(Component& component, const char* step, void (Component::*call)());
    static void ProcessDestruction();
    static void DestroyNow(SceneObject& root);
    static void CollectDrawing(const SceneObject& object, std::vector<Component*>& out);
    static void PrefetchChildList(const SceneObject& object);
    static void PrefetchChildren(const SceneObject& object);
    static void RecomputeActive(SceneObject& object, bool parentActive);
    /// Calls `Update` (or `LateUpdate`) of the live, started components of
    /// the list in its order, and lists no more those that have none.
    static void RunUpdates(std::vector<Component*>& list, bool late);
    /// Where a component stands in the update lists: by execution order,
    /// then by registration.
    static std::pair<int, std::uint64_t> ListKey(const Component& component);
    /// Puts a resting component back on the late-update list, in its place.
    static void ListLate(Component& component);
    /// Takes the freed components out of the update lists.
    static void Unlist(const std::unordered_set<Component*>& freed);
    /// The components under the doomed objects that `known` lacks, now
    /// doomed too and added to it.
    static std::vector<Component*> GainedWhileDoomed(const std::vector<SceneObject*>& objects,
                                                     const std::vector<ObjectId>& objectIds,
                                                     std::unordered_set<Component*>& known);
};

}  // namespace eng
