#include "game/ui/run/hud/alarm_sign.h"

#include "game/common/shown.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/camera_zoom.h"

namespace Drovenix::UI {

namespace {
const auto registered = RegisterClass<AlarmSign>("AlarmSign");
}

void AlarmSign::Describe(Schema<AlarmSign>& schema) {
    schema.Field("signContainer", &AlarmSign::signContainer).Field("durationDelay", &AlarmSign::durationDelay);
}

void AlarmSign::OnEnable() {
    Gameplay::CameraZoom::OnCameraZoom.Add(this, &AlarmSign::ActivateSign);
    Gameplay::BossZone::OnBossZoneEnabled.Add(this, &AlarmSign::ActivateSign);
}

void AlarmSign::OnDisable() {
    Gameplay::CameraZoom::OnCameraZoom.Remove(this, &AlarmSign::ActivateSign);
    Gameplay::BossZone::OnBossZoneEnabled.Remove(this, &AlarmSign::ActivateSign);
    tween.Kill();
}

void AlarmSign::ActivateSign(float duration) {
    SetShown(signContainer.Get(), true);
    Ref<SceneObject> sign = signContainer;
    tween = DelayedCall(this, durationDelay + duration, [sign] { SetShown(sign.Get(), false); });
}

}  // namespace Drovenix::UI
