#include "game/ui/run/tutorials/chapter_cero_tutorial.h"

#include "engine/scene/routine.h"
#include "engine/ui/canvas.h"
#include "game/characters/character_factory.h"
#include "game/characters/mech_controller.h"
#include "game/run/tables/so_levels_data.h"
#include "game/ui/kit/names.h"
#include "game/ui/run/hud/mech_button.h"

namespace Drovenix::UI {

namespace {
const auto registered = RegisterClass<ChapterCeroTutorial>("ChapterCeroTutorial");
using Gameplay::CharacterFactory;
using Gameplay::MechController;
}  // namespace

void ChapterCeroTutorial::Describe(Schema<ChapterCeroTutorial>& schema) {
    schema.Base<TapTutorial>()
        .Field("disableBossIcons", &ChapterCeroTutorial::disableBossIcons)
        .Field("tapToCloseTopPosition", &ChapterCeroTutorial::tapToCloseTopPosition)
        .Field("tapToCloseBotPosition", &ChapterCeroTutorial::tapToCloseBotPosition)
        .Field("tutorialStartTime", &ChapterCeroTutorial::tutorialStartTime)
        .Field("startScreen", &ChapterCeroTutorial::startScreen)
        .Field("startScreen_2", &ChapterCeroTutorial::startScreen_2)
        .Field("startScreen_3", &ChapterCeroTutorial::startScreen_3)
        .Field("startBanners", &ChapterCeroTutorial::startBanners)
        .Field("startBanners_2", &ChapterCeroTutorial::startBanners_2)
        .Field("startBanners_3", &ChapterCeroTutorial::startBanners_3)
        .Field("banners", &ChapterCeroTutorial::banners)
        .Field("banners_2", &ChapterCeroTutorial::banners_2)
        .Field("banners_3", &ChapterCeroTutorial::banners_3)
        .Field("mechButton", &ChapterCeroTutorial::mechButton);
}

void ChapterCeroTutorial::Start() {
    if (!levelsData || levelsData->CurrentMap().type != MapType::Tutorial) {
        Destroy(Object());
        return;
    }
    for (const auto& icon : disableBossIcons) SetShown(icon, false);
}

void ChapterCeroTutorial::OnDisable() {
    TapTutorial::OnDisable();
    rideEnd.Reset();
    elite.Reset();
}

void ChapterCeroTutorial::Update() {
    if (step == -1 && tutorialStartTime < Gameplay::GameNow()) {
        step = 0;
        OpenScreen(startScreen.Get(), 1);
    }
}

void ChapterCeroTutorial::Reveal(const Ref<eng::CanvasGroup>& container,
                                 const std::vector<Ref<eng::CanvasGroup>>& group) {
    SetShown(background, true);
    Pause();
    StartRoutine(EnableBanners(container, group, tapToCloseBotPosition));
}

void ChapterCeroTutorial::Tap() {
    if (OnTutorialStep.HasSubscribers()) OnTutorialStep(step);
    switch (step) {
        case 0:
            NextStep();
            SetShown(startScreen, false);
            Reveal(startBanners, banners);
            break;
        case 1:
            NextStep();
            Unpause();
            SetShown(startBanners, false);
            if (mechButton) mechButton->StartAutoUse();
            rideEnd =
                MechController::OnMechActivationUpdated.Subscribe(this, &ChapterCeroTutorial::OnMechActivationUpdated);
            break;
        case 2:
            NextStep();
            SetShown(startScreen_2, false);
            Reveal(startBanners_2, banners_2);
            break;
        case 3:
            NextStep();
            Unpause();
            SetShown(startBanners_2, false);
            elite = CharacterFactory::OnEliteSpawned.Subscribe(this, &ChapterCeroTutorial::OnEliteSpawned);
            break;
        case 4:
            NextStep();
            SetShown(startScreen_3, false);
            Reveal(startBanners_3, banners_3);
            break;
        case 5:
            NextStep();
            Unpause();
            SetShown(startBanners_3, false);
            break;
        default:
            break;
    }
}

// Only the end of the ride opens the second screen.
void ChapterCeroTutorial::OnMechActivationUpdated(bool active) {
    if (active) return;
    rideEnd.Reset();
    OpenScreen(startScreen_2.Get(), 1, &tapToCloseTopPosition);
}

void ChapterCeroTutorial::OnEliteSpawned() {
    elite.Reset();
    DelayedCall(this, 1, [this] { OpenScreen(startScreen_3.Get(), 1, &tapToCloseTopPosition); });
}

}  // namespace Drovenix::UI
