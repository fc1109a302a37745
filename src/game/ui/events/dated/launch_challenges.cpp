/*
 * Registers the launch challenges' screen asset and components, and ties the family to its
 * button's ready event, its popup's countdown and its button's open method.
 */
#include "game/ui/events/dated/launch_challenges.h"

namespace Drovenix::UI {

namespace {
const auto registeredScreen = RegisterClass<SOLaunchChallengesScreen>("SOLaunchChallengesScreen");
const bool registered = RegisterClasses<LaunchChallengesRow, LaunchChallengesSection, LaunchChallengesFlag,
                                        LaunchChallengesSorter, LaunchChallengesPopup, LaunchChallengesButton>();
}  // namespace

Event<>& LaunchChallengesFamily::Ready() { return LaunchChallengesButton::OnLaunchChallengeReady; }

void LaunchChallengesPopup::Describe(Schema<LaunchChallengesPopup>& schema) {
    schema.Base<
        EventPopupOf<LaunchChallengesFamily, LaunchChallengesRow, LaunchChallengesSection, LaunchChallengesSorter>>();
}

// The countdown stops with the event.
void LaunchChallengesPopup::Update() {
    // The null test comes first because the second call dereferences the result. Without an event,
    // or with an inactive one, the countdown text is left as it is.
    if (Event() && Event()->Active()) RefreshCountDown();
}

void LaunchChallengesButton::Describe(Schema<LaunchChallengesButton>& schema) {
    schema.Base<EventButtonOf<LaunchChallengesFamily>>().Method("OpenChallenges",
                                                                &LaunchChallengesButton::OpenChallenges);
}

}  // namespace Drovenix::UI
