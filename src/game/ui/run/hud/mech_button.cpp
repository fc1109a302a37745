/*
 * Runs the tutorial mech from the button's appearance to the switch-off. StartAutoUse shows the
 * button and starts a timer; a press or the timer, whichever is first, leads to EnableMech, which
 * starts the draining fill and asks for the mech. UpdateButtonFill then raises the last-seconds
 * warning and asks for the switch again at the end. The flag used ties the two ways in together.
 */
#include "game/ui/run/hud/mech_button.h"

#include "engine/scene/routine.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "game/characters/mech_controller.h"
#include "game/run/game_time.h"
#include "game/run/tables/so_levels_data.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<MechButton>();
using Gameplay::GameNow;
}  // namespace

void MechButton::Describe(Schema<MechButton>& schema) {
    schema.Field("levelsData", &MechButton::levelsData)
        .Field("startChargeValue", &MechButton::startChargeValue)
        .Field("mechDuration", &MechButton::mechDuration)
        .Field("mechLastSeconds", &MechButton::mechLastSeconds)
        .Field("autoUseTime", &MechButton::autoUseTime)
        .Field("button", &MechButton::button)
        .Field("buttonImage", &MechButton::buttonImage)
        .Field("buttonFrame", &MechButton::buttonFrame)
        .Field("pressHint", &MechButton::pressHint)
        .Method("StartAutoUse", &MechButton::StartAutoUse);
}

void MechButton::Awake() {
    if (button) listening += button->OnClick.Subscribe(this, &MechButton::Press);
}

void MechButton::Start() {
    // Missing levels data is treated like a map of another type: the button removes itself.
    if (!levelsData || levelsData->CurrentMap().type != MapType::Tutorial) {
        Destroy(Object());
        return;
    }
    if (button) button->Object().SetActive(false);
    if (pressHint) pressHint->SetActive(false);
    // The button works only when fully charged.
    const bool full = startChargeValue == 1;
    if (buttonImage) buttonImage->Object().SetActive(full);
    if (buttonFrame) buttonFrame->SetFillAmount(startChargeValue);
    if (button) button->SetInteractable(full);
}

void MechButton::StartAutoUse() {
    if (button) button->Object().SetActive(true);
    // A mech that has already been used gets no hint to press.
    if (pressHint) pressHint->SetActive(!used);
    StartRoutine(AutoUseAfterTime(autoUseTime));
}

Routine MechButton::AutoUseAfterTime(float time) {
    co_await Gameplay::WaitForGameTime(time);
    // Checked after the wait, because the player may have pressed the button in the meantime.
    if (!used) EnableMech(false);
}

void MechButton::EnableMech(bool manual) {
    // Set first, so a timer still waiting finds the mech used and does nothing.
    used = true;
    if (pressHint) pressHint->SetActive(false);
    // Read before OnSwitchAsked is raised below, since that event is what changes the mech's
    // state. The start time has to be set before the routine, which measures from it.
    if (!Gameplay::MechController::EnabledIn(*this)) {
        mechStartTime = GameNow();
        if (button) button->SetInteractable(false);
        StartRoutine(UpdateButtonFill());
    }
    if (OnRequestMechActivation.HasSubscribers()) OnRequestMechActivation(manual);
    if (Gameplay::MechController::OnSwitchAsked.HasSubscribers()) Gameplay::MechController::OnSwitchAsked();
}

void MechButton::ShowFill(float now) {
    // With a duration of 10, after 4 game seconds the frame shows 1 - 4 / 10 = 0.6.
    if (buttonFrame) buttonFrame->SetFillAmount(1 - (now - mechStartTime) / mechDuration);
}

// The charge drains over the mech's time; the button stays spent after it.
Routine MechButton::UpdateButtonFill() {
    // With a duration of 10 and 5 last seconds, this loop drains the first 5 seconds, the warning
    // goes out once, and the second loop drains the rest.
    while (GameNow() < mechStartTime + mechDuration - mechLastSeconds) {
        ShowFill(GameNow());
        co_await NextFrame{};
    }
    if (Gameplay::MechController::OnLastSeconds.HasSubscribers())
        Gameplay::MechController::OnLastSeconds(mechLastSeconds);
    while (GameNow() < mechStartTime + mechDuration) {
        ShowFill(GameNow());
        co_await NextFrame{};
    }
    if (buttonImage) buttonImage->Object().SetActive(false);
    // The same event that asked for the mech to come on now asks for it to go off.
    if (Gameplay::MechController::OnSwitchAsked.HasSubscribers()) Gameplay::MechController::OnSwitchAsked();
}

}  // namespace Drovenix::UI
