/*
 * Keeps the first component to wake and destroys the object of each later one.
 */
#include "game/common/singleton.h"

namespace Drovenix {

namespace {
const bool registered = RegisterClasses<SingletonObject>();
}

void SingletonObject::Awake() {
    if (instance && instance.Get() != this) {
        Destroy(Object());
        return;
    }
    instance = this;
    // Persistence is marked on the topmost parent, so the whole tree above this object is kept.
    SceneObject* root = &Object();
    while (root->Parent()) root = root->Parent();
    Runtime::MarkPersistent(*root);
}

}  // namespace Drovenix
