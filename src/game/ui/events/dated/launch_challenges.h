#pragma once

#include "game/data/user/events/so_launch_challenges.h"
#include "game/ui/events/dated/dated_event.h"

namespace Drovenix::UI {

/// The launch challenges' task table: seven day pages and eight chests.
using SOLaunchChallengesScreen = EventScreenOf<Brackenspire::Data::User::LaunchChallenge, 8>;

struct LaunchChallengesFamily {
    using Part = Brackenspire::Data::User::SOLaunchChallenges;
    using Task = Brackenspire::Data::User::LaunchChallenge;
    using Texts = Brackenspire::Data::User::SOLaunchChallengesTexts;
    using Screen = SOLaunchChallengesScreen;
    static constexpr const char* partField = "challenges";
    static constexpr const char* popupName = "LaunchChallenges";
    static constexpr bool readyBeforeCounter = false;
    static Part& Of(Brackenspire::Data::User::SOUserData& user) { return user.LaunchChallenges(); }
    static Event<>& Ready();
};

class LaunchChallengesRow final : public EventRowOf<LaunchChallengesFamily> {
public:
    static void Describe(Schema<LaunchChallengesRow>& schema) { schema.Base<EventRowOf<LaunchChallengesFamily>>(); }
};

class LaunchChallengesSection final : public EventSectionOf<LaunchChallengesFamily> {
public:
    static void Describe(Schema<LaunchChallengesSection>& schema) {
        schema.Base<EventSectionOf<LaunchChallengesFamily>>();
    }
};

class LaunchChallengesFlag final : public EventDayTab {
public:
    static void Describe(Schema<LaunchChallengesFlag>& schema) { schema.Base<EventDayTab>(); }
};

class LaunchChallengesSorter final : public EventSorterOf<LaunchChallengesFamily> {
public:
    static void Describe(Schema<LaunchChallengesSorter>& schema) {
        schema.Base<EventSorterOf<LaunchChallengesFamily>>();
    }
};

/// "LaunchChallenges": a new player's first week of tasks, a page a day.
class LaunchChallengesPopup final : public EventPopupOf<LaunchChallengesFamily, LaunchChallengesRow,
                                                        LaunchChallengesSection, LaunchChallengesSorter> {
public:
    static void Describe(Schema<LaunchChallengesPopup>& schema);

private:
    void Update() override;
};

/// The launch challenges' button of the side row, with the tasks waiting.
class LaunchChallengesButton final : public EventButtonOf<LaunchChallengesFamily> {
public:
    using LaunchChallengeReady = Event<>;
    /// A task waits to be claimed: the pending popups queue the event.
    static inline LaunchChallengeReady OnLaunchChallengeReady;

    void OpenChallenges() { Open(); }
    static void Describe(Schema<LaunchChallengesButton>& schema);
};

}  // namespace Drovenix::UI
