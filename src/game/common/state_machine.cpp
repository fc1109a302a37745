/*
 * Runs one state at a time: each tick looks for a transition whose condition holds, switches
 * through SetState, then ticks whichever state is current. States are held by bare pointer, so the
 * owner must keep them alive while the machine uses them.
 */
#include "game/common/state_machine.h"

namespace Drovenix {

void StateMachine::AddTransition(IState& from, IState& to, std::function<bool()> predicate) {
    transitions_[std::type_index(typeid(from))].emplace_back(std::move(predicate), &to);
}

void StateMachine::AddAnyTransition(IState& state, std::function<bool()> predicate) {
    anyTransitions_.emplace_back(std::move(predicate), &state);
}

void StateMachine::SetState(IState& state) {
    if (currentState_) currentState_->OnExit();
    currentState_ = &state;
    // The list is found by the state's dynamic class. Map elements keep their address on a rehash,
    // so the pointer stays valid as classes are added; a null one stays null until the next
    // SetState.
    auto it = transitions_.find(std::type_index(typeid(state)));
    currentTransitions_ = it == transitions_.end() ? nullptr : &it->second;
    state.OnEnter();
    OnStateChanged(state);
}

void StateMachine::Tick() {
    if (IState* target = FindTarget()) SetState(*target);
    if (currentState_) currentState_->Tick();
}

void StateMachine::ResetCurrentState() {
    if (!currentState_) return;
    currentState_->OnExit();
    currentState_->OnEnter();
}

IState* StateMachine::FindTarget() const {
    // By index: a condition may add transitions while the lists are walked.
    for (const std::vector<Transition>* list : {&anyTransitions_, currentTransitions_})
        for (std::size_t i = 0; list && i < list->size(); ++i)
            if ((*list)[i].condition()) return (*list)[i].to;
    return nullptr;
}

}  // namespace Drovenix
