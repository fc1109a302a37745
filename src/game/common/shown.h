#pragma once

#include <type_traits>

#include "game/common/engine.h"

namespace Drovenix {

/// Switches an object on or off; nothing when there is none (a reference the
/// content left empty, or an object already gone).
inline void SetShown(SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
inline void SetShown(const Ref<SceneObject>& object, bool shown) { SetShown(object.Get(), shown); }

/// The same for the object a component sits on.
template <class C>
requires std::is_base_of_v<Component, C>
inline void SetShown(C* component, bool shown) {
    if (component) component->Object().SetActive(shown);
}
template <class C>
requires std::is_base_of_v<Component, C>
inline void SetShown(const Ref<C>& component, bool shown) { SetShown(component.Get(), shown); }

}  // namespace Drovenix
