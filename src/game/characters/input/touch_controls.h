#pragma once

#include <array>
#include <string>

#include "engine/input/input.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// The first finger on the screen as four actions of one map, "Touch": the
/// press ("PrimaryContact", started and canceled), where it began
/// ("PrimaryStartPosition"), where it is ("PrimaryPosition") and how far it
/// moved this step ("PrimaryDelta"). The mouse is the finger. Positions are
/// layout units, y up.
class TouchControls final {
public:
    /// One action: its name, the control it reads and what it holds now.
    struct Action {
        std::string name;
        std::string binding;
        Vec2 value{0, 0};
        Event<> started;
        Event<> canceled;
    };
    struct Map {
        std::string name;
        std::array<Action, 4> actions;
    };

    TouchControls();
    TouchControls(const TouchControls&) = delete;
    TouchControls& operator=(const TouchControls&) = delete;
    ~TouchControls();

    void Enable();
    void Disable();
    bool Enabled() const { return enabled; }
    /// Takes this step's movement of a held finger into the delta.
    void Step();

    Map& Touch() { return m_Touch; }
    Action& PrimaryContact() { return *m_Touch_PrimaryContact; }
    Action& PrimaryStartPosition() { return *m_Touch_PrimaryStartPosition; }
    Action& PrimaryPosition() { return *m_Touch_PrimaryPosition; }
    Action& PrimaryDelta() { return *m_Touch_PrimaryDelta; }

private:
    /// The action of that name in the map; a missing one is a fault of the build.
    Action& Find(const char* name);
    void HandlePointer(const eng::PointerEvent& event);

    Map m_Touch;
    Action* m_Touch_PrimaryContact = nullptr;
    Action* m_Touch_PrimaryStartPosition = nullptr;
    Action* m_Touch_PrimaryPosition = nullptr;
    Action* m_Touch_PrimaryDelta = nullptr;
    eng::Subscription pointer;
    bool enabled = false;
    bool held = false;
    Vec2 last{0, 0};
};

}  // namespace Drovenix::Gameplay
