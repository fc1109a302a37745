/*
 * Pauses the tutorial map under its own applicant and pulses a hint text until the joystick
 * reports a movement other than zero. Start finds the joystick and subscribes, Update animates the
 * hint, and the first real drag releases the clock and destroys the object.
 */
#include "game/ui/run/tutorials/first_play.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/ui/widgets/text.h"
#include "game/characters/input/virtual_joystick.h"
#include "game/run/game_time.h"
#include "game/run/run_context.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<FirstPlay>();
}  // namespace

void FirstPlay::Describe(Schema<FirstPlay>& schema) {
    schema.Field("content", &FirstPlay::content)
        .Field("tapText", &FirstPlay::tapText)
        .Field("textAnimDuration", &FirstPlay::textAnimDuration)
        .Field("joystick", &FirstPlay::joystick)
        .Field("explained", &FirstPlay::explained);
}

// Time is folded into a triangle wave of period 2 * duration and then smoothed at both ends. With
// a duration of 1, time 0 gives 0, 0.25 gives about 0.16, 0.5 gives 0.5, 1 gives 1 and 1.5 is back
// at 0.5. A duration of zero or less would divide by zero, so it shows the text fully.
float FirstPlay::TextOpacity(double time, float duration) {
    if (duration <= 0) return 1;
    const double d = duration;
    const double wrapped = std::clamp(std::fmod(time, 2 * d), 0.0, 2 * d);
    const double x = std::clamp((d - std::abs(wrapped - d)) / d, 0.0, 1.0);
    return static_cast<float>(x * x * (3 - 2 * x));
}

void FirstPlay::Start() {
    if (!Gameplay::RunContext::OnMapIn(*this, MapType::Tutorial)) {
        Destroy(Object());
        return;
    }
    if (content) content->SetActive(true);
    if (GameTime* clock = GameTime::Instance()) clock->Pause(GameTime::PauseApplicants::FirstPlay);
    // The run's one joystick, unless told otherwise.
    if (!joystick) {
        const auto sticks = Runtime::Active().FindObjectsOfType<Gameplay::VirtualJoystick>();
        if (!sticks.empty()) joystick = sticks.front();
    }
    if (joystick) listening += joystick->OnJoystickMove.Subscribe(this, &FirstPlay::OnJoystickMove);
}

void FirstPlay::OnDisable() { listening.Clear(); }

void FirstPlay::Update() {
    // Engine time is used because the game clock is held while the hint shows.
    if (tapText) tapText->color.a = TextOpacity(Runtime::Now(), textAnimDuration);
}

// The first drag is the movement itself: the run goes on as the survivor moves.
void FirstPlay::OnJoystickMove(Vec2 move) {
    if (explained || glm::dot(move, move) <= 0) return;
    explained = true;
    if (GameTime* clock = GameTime::Instance()) clock->Unpause(GameTime::PauseApplicants::FirstPlay);
    Destroy(Object());
}

}  // namespace Drovenix::UI
