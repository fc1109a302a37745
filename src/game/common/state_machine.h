#pragma once

#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"

namespace Drovenix {

/// One state of a `StateMachine`; it does its own work in `Tick`.
class IState {
public:
    virtual ~IState() = default;
    virtual void Tick() = 0;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
};

/// A small finite-state machine over state objects that its owner keeps.
/// Transitions belong to a class of state, so all states of one class share
/// their way out; any-state transitions are tried first, in the order they
/// were added, then those of the current state's class. The owner ticks the
/// machine once a frame.
class StateMachine final {
public:
    struct Transition {
        Transition(std::function<bool()> condition, IState* to) : condition(std::move(condition)), to(to) {}
        const std::function<bool()> condition;
        IState* const to;
    };

    eng::Event<IState&> OnStateChanged;

    IState* CurrentState() const { return currentState_; }
    /// Overwrites the current state without leaving or entering anything.
    void SetCurrentState(IState* state) { currentState_ = state; }

    void AddTransition(IState& from, IState& to, std::function<bool()> predicate);
    void AddAnyTransition(IState& state, std::function<bool()> predicate);
    /// Leaves the current state and enters `state`, even when it is the
    /// current one, then raises `OnStateChanged`.
    void SetState(IState& state);
    /// Takes the first transition whose condition holds, then ticks the
    /// state the machine is in.
    void Tick();
    /// Leaves and enters the current state again, without an event.
    void ResetCurrentState();

private:
    IState* FindTarget() const;

    IState* currentState_ = nullptr;
    std::unordered_map<std::type_index, std::vector<Transition>> transitions_;
    /// The current state's transitions; null while it has none.
    const std::vector<Transition>* currentTransitions_ = nullptr;
    std::vector<Transition> anyTransitions_;
};

}  // namespace Drovenix
