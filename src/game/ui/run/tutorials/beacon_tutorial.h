#pragma once

#include <array>
#include <vector>

#include "game/ui/run/tutorials/tap_tutorial.h"

namespace Drovenix::UI {

/// The beacon mode's introduction on the regular level that first plays it:
/// an intro screen and banners before the run, which it starts on the
/// second tap, then one explanation panel at each first moment of the mode,
/// from a part coming into play to the beacon being smashed. A resumed run
/// starts at once and goes on waiting where it was.
class BeaconTutorial final : public ModeIntroTutorial {
public:
    /// The moments of beacon play, in the order the panels explain them.
    BRACKEN_NESTED_ENUM(BeaconEvent, int, PartAppeared, PartProgress, PartCompleted, PartProgressAtBeacon,
                        PartCompletedAtBeacon, BeaconDestroyed)

    static void Describe(Schema<BeaconTutorial>& schema);

    BeaconTutorial() : ModeIntroTutorial(Applicant::BeaconTutorial, 0) {}

    /// One of the mode's moments came; the panel of the step waiting for it
    /// opens, and nothing else happens.
    void Notify(BeaconEvent event);
    /// The step waits for this moment now.
    bool Waiting() const { return waiting; }

    Ref<SceneObject> signals;
    Ref<SceneObject> firstPartProgress;
    Ref<SceneObject> goBack;
    Ref<SceneObject> firstPartOnBeacon;
    Ref<SceneObject> firstPartCompleted;
    Ref<SceneObject> beaconDestroyed;

private:
    static constexpr int FirstWaitingStep = 2;
    static constexpr int LastWaitingStep = 7;

    void Start() override;
    void OnDisable() override;
    void Tap() override;
    /// Listens for the moment the current step waits for, and for no other.
    void WaitForStep();
    void StopWaiting();
    Ref<SceneObject>& PanelOf(int waitingStep);

    bool waiting = false;
    Subscription awaited;  ///< The one moment the current step waits for.
    Subscription saving;   ///< Puts the step into the run's snapshot.
};

}  // namespace Drovenix::UI
