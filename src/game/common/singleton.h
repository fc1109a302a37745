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

    static inline Ref<SingletonObject> instance;
};

}  // namespace Drovenix

namespace Drovenix::Tools {

/// Base of a component with one instance: `Instance()` finds the first T of
/// the loaded scenes and keeps it until it is destroyed.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (!cached) {
            T* found = Runtime::Active().FindObjectOfType<T>(true);
            if (!found) found = Runtime::Persistent().FindObjectOfType<T>(true);
            cached = found;
        }
        return cached.Get();
    }

private:
    static inline Ref<T> cached;
};

}  // namespace Drovenix::Tools
