#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// When the camera shows more or less of the map, in schedule time.
class SOCameraZoomData final : public DataAsset {
public:
    struct CameraZoomEntry {
        float ZoomStartTime = 0;           ///< Seconds of schedule time.
        float ZoomTransitionDuration = 1;  ///< Seconds.
        float CameraSize = 12;             ///< Half the visible height, world units.
        static void Describe(Schema<CameraZoomEntry>& schema);
    };

    static void Describe(Schema<SOCameraZoomData>& schema);

    std::vector<CameraZoomEntry> Data;
};

/// Widens or narrows the run's view at set moments of a level, one change a
/// frame, held back by boss fights like the waves. A resumed run replays
/// every change from the first, on purpose: the view ends where it was.
class CameraZoom final : public Component {
public:
    static void Describe(Schema<CameraZoom>& schema);

    /// (seconds of the change)
    static inline Event<float> OnCameraZoom;

    void PlayZoom(float size, float duration);
    int CurrentDataIndex() const { return currentDataIndex; }

    Ref<Camera> gameCamera;
    SOCameraZoomData* zoomData = nullptr;

private:
    void Start() override;
    void Update() override;

    int currentDataIndex = 0;
};

}  // namespace Drovenix::Gameplay
