/*
 * Walks the player through beacon play by step number: steps 0 and 1 are the inherited intro
 * screen and banners, and steps 2 to 7 each wait for one gameplay event. WaitForStep subscribes to
 * the current step's event, Notify holds the clock and opens that step's panel, and Tap closes it,
 * moves on and waits again. `waiting` tells the two halves of such a step apart: true while the
 * event is awaited, false once its panel is open. The step is also written to the run's snapshot,
 * so a resumed run picks up at the same wait.
 */
#include "game/ui/run/tutorials/beacon_tutorial.h"

#include "engine/scene/routine.h"
#include "engine/ui/canvas.h"
#include "game/enemies/modes/beacon_part.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/run/game_manager.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_resume_gameplay_data.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<BeaconTutorial>();
using Gameplay::BeaconPart;
}  // namespace

void BeaconTutorial::Describe(Schema<BeaconTutorial>& schema) {
    schema.Base<ModeIntroTutorial>()
        .Field("signals", &BeaconTutorial::signals)
        .Field("firstPartProgress", &BeaconTutorial::firstPartProgress)
        .Field("goBack", &BeaconTutorial::goBack)
        .Field("firstPartOnBeacon", &BeaconTutorial::firstPartOnBeacon)
        .Field("firstPartCompleted", &BeaconTutorial::firstPartCompleted)
        .Field("beaconDestroyed", &BeaconTutorial::beaconDestroyed);
}

// Dropping the subscription here keeps a gameplay event from opening a panel on a disabled
// tutorial.
void BeaconTutorial::OnDisable() {
    TapTutorial::OnDisable();
    StopWaiting();
}

void BeaconTutorial::StopWaiting() {
    waiting = false;
    awaited.Reset();
}

// Only the moment the current step explains is listened to, so an earlier
// one coming again (a second part, a second charge) opens nothing.
void BeaconTutorial::WaitForStep() {
    StopWaiting();
    // Steps 0 and 1 belong to the intro and step 8 follows the last panel, so nothing is
    // subscribed for them.
    if (step < FirstWaitingStep || step > LastWaitingStep) return;
    waiting = true;
    // The enum's order is the order of the steps: step 4 gives value 2, PartCompleted. An event
    // added in between shifts the steps after it, so PanelOf and LastWaitingStep must change with
    // it.
    switch (static_cast<BeaconEvent>(step - FirstWaitingStep)) {
        case BeaconEvent::PartAppeared:
            awaited =
                BeaconPart::OnBeaconPartAppear.Subscribe([this](BeaconPart&) { Notify(BeaconEvent::PartAppeared); });
            break;
        case BeaconEvent::PartProgress:
            awaited =
                BeaconPart::OnBeaconProgress.Subscribe([this](BeaconPart&) { Notify(BeaconEvent::PartProgress); });
            break;
        case BeaconEvent::PartCompleted:
            awaited =
                BeaconPart::OnBeaconCompleted.Subscribe([this](BeaconPart&) { Notify(BeaconEvent::PartCompleted); });
            break;
        case BeaconEvent::PartProgressAtBeacon:
            awaited =
                BeaconZone::OnBeaconPartProgress.Subscribe([this](int) { Notify(BeaconEvent::PartProgressAtBeacon); });
            break;
        case BeaconEvent::PartCompletedAtBeacon:
            awaited = BeaconZone::OnBeaconPartCompleted.Subscribe(
                [this](int) { Notify(BeaconEvent::PartCompletedAtBeacon); });
            break;
        case BeaconEvent::BeaconDestroyed:
            awaited = BeaconZone::OnBeaconDestroyed.Subscribe([this] { Notify(BeaconEvent::BeaconDestroyed); });
            break;
    }
}

// Only the map the run controller leaves to this tutorial is served here.
void BeaconTutorial::Start() {
    GameManager* manager = Gameplay::RunContext::ManagerOf(*this);
    if (!manager || manager->TutorialOf(manager->CurrentMap()) != GameManager::ModeTutorial::Beacon) {
        Destroy(Object());
        return;
    }
    // A snapshot taken from here on goes on from the step the player is at.
    if (manager->resumeData)
        saving = manager->resumeData->OnSaving.Subscribe(
            [this](Gameplay::SOResumeGameplayData& snapshot) { snapshot.BeaconTutorialStep = step; });
    if (manager->Resumed()) {
        step = manager->resumeData ? manager->resumeData->BeaconTutorialStep : 0;
        WaitForStep();
        // A stray tap must not skip a step whose panel has not opened.
        tapLock = true;
        // With the intro skipped there is no second tap to start the run, so it is started here.
        manager->StartNewGame();
        return;
    }
    OpenIntro();
}

// Both callers pass a step from 2 to 7, so the default branch stands for step 7.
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
    if (!waiting || static_cast<int>(event) != step - FirstWaitingStep) return;
    StopWaiting();
    Pause();
    SetShown(PanelOf(step), true);
    SetShown(background, true);
    PulseHint();
    // Taps have been locked since the last NextStep or the resume; the extra half second keeps a
    // tap made just as the panel opens from closing it.
    DelayedCall(this, 0.5, [this] { tapLock = false; });
}

void BeaconTutorial::Tap() {
    // TapIntro raises the step, so whether this tap ends the banners must be read beforehand.
    const bool startsRun = step == 1;
    if (TapIntro()) {
        if (startsRun) WaitForStep();
    } else if (step >= FirstWaitingStep && step <= LastWaitingStep && !waiting) {
        // NextStep hides the background but knows nothing of the panels, so the old step is kept
        // to find the one to hide.
        const int shown = step;
        NextStep();
        SetShown(PanelOf(shown), false);
        WaitForStep();
    }
}

}  // namespace Drovenix::UI
