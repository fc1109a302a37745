/*
 * Gates and starts a regular run of the selected chapter. A map selection event decides whether
 * the button is usable, and a press enters StartGame, which checks the energy again and then
 * launches at once or hands the launch to an explanation popup as a callback. Both routes end in
 * LoadMap, the one place here that spends the energy, so a player who leaves the explanation
 * without pressing play has not paid.
 */
#include "game/ui/menu/main/play_button.h"

#include <fmt/core.h>

#include "engine/ui/canvas.h"
#include "engine/ui/popup.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/app_state.h"
#include "game/data/so_text.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/run/gameplay_modifiers.h"
#include "game/ui/events/challenges/daily_challenge.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/main/map_selector.h"
#include "game/ui/menu/scene_loader.h"

namespace Drovenix::UI {

namespace {
// Registration is a side effect of initializing this constant, so a component added to this source
// has to be listed here too.
const bool registered = RegisterClasses<PlayButton, LevelExplanation>();
}  // namespace

void PlayButton::Describe(Schema<PlayButton>& schema) {
    // The strings are the names the schema knows the members by and need not match the C++ names:
    // "playButton" and "canvasGroup" are two parts of the single member play.
    schema.Field("userData", &PlayButton::userData)
        .Field("includedModifiers", &PlayButton::includedModifiers)
        .Field("playButton", &PlayButton::play, &DimmedButton::button)
        .Field("canvasGroup", &PlayButton::play, &DimmedButton::canvas)
        .Field("costText", &PlayButton::costText)
        .Field("playCost", &PlayButton::playCost)
        .Field("chapter06Explanation", &PlayButton::chapter06Explanation)
        .Field("chapter09Explanation", &PlayButton::chapter09Explanation)
        .Method("StartGame", &PlayButton::StartGame);
}

void PlayButton::OnEnable() {
    listening += MapSelector::OnNewSelectedMap.Subscribe(this, &PlayButton::OnNewSelectedMap);
}
void PlayButton::OnDisable() { listening.Clear(); }

void PlayButton::Start() {
    if (eng::Text* cost = costText.Get()) cost->SetText(fmt::format("x{}", playCost));
}

// The map number passed in is ignored; the selection is read from the progress, as StartGame and
// LoadMap do.
void PlayButton::OnNewSelectedMap(int) {
    if (!userData) return;
    auto& data = userData->Data();
    const bool playable = data.Wallet().Energy() >= playCost && data.Progress().CanPlaySelected();
    play.SetUsable(playable);
}

void PlayButton::StartGame() {
    if (!userData) return;
    auto& data = userData->Data();
    if (data.Wallet().Energy() < playCost) {
        Popups::Get("Energy").Show();
        return;
    }
    const int chapter = static_cast<int>(data.Progress().SelectedChapter());
    // Chapters count from 0 here, so index 5 is the sixth chapter and SetupIndex shows it as 6. A
    // chapter without a text leaves the pointer null and launches directly.
    const SOText* explanation = chapter == 5 ? chapter06Explanation : chapter == 8 ? chapter09Explanation : nullptr;
    if (explanation) {
        Popup& popup = Popups::Get("LevelExplanationPopup");
        // The popup keeps the callback after this method returns, so it holds a Ref and does
        // nothing if the button is gone by then.
        Ref<PlayButton> self(this);
        popup.Get<LevelExplanation>()->SetupIndex(chapter, SOText::Of(explanation), [self] {
            if (PlayButton* button = self.Get()) button->LoadMap();
        });
        popup.Show();
        return;
    }
    LoadMap();
}

void PlayButton::ResetChallenge(SOModifiersCollection* modifiers) {
    if (modifiers) {
        modifiers->MegaChallenge = -1;
        modifiers->MainChallengeTier = -1;
        modifiers->Modifiers.clear();
    }
    // The daily mark lives in the application state, so it is cleared even when no modifiers
    // collection is given.
    Drovenix::AppState::Get().dailyChallengeActive = false;
}

// A regular launch leaves no daily or challenge state behind it: the run
// scene reads the map the loader records.
void PlayButton::LoadMap() {
    if (!userData) return;
    auto& data = userData->Data();
    // The balance is not checked here; a caller must have done so, as StartGame does before either
    // route.
    data.Wallet().Substract(CurrencyType::Energy, playCost);
    ResetChallenge(includedModifiers);
    if (SceneLoader* loader = SceneLoader::Instance())
        loader->LoadMap(MapType::Regular, static_cast<int>(data.Progress().SelectedChapter()));
    OnLevelLaunched();
}

void LevelExplanation::Describe(Schema<LevelExplanation>& schema) {
    schema.Field("title", &LevelExplanation::title)
        .Field("explanation", &LevelExplanation::explanation)
        .Field("titleFormat", &LevelExplanation::titleFormat)
        .Method("Play", &LevelExplanation::Play);
}

void LevelExplanation::Setup(int chapterNumber, const std::string& text, std::function<void()> onPlay) {
    play = std::move(onPlay);
    const std::pair<std::string, std::string> number[] = {{"0", std::to_string(chapterNumber)}};
    if (eng::Text* label = title.Get())
        label->SetText(titleFormat ? titleFormat->Format(number) : fmt::format("Chapter {}", chapterNumber));
    if (eng::Text* label = explanation.Get()) label->SetText(text);
}

void LevelExplanation::Play() {
    if (Popup* popup = Get<Popup>()) popup->Hide();
    if (play) play();
}

}  // namespace Drovenix::UI
