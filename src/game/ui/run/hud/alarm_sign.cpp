/*
 * Shows a warning sign when the camera zooms or a boss zone is enabled, and hides it again by a
 * delayed call.
 */
#include "game/ui/run/hud/alarm_sign.h"

#include "game/common/shown.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/camera_zoom.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<AlarmSign>();
}

void AlarmSign::Describe(Schema<AlarmSign>& schema) {
    schema.Field("signContainer", &AlarmSign::signContainer).Field("durationDelay", &AlarmSign::durationDelay);
}

void AlarmSign::OnEnable() {
    listening += Gameplay::CameraZoom::OnCameraZoom.Subscribe(this, &AlarmSign::ActivateSign);
    listening += Gameplay::BossZone::OnBossZoneEnabled.Subscribe(this, &AlarmSign::ActivateSign);
}

void AlarmSign::OnDisable() {
    listening.Clear();
    tween.Kill();
}

// With the default delay, an event of 2 s hides the sign after 3.5 s. The callback holds only the
// sign, so it needs nothing from this component.
void AlarmSign::ActivateSign(float duration) {
    SetShown(signContainer.Get(), true);
    Ref<SceneObject> sign = signContainer;
    tween = DelayedCall(this, durationDelay + duration, [sign] { SetShown(sign.Get(), false); });
}

}  // namespace Drovenix::UI
