#pragma once

#include <vector>

#include "game/common/engine.h"
#include "game/common/singleton.h"

namespace eng {
class Camera;
}

namespace Drovenix::Gameplay {

/// Keeps an endless level without an edge along its endless axes: the
/// ground, the camera's confiner and the limits across that axis follow the
/// player, the limits that would close it are hidden, and the scattered
/// props wrap round so that the ground never runs bare.
class InifiniteMap final : public SceneInstanceOf<InifiniteMap> {
public:
    static void Describe(Schema<InifiniteMap>& schema);

    /// The camera whose confiner follows the player; set by the run controller.
    void SetCameraConfiner(Camera* camera);

    std::vector<Ref<SceneObject>> verticalMapLimits;
    std::vector<Ref<SceneObject>> horizontalMapLimits;
    Ref<SceneObject> map;
    /// Stays put in the world (even under `map`); its children wrap round
    /// the player within `propsHalfExtent`.
    Ref<SceneObject> props;
    Vec2 propsHalfExtent{32, 32};

private:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void MoveTo(const std::vector<Ref<SceneObject>>& limits, Vec3 to);
    void WrapProps(Vec2 around, bool vertical, bool horizontal);

    Ref<Camera> cameraConfiner;
    std::vector<Vec2> confiner;
    Vec3 confinerNode{0, 0, 0};
    bool started = false;
};

}  // namespace Drovenix::Gameplay
