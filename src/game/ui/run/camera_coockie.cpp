/*
 * Fits the mask to the camera's view at start and hands its borders to the material.
 */
#include "game/ui/run/camera_coockie.h"

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/run/game_manager.h"
#include "game/run/gameplay_stats.h"
#include "game/run/run_context.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<CameraCoockie>();
}

void CameraCoockie::Describe(Schema<CameraCoockie>& schema) {
    schema.Field("coockie", &CameraCoockie::coockie)
        .Field("size", &CameraCoockie::size)
        .Field("gradientSize", &CameraCoockie::gradientSize);
}

void CameraCoockie::Start() {
    virtualCamera = GetInParent<eng::Camera>();
    // The full height of the view. It must be set before SetCoockieSize, which divides by it.
    coockieSize = 2 * (virtualCamera ? virtualCamera->halfHeight : eng::Camera::DefaultHalfHeight);
    Object().SetLocalScale(Vec3{coockieSize, coockieSize, 1});
    const Gameplay::GameplayStats* stats = Gameplay::RunContext::SheetOf(*this);
    SetCoockieSize(size * (stats ? stats->DarkVisionFactor : 1));
}

void CameraCoockie::SetCoockieSize(float value) {
    size = value;
    if (!coockie) return;
    // With a half height of 10 the side is 20, so a size of 6 and a gradient of 2 give 0.3 and
    // 0.4.
    coockie->Values().SetFloat("_BorderIN", value / coockieSize);
    coockie->Values().SetFloat("_BorderOUT", (gradientSize + value) / coockieSize);
}

}  // namespace Drovenix::UI
