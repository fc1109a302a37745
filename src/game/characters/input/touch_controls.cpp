/*
 * Keeps the state of pointer 0 as four named actions, fed from two sides. Pointer events set the
 * contact and positions the moment they arrive and raise started or canceled, while Step, called
 * once per update, samples the position and works out the movement since the last sample. Both
 * work only on what Enable and Disable leave in place: no events arrive while disabled, and a
 * press held at that moment is forgotten.
 */
#include "game/characters/input/touch_controls.h"

#include <stdexcept>

namespace Drovenix::Gameplay {

TouchControls::TouchControls()
    : m_Touch{"Touch",
              {Action{"PrimaryContact", "<Touchscreen>/touch0/press"},
               Action{"PrimaryStartPosition", "<Touchscreen>/primaryTouch/startPosition"},
               Action{"PrimaryPosition", "<Touchscreen>/primaryTouch/position"},
               Action{"PrimaryDelta", "<Touchscreen>/touch0/delta"}}} {
    // These pointers aim into this object's own m_Touch, so a copy would go on pointing into the
    // object it came from; the deleted copy operations rule that out.
    m_Touch_PrimaryContact = &Find("PrimaryContact");
    m_Touch_PrimaryStartPosition = &Find("PrimaryStartPosition");
    m_Touch_PrimaryPosition = &Find("PrimaryPosition");
    m_Touch_PrimaryDelta = &Find("PrimaryDelta");
}

TouchControls::~TouchControls() { Disable(); }

TouchControls::Action& TouchControls::Find(const char* name) {
    for (Action& action : m_Touch.actions)
        if (action.name == name) return action;
    throw std::logic_error(std::string("no touch action ") + name);
}

void TouchControls::Enable() {
    if (enabled) return;
    enabled = true;
    pointer = eng::Input::OnPointer.Subscribe(this, &TouchControls::HandlePointer);
}

void TouchControls::Disable() {
    if (!enabled) return;
    enabled = false;
    held = false;
    pointer.Reset();
}

void TouchControls::Step() {
    const Vec2 now = eng::Input::PointerPosition(0);
    m_Touch_PrimaryPosition->value = now;
    // A held finger sampled at x 100 and now at x 112 gives a delta of 12. Move events leave last
    // alone, so several of them between two steps still add up to one full delta.
    m_Touch_PrimaryDelta->value = held ? now - last : Vec2{0, 0};
    last = now;
}

void TouchControls::HandlePointer(const eng::PointerEvent& event) {
    if (event.pointer != 0) return;
    if (event.type == eng::PointerEvent::Type::Down) {
        held = true;
        // Without this the first Step of a press would measure from where the pointer was before
        // it and report a jump.
        last = event.position;
        m_Touch_PrimaryStartPosition->value = event.position;
        m_Touch_PrimaryPosition->value = event.position;
        m_Touch_PrimaryContact->value = {1, 0};
        // Raised after the values are set, because InputManager reads the start position inside
        // this call.
        m_Touch_PrimaryContact->started();
    } else if (event.type == eng::PointerEvent::Type::Up || event.type == eng::PointerEvent::Type::Cancel) {
        held = false;
        m_Touch_PrimaryPosition->value = event.position;
        m_Touch_PrimaryContact->value = {0, 0};
        // The lift position must be stored by now: InputManager reads PrimaryPosition while
        // handling this signal.
        m_Touch_PrimaryContact->canceled();
    } else if (event.type == eng::PointerEvent::Type::Move) {
        m_Touch_PrimaryPosition->value = event.position;
    }
}

}  // namespace Drovenix::Gameplay
