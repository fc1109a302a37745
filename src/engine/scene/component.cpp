/*
 * Keeps a component's enabled state, late updates and routines, and takes requests to destroy.
 * Routines and doomed things are listed in the shared `World`, while `Lifecycle` carries out
 * changes of state. `Destroy` only marks and lists its target.
 */
#include "engine/scene/component.h"

#include "engine/scene/drawing_changes.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/world.h"

namespace eng {

using namespace scene_detail;

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before it has awoken, only the flag is kept.
    if (awoken_) Lifecycle::RefreshComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return live_; }

void Component::RestLateUpdate() {
    // Has no effect unless the world names this component as `lateRunning`.
    if (TheWorld().lateRunning == this) lateUpdates_ = false;
}

void Component::WakeLateUpdate() {
    if (lateUpdates_) return;
    lateUpdates_ = true;
    Lifecycle::ListLate(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    World& world = TheWorld();
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    // `enabled_` is not asked: a disabled component on an active object can still start one.
    if (!object_->ActiveInHierarchy() || destroying_) {
        // As on a deactivated object: the routine never runs.
        handle.destroy();
        return 0;
    }
    RoutineId id = world.nextRoutine++;
    // Listed first, as `DriveRoutine` is given only the id.
    world.routines.push_back(RoutineEntry{id, this, Id(), {handle}});
    Runtime::DriveRoutine(id);
    return id;
}

void Component::StopRoutine(RoutineId id) {
    for (auto& entry : TheWorld().routines) {
        if (entry.id != id || entry.owner != this) continue;
        StopRoutineEntry(entry);
    }
}

void Component::StopAllRoutines() { Lifecycle::StopRoutinesOf(*this); }

void Destroy(SceneObject& object) {
    if (object.destroying_) return;
    NoteDrawingChange(object);
    object.ForEachInTree([](SceneObject& o) {
        o.destroying_ = true;
        for (auto& c : o.components_) c->destroying_ = true;
    });
    // Only the root is listed; its marked children and components return early from a later
    // `Destroy`.
    TheWorld().doomedObjects.push_back(&object);
}

void Destroy(Component& component) {
    if (component.destroying_) return;
    NoteDrawingChange(component.Object());
    component.destroying_ = true;
    TheWorld().doomedComponents.push_back(&component);
}

}  // namespace eng
