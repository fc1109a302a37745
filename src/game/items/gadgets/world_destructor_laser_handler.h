#pragma once

#include <vector>

#include "game/common/engine.h"

namespace Drovenix::Items {

/// The beams of the world destructor's strike: they come up one after
/// another, follow their moving heads, then go one after another, with the
/// spiral shown in between; then the strike's object switches off. All on
/// the game clock.
class WorldDestructorLaserHandler final : public Component {
public:
    static void Describe(Schema<WorldDestructorLaserHandler>& schema);

    /// The heads back at the strike's rim.
    void SetRadius();
    /// The farthest beam from the strike's centre, in the plane.
    float CurrentRadius() const { return currentRadius; }

    Ref<SceneObject> spiral;
    Vec3 offset{0, 0, 0};
    std::vector<Ref<SceneObject>> lasers;
    std::vector<Ref<SceneObject>> heads;
    float duration = 3;  ///< Game seconds of the whole strike.
    float radius = 1;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    Routine Beams();
    Routine Spiral();

    float currentRadius = 0;
    bool switchOff = false;
};

}  // namespace Drovenix::Items
