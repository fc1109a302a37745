/*
 * Checks the order in which a state machine leaves, enters and ticks its states, and how it picks
 * transitions. Recorder states write their calls into a journal owned by the test, which is
 * compared as a whole so that extra or misplaced calls show up too. A tick looks at the
 * transitions first and then ticks whichever state is current, while direct changes go through
 * SetState, ResetCurrentState or SetCurrentState.
 */
#include "game/common/state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Drovenix {
namespace {

/// Records every call into one shared journal.
class Recorder : public IState {
public:
    // The journal is held by reference, so it has to be declared before the states that write to
    // it and outlive them.
    Recorder(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
    void Tick() override { journal.push_back(name + ".Tick"); }
    void OnEnter() override { journal.push_back(name + ".Enter"); }
    void OnExit() override { journal.push_back(name + ".Exit"); }

    std::string name;
    std::vector<std::string>& journal;
};

// Two separate classes are needed although they add nothing, because the machine keeps transitions
// by the state's class, not by object.
class Chase final : public Recorder {
    using Recorder::Recorder;
};
class Charge final : public Recorder {
    using Recorder::Recorder;
};

using Journal = std::vector<std::string>;

TEST(StateMachine, SetStateExitsEntersAndRaisesTheEvent) {
    Journal journal;
    Chase chase("chase", journal);
    Charge charge("charge", journal);
    StateMachine machine;
    std::vector<IState*> changes;
    machine.OnStateChanged.Add(&machine, [&](IState& state) { changes.push_back(&state); });

    machine.SetState(chase);
    machine.SetState(charge);
    // Setting the state that is already current is not skipped: it exits, enters again and raises
    // the event a second time.
    machine.SetState(charge);
    EXPECT_EQ(journal, (Journal{"chase.Enter", "chase.Exit", "charge.Enter", "charge.Exit", "charge.Enter"}));
    EXPECT_EQ(changes, (std::vector<IState*>{&chase, &charge, &charge}));
    EXPECT_EQ(machine.CurrentState(), &charge);
}

TEST(StateMachine, ATickThatChangesStateTicksTheNewStateOnce) {
    Journal journal;
    Chase chase("chase", journal);
    Charge charge("charge", journal);
    StateMachine machine;
    bool tired = false;
    machine.AddTransition(chase, charge, [&] { return tired; });
    machine.SetState(chase);
    machine.Tick();
    tired = true;
    journal.clear();
    machine.Tick();
    // The old state gets no tick in the frame it is left, and the new one is ticked in the same
    // call that enters it.
    EXPECT_EQ(journal, (Journal{"chase.Exit", "charge.Enter", "charge.Tick"}));
    journal.clear();
    machine.Tick();
    EXPECT_EQ(journal, (Journal{"charge.Tick"}));
}

TEST(StateMachine, StatesOfOneClassShareTheirTransitions) {
    Journal journal;
    Chase first("first", journal), second("second", journal);
    Charge charge("charge", journal);
    StateMachine machine;
    // The transition is added from first, but the machine runs second. It still fires because both
    // are Chase objects.
    machine.AddTransition(first, charge, [] { return true; });
    machine.SetState(second);
    machine.Tick();
    EXPECT_EQ(machine.CurrentState(), &charge);
}

TEST(StateMachine, AnyTransitionsComeFirstAndTheFirstTrueConditionWins) {
    Journal journal;
    Chase chase("chase", journal);
    Charge charge("charge", journal), rest("rest", journal);
    StateMachine machine;
    Journal asked;
    auto condition = [&](std::string name, bool result) {
        // The inner lambda copies name and result, since these parameters are gone once condition
        // returns. The list asked lives in the test and can be held by reference.
        return [&asked, name, result] {
            asked.push_back(name);
            return result;
        };
    };
    machine.AddTransition(chase, rest, condition("own", true));
    machine.AddAnyTransition(charge, condition("any1", false));
    machine.AddAnyTransition(charge, condition("any2", true));
    machine.AddAnyTransition(rest, condition("any3", true));
    machine.SetState(chase);
    machine.Tick();
    // The search stops at any2, so neither any3 nor the state's own transition is asked, though
    // both would be true. SetState asked nothing either, or more names would be listed.
    EXPECT_EQ(asked, (Journal{"any1", "any2"}));
    EXPECT_EQ(machine.CurrentState(), &charge);
}

TEST(StateMachine, ATrueAnyTransitionToTheCurrentStateReentersItEveryTick) {
    Journal journal;
    Charge charge("charge", journal);
    StateMachine machine;
    int changes = 0;
    machine.OnStateChanged.Add(&machine, [&](IState&) { ++changes; });
    machine.AddAnyTransition(charge, [] { return true; });
    // Before any state is set, a tick may already take it.
    machine.Tick();
    machine.Tick();
    // The first tick has no state to leave, so it enters and ticks. The second adds an exit before
    // the same pair, and the event is raised both times.
    EXPECT_EQ(journal, (Journal{"charge.Enter", "charge.Tick", "charge.Exit", "charge.Enter", "charge.Tick"}));
    EXPECT_EQ(changes, 2);
}

TEST(StateMachine, WithoutAStateOrATrueConditionATickDoesNothing) {
    Journal journal;
    Chase chase("chase", journal);
    StateMachine machine;
    machine.AddAnyTransition(chase, [] { return false; });
    machine.Tick();
    // With no current state there is nothing to exit or enter, so a reset is harmless.
    machine.ResetCurrentState();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(machine.CurrentState(), nullptr);
}

TEST(StateMachine, ResetReentersWithoutAnEventAndOverwritingSkipsEverything) {
    Journal journal;
    Chase chase("chase", journal);
    Charge charge("charge", journal);
    StateMachine machine;
    int changes = 0;
    machine.OnStateChanged.Add(&machine, [&](IState&) { ++changes; });
    machine.AddTransition(chase, charge, [] { return true; });
    machine.SetState(chase);
    machine.ResetCurrentState();
    EXPECT_EQ(journal, (Journal{"chase.Enter", "chase.Exit", "chase.Enter"}));
    // The single change comes from SetState. The reset ran exit and enter again without raising
    // the event.
    EXPECT_EQ(changes, 1);

    // The overwritten state keeps the transitions of the one before it.
    journal.clear();
    Chase other("other", journal);
    // Only the current pointer is replaced: chase hears no exit and other no enter. The next tick
    // then exits other, the state now held, on its way to charge.
    machine.SetCurrentState(&other);
    EXPECT_TRUE(journal.empty());
    machine.Tick();
    EXPECT_EQ(machine.CurrentState(), &charge);
    EXPECT_EQ(journal, (Journal{"other.Exit", "charge.Enter", "charge.Tick"}));
}

TEST(StateMachine, ATransitionAddedLaterFromTheCurrentClassIsTaken) {
    Journal journal;
    Chase chase("chase", journal);
    Charge charge("charge", journal);
    StateMachine machine;
    // This condition never holds. It gives Chase a transition before the state is set, so the one
    // added afterwards joins a class that is already in use and must still be seen by the next
    // tick.
    machine.AddTransition(chase, chase, [] { return false; });
    machine.SetState(chase);
    machine.AddTransition(chase, charge, [] { return true; });
    machine.Tick();
    EXPECT_EQ(machine.CurrentState(), &charge);
}

}  // namespace
}  // namespace Drovenix
