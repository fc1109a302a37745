#pragma once

#include <unordered_set>
#include <vector>

#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// Removal at the end of the frame. Code that wants a unit, shot or body gone
/// hands it over here; after the collision passes have applied their
/// results, objects are destroyed, pooled enemies handed back to their pool
/// and bodies disabled, each once, in the order asked. A remover serves the
/// requests of its own scene; in a scene without one nothing is removed.
class CharacterRemover final : public Component {
public:
    static void Describe(Schema<CharacterRemover>& schema);

    static inline Event<CharacterController&> OnCharacterRemoved;

    static void DestroyObject(SceneObject& character);
    /// Clears the unit's weapons and items at once, in every case.
    static void DestroyPooledObject(CharacterController& controller);
    static void DisableBody(Body2D& body);
    void PrintCurrentPool() const;

private:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    template <class T>
    struct Requests {
        std::vector<Ref<T>> order;
        std::unordered_set<ObjectId> members;
        bool Add(T& item) {
            if (!members.insert(item.Id()).second) return false;
            order.emplace_back(item);
            return true;
        }
        void Clear() {
            order.clear();
            members.clear();
        }
    };

    /// The remover of the scene `object` lies in; null when it has none.
    static CharacterRemover* Of(const SceneObject& object);

    Requests<SceneObject> objects;
    Requests<CharacterController> pooledObjects;
    Requests<Body2D> bodies;
};

}  // namespace Drovenix::Gameplay
