/*
 * Decides on start whether the introduction applies, then lets taps lead from the intro screen
 * through the banners into the run. Without a run controller, or on a map with another tutorial,
 * the object destroys itself.
 */
#include "game/ui/run/harvest_tutorial.h"

#include "engine/scene/routine.h"
#include "engine/ui/canvas.h"
#include "game/run/game_manager.h"

namespace Drovenix::UI {

namespace {
const auto registered = RegisterClass<HarvestTutorial>("HarvestTutorial");
using Gameplay::GameManager;
}  // namespace

void HarvestTutorial::Describe(Schema<HarvestTutorial>& schema) {
    schema.Base<TapTutorial>()
        .Field("startScreen", &HarvestTutorial::startScreen)
        .Field("startBanners", &HarvestTutorial::startBanners)
        .Field("banners", &HarvestTutorial::banners);
}

// Only the map the run controller leaves to this tutorial is served here.
void HarvestTutorial::Start() {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->TutorialOf(manager->CurrentMap()) != GameManager::ModeTutorial::Harvest) {
        Destroy(Object());
        return;
    }
    if (manager->Resumed()) {
        // No tap will follow for a resumed run, so it has to be started here before the object
        // goes.
        manager->StartNewGame();
        Destroy(Object());
        return;
    }
    step = 0;
    OpenScreen(startScreen.Get(), 3);
}

// `step` picks the action: 0 swaps the intro screen for the banners, 1 hides them and starts the
// run. At other values a tap does nothing.
void HarvestTutorial::Tap() {
    if (step == 0) {
        NextStep();
        SetShown(background, true);
        Pause();
        if (startScreen) startScreen->alpha = 0;
        StartRoutine(EnableBanners(startBanners, banners, -400));
    } else if (step == 1) {
        NextStep();
        if (GameManager* manager = GameManager::Instance()) manager->StartNewGame();
        if (startBanners) startBanners->alpha = 0;
    }
}

}  // namespace Drovenix::UI
