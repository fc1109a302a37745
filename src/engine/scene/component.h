#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/object.h"

namespace eng {

class SceneObject;
class Routine;
using RoutineId = std::uint64_t;

/// Base of every behaviour attached to a scene object.
///
/// Steps, called by the engine: `Awake` once when the object is first active,
/// `OnEnable`/`OnDisable` as the component becomes live or stops, `Start`
/// once before its first `Update`, `Update` and `LateUpdate` every step, and
/// `OnDestroy`. Disabling stops the updates but not the routines;
/// deactivating or destroying the object ends those too.
class Component : public Referent {
public:
    ~Component() override;

    SceneObject& Object() const { return *object_; }
    const ClassInfo& Class() const { return *class_; }
    /// True when this is exactly a T (not a subclass).
    template <class T>
    bool Is() const {
        return class_ == &ClassOf<T>();
    }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    template <class T>
    T* Get() const;
    template <class T>
    T* GetInParent() const;
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;

    /// Runs the routine's first step at once; the rest follow frame by frame
    /// until it ends or the object is deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    Component() = default;
    /// For components that draw: the scene keeps count of them in every
    /// subtree, so a frame's gathering passes over objects that draw nothing.
    struct Draws {};
    explicit Component(Draws) : draws_(true) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that leaves these as they are is taken off the step's lists
    // at the first call; an override has no need to call them.
    virtual void Update() { updates_ = false; }
    virtual void LateUpdate() { lateUpdates_ = false; }
    /// For a `LateUpdate` that has nothing to do until something is asked of
    /// it (a crowd's thousands of idle inventories): called from it, the
    /// step lists the component no more; `WakeLateUpdate` lists it again in
    /// its place, so it runs where it would have run, this step if that place
    /// is still to come. Called anywhere else, resting does nothing.
    void RestLateUpdate();
    void WakeLateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class Runtime;
    friend struct Lifecycle;
    friend void Destroy(Component&);
    friend void Destroy(SceneObject&);

    SceneObject* object_ = nullptr;
    const ClassInfo* class_ = nullptr;
    std::uint64_t sequence_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroying_ = false;
    bool draws_ = false;
    bool updates_ = true;
    bool lateUpdates_ = true;
};

/// Marks an object (with its subtree) or a component for destruction at the
/// end of the frame; until then it still resolves. Destroying twice is harmless.
void Destroy(SceneObject& object);
void Destroy(Component& component);
template <class T>
void Destroy(const Ref<T>& ref) {
    if (T* target = ref.Get()) Destroy(*target);
}

/// Deep copy of an object tree (a template or a live object). References
/// inside the tree are remapped to the copies, those outside are shared;
/// only described fields are copied. If the copy is active in its new place,
/// every Awake runs, then every OnEnable, inside this call.
SceneObject& Instantiate(const SceneObject& source, SceneObject* parent = nullptr);
SceneObject& Instantiate(const SceneObject& source, Vec3 position, SceneObject* parent = nullptr);
template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& source, SceneObject* parent = nullptr);

}  // namespace eng

#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
