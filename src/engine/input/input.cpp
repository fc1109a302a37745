/*
 * Buffers input events between steps and replays them in arrival order during the input phase.
 * BeginStep rebuilds the lists that the polling calls read for this step and announces each event
 * to its listeners; held pointers and last positions carry over from step to step.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <map>
#include <variant>

#include "engine/scene/runtime.h"

namespace eng {

namespace {

using Queued = std::variant<PointerEvent, Key, std::string>;

struct State {
    std::vector<Queued> queued;
    std::vector<PointerEvent> step;
    std::vector<Key> keys;
    std::map<int, Vec2> held;
    std::map<int, Vec2> last;
};

State& TheState() {
    static State state;
    return state;
}

const bool hooked = [] {
    Runtime::Hook(Phase::Input, &Input::BeginStep);
    return true;
}();

}  // namespace

void Input::Queue(const PointerEvent& event) { TheState().queued.emplace_back(event); }
void Input::QueueKey(Key key) { TheState().queued.emplace_back(key); }
void Input::QueueText(std::string text) { TheState().queued.emplace_back(std::move(text)); }

void Input::BeginStep() {
    (void)hooked;
    State& state = TheState();
    state.step.clear();
    state.keys.clear();
    // The batch is taken out first, so an event queued by a listener waits for the next step
    // instead of growing the vector being looped over.
    auto queued = std::move(state.queued);
    state.queued.clear();
    for (auto& item : queued) {
        if (auto* pointer = std::get_if<PointerEvent>(&item)) {
            state.step.push_back(*pointer);
            state.last[pointer->pointer] = pointer->position;
            if (pointer->type == PointerEvent::Type::Down || pointer->type == PointerEvent::Type::Move) {
                // A move updates only a pointer already down; moving one that is not held changes
                // its last position but does not make it held.
                if (pointer->type == PointerEvent::Type::Down || state.held.contains(pointer->pointer))
                    state.held[pointer->pointer] = pointer->position;
            } else if (pointer->type == PointerEvent::Type::Up || pointer->type == PointerEvent::Type::Cancel) {
                state.held.erase(pointer->pointer);
            }
            // Announced after the state is updated, so a listener that polls sees this event but
            // not later ones of the batch.
            OnPointer(*pointer);
        } else if (auto* key = std::get_if<Key>(&item)) {
            state.keys.push_back(*key);
            OnKey(*key);
        } else {
            OnText(std::get<std::string>(item));
        }
    }
}

std::span<const PointerEvent> Input::StepEvents() { return TheState().step; }
bool Input::PointerHeld(int pointer) { return TheState().held.contains(pointer); }

Vec2 Input::PointerPosition(int pointer) {
    auto& last = TheState().last;
    auto it = last.find(pointer);
    // The last position survives release; only a pointer that was never seen gives the origin.
    return it == last.end() ? Vec2{0, 0} : it->second;
}

bool Input::KeyPressed(Key key) {
    auto& keys = TheState().keys;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Last positions are kept, so PointerPosition still answers for pointers that no longer count as
// held.
void Input::Clear() {
    State& state = TheState();
    state.queued.clear();
    state.step.clear();
    state.keys.clear();
    state.held.clear();
}

}  // namespace eng
