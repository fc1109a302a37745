/*
 * Walks through a zoom schedule by index and animates the camera's half height to each entry's
 * size. Start picks the schedule, Update waits for the current entry's moment, and PlayZoom
 * announces the change and starts the tween.
 */
#include "game/enemies/camera_zoom.h"

#include "game/run/game_time.h"
#include "game/run/run_context.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<CameraZoom, SOCameraZoomData>();
}  // namespace

void SOCameraZoomData::CameraZoomEntry::Describe(Schema<CameraZoomEntry>& schema) {
    schema.Field("ZoomStartTime", &CameraZoomEntry::ZoomStartTime)
        .Field("ZoomTransitionDuration", &CameraZoomEntry::ZoomTransitionDuration)
        .Field("CameraSize", &CameraZoomEntry::CameraSize);
}

void SOCameraZoomData::Describe(Schema<SOCameraZoomData>& schema) { schema.Field("Data", &SOCameraZoomData::Data); }

void CameraZoom::Describe(Schema<CameraZoom>& schema) {
    schema.Field("gameCamera", &CameraZoom::gameCamera).Field("zoomData", &CameraZoom::zoomData);
}

// A level with a zoom schedule of its own plays that one.
void CameraZoom::Start() {
    currentDataIndex = 0;
    const auto* map = RunContext::MapDataOf(*this);
    if (map && map->cameraSettings.ZoomData) zoomData = map->cameraSettings.ZoomData;
}

void CameraZoom::Update() {
    if (!RunContext::StartedIn(*this) || !zoomData) return;
    if (currentDataIndex >= static_cast<int>(zoomData->Data.size())) return;
    const auto& entry = zoomData->Data[static_cast<std::size_t>(currentDataIndex)];
    const GameTime* clock = GameTime::Instance();
    // Boss time is added to the start, so an entry at 60 s with 20 s of boss time plays after 80
    // s. Just the current entry is tested: one with an earlier time further down the list waits
    // its turn.
    if (!(GameNow() > entry.ZoomStartTime + (clock ? clock->BossTime() : 0))) return;
    PlayZoom(entry.CameraSize, entry.ZoomTransitionDuration);
    ++currentDataIndex;
}

void CameraZoom::PlayZoom(float size, float duration) {
    // Raised before the camera check, so listeners hear of the change even without a camera.
    OnCameraZoom(duration);
    if (!gameCamera) return;
    Ref<Camera> camera = gameCamera;
    TweenTo<float>(
        this, [camera] { return camera ? camera->halfHeight : 0.0f; },
        [camera](float value) {
            if (camera) camera->halfHeight = value;
        },
        size, duration);
}

}  // namespace Drovenix::Gameplay
