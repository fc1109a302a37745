/*
 * Shows the sign when the mech's last seconds are announced and hides it after the time sent with
 * that event, counted in game time. MechButton raises the event from its fill routine.
 */
#include "game/ui/run/hud/mech_battery_sign.h"

#include "engine/scene/routine.h"
#include "game/characters/mech_controller.h"
#include "game/run/game_time.h"
#include "game/ui/run/hud/mech_button.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<MechBatterySign>();
}

void MechBatterySign::Describe(Schema<MechBatterySign>& schema) {
    schema.Field("signContainer", &MechBatterySign::signContainer);
}

void MechBatterySign::OnEnable() {
    listening += Gameplay::MechController::OnLastSeconds.Subscribe(this, &MechBatterySign::ActivateSign);
}

void MechBatterySign::OnDisable() {
    listening.Clear();
    // Stops the pending wait, so it does not go on to touch the sign after this component is
    // disabled.
    if (routine) StopRoutine(routine);
    routine = 0;
}

void MechBatterySign::ActivateSign(float time) { routine = StartRoutine(ActivateRutine(time)); }

Routine MechBatterySign::ActivateRutine(float time) {
    if (signContainer) signContainer->SetActive(true);
    co_await Gameplay::WaitForGameTime(time);
    if (signContainer) signContainer->SetActive(false);
}

}  // namespace Drovenix::UI
