/*
 * Decides what the challenges tab shows. One component compares chapter rows with the player's
 * progress when it starts, another swaps the tier list and the mega list together with the bottom
 * bar, and a third navigates to the tab if AppState asks for it after a run. That request is
 * cleared by the tab being enabled, not by the component that reads it.
 */
#include "game/ui/events/challenges/challenge_mode.h"

#include "engine/ui/widgets/text.h"
#include "game/common/app_state.h"
#include "game/common/shown.h"
#include "game/data/so_text.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/main/menu_bottom_button.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<ChallengeMainController, ChallengeMegaController, ChallengeModeController,
                                        ChallengesScreenOpener>();

// Replaces each '0' with value and goes on behind the inserted text: "0" with "20" gives "20" and
// stops, instead of expanding the new zero again.
std::string ReplaceZeros(std::string text, const std::string& value) {
    for (std::size_t at = text.find('0'); at != std::string::npos; at = text.find('0', at + value.size()))
        text.replace(at, 1, value);
    return text;
}
}  // namespace

void ChallengeMainController::MainChallengeData::Describe(Schema<MainChallengeData>& schema) {
    schema.Field("Level", &MainChallengeData::Level).Field("Challenge", &MainChallengeData::Challenge);
}

void ChallengeMainController::Describe(Schema<ChallengeMainController>& schema) {
    schema.Field("progress", &ChallengeMainController::progress)
        .Field("challenges", &ChallengeMainController::challenges)
        .Field("unlockMoreLabel", &ChallengeMainController::unlockMoreLabel)
        .Field("unlockMoreText", &ChallengeMainController::unlockMoreText)
        .Field("unlockMsg", &ChallengeMainController::unlockMsg);
}

// Shows the rows whose Level lies below the player's chapter number and names the next one to
// open. Without progress the scene is left as it is.
void ChallengeMainController::Start() {
    if (!progress) return;
    const int completed = progress->ChapterNumber();
    const MainChallengeData* firstHidden = nullptr;
    bool anyHidden = false;
    for (const MainChallengeData& entry : challenges) {
        // At chapter number 10, a row of Level 9 shows and one of Level 10 stays hidden.
        const bool hidden = entry.Level >= completed;
        SetShown(entry.Challenge, !hidden);
        if (!hidden) continue;
        anyHidden = true;
        // The first hidden row in list order is taken, not the lowest Level, so the rows need to
        // be listed in ascending order. Level 0 is passed over and never named in the line.
        if (!firstHidden && entry.Level != 0) firstHidden = &entry;
    }
    SetShown(unlockMoreLabel, anyHidden);
    // Level counts from 0 and the text from 1, so a hidden row of Level 10 is announced as chapter
    // 11. If the hidden rows are all of Level 0, the label shows with its text unchanged.
    if (anyHidden && firstHidden)
        if (eng::Text* text = unlockMoreText.Get())
            text->SetText(ReplaceZeros(SOText::Of(unlockMsg), std::to_string(firstHidden->Level + 1)));
}

void ChallengeModeController::Describe(Schema<ChallengeModeController>& schema) {
    schema.Field("userData", &ChallengeModeController::userData)
        .Field("mainChallengeView", &ChallengeModeController::mainChallengeView)
        .Field("megaChallengeView", &ChallengeModeController::megaChallengeView)
        .Field("modeScreen", &ChallengeModeController::modeScreen)
        .Field("botButtons", &ChallengeModeController::botButtons)
        .Field("megaChallengeMinChapter", &ChallengeModeController::megaChallengeMinChapter)
        .Method("ShowMega", &ChallengeModeController::ShowMega)
        .Method("ShowMain", &ChallengeModeController::ShowMain);
}

void ChallengeModeController::OnEnable() {
    // The first enable leaves the views, the bar and challengeScreenAfterRun untouched; later ones
    // return to the tier list.
    if (skipFirstEnable) {
        skipFirstEnable = false;
        return;
    }
    SetShown(mainChallengeView, true);
    SetShown(modeScreen, false);
    SetShown(megaChallengeView, false);
    if (MainMenuNavigationButtons* bar = botButtons.Get()) bar->SwapBottom(false);
    Drovenix::AppState::Get().challengeScreenAfterRun = 0;
}

void ChallengeModeController::OnDisable() {
    SetShown(mainChallengeView, false);
    SetShown(megaChallengeView, false);
    // Puts the normal bar back, in case the tab is left while the mega list has it swapped.
    if (MainMenuNavigationButtons* bar = botButtons.Get()) bar->SwapBottom(false);
}

// The mega list covers the tab bar; its back button returns to the tiers.
void ChallengeModeController::ShowMega() {
    SetShown(mainChallengeView, false);
    SetShown(megaChallengeView, true);
    if (MainMenuNavigationButtons* bar = botButtons.Get()) bar->SwapBottom(true);
}

void ChallengeModeController::ShowMain() {
    SetShown(megaChallengeView, false);
    SetShown(mainChallengeView, true);
    if (MainMenuNavigationButtons* bar = botButtons.Get()) bar->SwapBottom(false);
}

void ChallengesScreenOpener::Describe(Schema<ChallengesScreenOpener>& schema) {
    schema.Field("navigation", &ChallengesScreenOpener::navigation);
}

void ChallengesScreenOpener::Start() {
    // Zero means no return was requested.
    if (Drovenix::AppState::Get().challengeScreenAfterRun == 0) return;
    if (MainMenuNavigationButtons* bar = navigation.Get()) bar->DirectLoad("ToChallenges");
}

}  // namespace Drovenix::UI
