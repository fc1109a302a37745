/*
 * Switches the survivor's display to the opposite of the mech's state whenever that state is
 * announced.
 */
#include "game/ui/run/hud/player_and_mech_ui.h"

#include "game/characters/mech_controller.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<PlayerAndMechUI>();
using Gameplay::MechController;
}  // namespace

void PlayerAndMechUI::Describe(Schema<PlayerAndMechUI>& schema) {
    schema.Field("playerUI", &PlayerAndMechUI::playerUI);
}

void PlayerAndMechUI::OnEnable() {
    listening += MechController::OnMechActivationUpdated.Subscribe(this, &PlayerAndMechUI::OnMechActivation);
}

void PlayerAndMechUI::OnDisable() { listening.Clear(); }

void PlayerAndMechUI::OnMechActivation(bool enabled) {
    // playerUI must not hold this component: hiding it would clear the subscription, and nothing
    // here would show it again.
    if (playerUI) playerUI->SetActive(!enabled);
}

}  // namespace Drovenix::UI
