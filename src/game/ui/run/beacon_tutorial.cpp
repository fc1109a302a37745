/*
 * Leads the player through the beacon map with panels opened by game events and closed by taps.
 * Tap first takes the two opening screens, the second of which starts the game; after that Notify
 * opens the panel of the awaited event and Tap closes it. The flag `waiting` says whose turn it
 * is: while it is set Notify may act and Tap leaves the waiting steps alone, and once a panel is
 * open it is the other way round.
 */
#include "game/ui/run/beacon_tutorial.h"

#include "engine/scene/routine.h"
#include "engine/ui/canvas.h"
#include "game/run/game_manager.h"
#include "game/run/so_resume_gameplay_data.h"

namespace Drovenix::UI {

namespace {
const auto registered = RegisterClass<BeaconTutorial>("BeaconTutorial");
using Gameplay::GameManager;
}  // namespace

void BeaconTutorial::Describe(Schema<BeaconTutorial>& schema) {
    schema.Base<TapTutorial>()
        .Field("startScreen", &BeaconTutorial::startScreen)
        .Field("startBanners", &BeaconTutorial::startBanners)
        .Field("banners", &BeaconTutorial::banners)
        .Field("signals", &BeaconTutorial::signals)
        .Field("firstPartProgress", &BeaconTutorial::firstPartProgress)
        .Field("goBack", &BeaconTutorial::goBack)
        .Field("firstPartOnBeacon", &BeaconTutorial::firstPartOnBeacon)
        .Field("firstPartCompleted", &BeaconTutorial::firstPartCompleted)
        .Field("beaconDestroyed", &BeaconTutorial::beaconDestroyed);
}

void BeaconTutorial::Awake() { instance = this; }

void BeaconTutorial::OnDestroy() {
    // Another tutorial's Awake may have taken the place since, and that entry must stay.
    if (instance.Get() == this) instance = nullptr;
}

void BeaconTutorial::OnDisable() {
    TapTutorial::OnDisable();
    // With the flag down, Notify drops events that arrive while the tutorial is disabled.
    waiting = false;
}

// Only the map the run controller leaves to this tutorial is served here.
void BeaconTutorial::Start() {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->TutorialOf(manager->CurrentMap()) != GameManager::ModeTutorial::Beacon) {
        Destroy(Object());
        return;
    }
    if (manager->Resumed()) {
        step = manager->resumeData ? manager->resumeData->BeaconTutorialStep : 0;
        // A run saved within the waiting steps waits for the same event again, with its panel
        // still closed.
        waiting = step >= FirstWaitingStep && step <= LastWaitingStep;
        // A stray tap must not skip a step whose panel has not opened.
        tapLock = true;
        manager->StartNewGame();
        return;
    }
    step = 0;
    OpenScreen(startScreen.Get(), 3);
}

Ref<SceneObject>& BeaconTutorial::PanelOf(int waitingStep) {
    switch (waitingStep) {
        case 2:
            return signals;
        case 3:
            return firstPartProgress;
        case 4:
            return goBack;
        case 5:
            return firstPartOnBeacon;
        case 6:
            return firstPartCompleted;
        default:
            return beaconDestroyed;
    }
}

void BeaconTutorial::Notify(BeaconEvent event) {
    // The event's number must equal the step's distance from the first waiting step, so the enum
    // has to keep the order of the steps. Early, late and repeated events are dropped.
    if (!waiting || static_cast<int>(event) != step - FirstWaitingStep) return;
    waiting = false;
    Pause();
    SetShown(PanelOf(step), true);
    SetShown(background, true);
    PulseHint();
    // Frees taps half a second after the panel opens; a resumed run has held them locked since
    // Start.
    DelayedCall(this, 0.5, [this] { tapLock = false; });
}

void BeaconTutorial::Tap() {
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
        waiting = true;
    } else if (step >= FirstWaitingStep && step <= LastWaitingStep && !waiting) {
        // NextStep changes `step`, so the number of the open panel is kept to hide that one and
        // not the next.
        const int shown = step;
        NextStep();
        SetShown(PanelOf(shown), false);
        // Past the last waiting step the flag stays down and further events are ignored.
        waiting = step <= LastWaitingStep;
    }
}

}  // namespace Drovenix::UI
