/*
 * Enabling the pause popup pauses the game clock and prints the gold and kill counts once, as they
 * stand at that moment. Resume only asks the popup to hide; the pause itself is withdrawn in
 * OnDisable, not by the tap.
 */
#include "game/ui/run/pause_popup.h"

#include "engine/ui/popup.h"
#include "engine/ui/text.h"
#include "game/run/game_time.h"
#include "game/ui/run/run_display.h"

namespace Drovenix::UI {

namespace {
const auto registered = RegisterClass<PausePopup>("PausePopup");
using Gameplay::GameTime;
}  // namespace

void PausePopup::Describe(Schema<PausePopup>& schema) {
    schema.Field("goldText", &PausePopup::goldText)
        .Field("killsText", &PausePopup::killsText)
        .Method("Resume", &PausePopup::Resume);
}

void PausePopup::OnEnable() {
    if (GameTime* clock = GameTime::Instance()) clock->Pause(GameTime::PauseApplicants::PausePopup);
    if (eng::Text* text = goldText.Get()) text->SetText(std::to_string(GoldCounter::GoldCount));
    if (eng::Text* text = killsText.Get()) text->SetText(std::to_string(KillsCounter::KillsCount));
}

void PausePopup::OnDisable() {
    // Names the same applicant as the Pause call in OnEnable, so this popup withdraws its own
    // request.
    if (GameTime* clock = GameTime::Instance()) clock->Unpause(GameTime::PauseApplicants::PausePopup);
}

// A second tap while the menu springs out must not act twice.
void PausePopup::Resume() {
    eng::Popup* popup = Get<eng::Popup>();
    if (popup && !popup->IsHiding()) popup->Hide();
}

}  // namespace Drovenix::UI
