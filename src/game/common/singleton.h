#pragma once

#include "game/common/engine.h"

namespace Drovenix {

/// Only the first of these survives: later ones destroy their own object.
/// The survivor's object outlives scene changes.
class SingletonObject final : public Component {
public:
    static SingletonObject* Instance() { return instance.Get(); }

private:
    void Awake() override;

    // Outlives every run: the one object that stays across scene changes.
    static inline Ref<SingletonObject> instance;
};

/// Base of a component a scene holds one of, reached through `Instance()`:
/// the latest to wake, until it is destroyed. One that keeps the first
/// instead calls `KeepFirst` from its own `Awake`.
template <class T>
class SceneInstanceOf : public Component {
public:
    static T* Instance() { return instance.Get(); }

protected:
    void Awake() override { instance = static_cast<T*>(this); }
    /// Takes the place when it is free and says so; a later one destroys
    /// itself and says no, so that its `Awake` goes no further.
    bool KeepFirst() {
        if (instance && instance.Get() != static_cast<T*>(this)) {
            Destroy(*this);
            return false;
        }
        instance = static_cast<T*>(this);
        return true;
    }
    void OnDestroy() override {
        if (instance.Get() == static_cast<T*>(this)) instance = nullptr;
    }

    // The holder of each such class: it follows the scene's own copy and tests
    // false once that is gone, so a new scene's copy takes its place.
    static inline Ref<T> instance;
};

}  // namespace Drovenix
