/*
 * Plays an endless duel as two small state machines and a flying nut, stepped once a frame along
 * x. The alien passing its sprint point lets the idle astronaut attack, a routine releases the nut
 * after a delay, and the hit kills the alien. A second routine then waits for the end of the "Die"
 * clip before the next round. nutShooted links the movers, and alienGone hands the animator's
 * event to that routine, so the loop depends on the subscription made in OnEnable.
 */
#include "game/ui/events/patrol/patrol_scene.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/image_animator.h"
#include "game/data/user/so_progress.h"

namespace Drovenix::UI {

namespace {
// Initialised at start-up for its side effect; the value itself is not read.
const bool registered = RegisterClasses<PatrolScene>();

// A missing reference reads as 0, so comparisons still work without a null check at each call.
float X(const Ref<eng::RectTransform>& rect) {
    const eng::RectTransform* shown = rect.Get();
    return shown ? shown->anchoredPosition.x : 0.f;
}

void SetX(const Ref<eng::RectTransform>& rect, float x) {
    if (eng::RectTransform* shown = rect.Get()) shown->anchoredPosition.x = x;
}

void Trigger(const Ref<eng::ImageAnimator>& animator, const char* trigger) {
    if (eng::ImageAnimator* shown = animator.Get()) shown->SetTrigger(trigger);
}
}  // namespace

void PatrolScene::Describe(Schema<PatrolScene>& schema) {
    schema.Field("progress", &PatrolScene::progress)
        .Field("background", &PatrolScene::background)
        .Field("backgroundByMap", &PatrolScene::backgroundByMap)
        .Field("astronaut", &PatrolScene::astronaut)
        .Field("astronautAnimator", &PatrolScene::astronautAnimator)
        .Field("alien", &PatrolScene::alien)
        .Field("alienAnimator", &PatrolScene::alienAnimator)
        .Field("nut", &PatrolScene::nut)
        .Field("astronautEndPoint", &PatrolScene::astronautEndPoint)
        .Field("alienStartPoint", &PatrolScene::alienStartPoint)
        .Field("alienSprintPoint", &PatrolScene::alienSprintPoint)
        .Field("nutStartPoint", &PatrolScene::nutStartPoint)
        .Field("astronautRunSpeed", &PatrolScene::astronautRunSpeed)
        .Field("drovenixSpeed", &PatrolScene::drovenixSpeed)
        .Field("alienSprintSpeed", &PatrolScene::alienSprintSpeed)
        .Field("nutSpeed", &PatrolScene::nutSpeed)
        .Field("nutDelay", &PatrolScene::nutDelay);
}

void PatrolScene::OnEnable() {
    if (eng::ImageAnimator* animator = alienAnimator.Get())
        subscriptions += animator->OnStateEnded.Subscribe(this, &PatrolScene::HandleAlienClipEnded);
}

void PatrolScene::OnDisable() { subscriptions.Clear(); }

void PatrolScene::SetupBackground() {
    eng::Image* image = background.Get();
    if (!image || backgroundByMap.empty()) return;
    const int chapter = progress ? static_cast<int>(progress->Chapter()) : 0;
    const int last = static_cast<int>(backgroundByMap.size()) - 1;
    // The last picture serves all later chapters: with 5 pictures, chapter 7 gives index 4.
    // Without progress the first is used.
    image->sprite = backgroundByMap[static_cast<std::size_t>(std::clamp(chapter, 0, last))];
}

void PatrolScene::Update() {
    // Runs on the first frame only; closing and reopening the popup carries on from the states
    // reached.
    if (!started) {
        started = true;
        SetupBackground();
        astronautState = characterState::run;
        alienState = characterState::run;
        Trigger(astronautAnimator, "Run");
        Trigger(alienAnimator, "Run");
    }
    const float dt = Runtime::DeltaTime();
    MoveAstronaut(dt);
    MoveAlien(dt);
    MoveNut(dt);
}

void PatrolScene::MoveAstronaut(float dt) {
    if (astronautState == characterState::run) {
        SetX(astronaut, X(astronaut) + astronautRunSpeed * dt);
        if (X(astronaut) > X(astronautEndPoint)) {
            astronautState = characterState::idle;
            Trigger(astronautAnimator, "Idle");
        }
    } else if (astronautState == characterState::idle && X(alien) < X(alienSprintPoint) && !nutShooted) {
        // Leaving idle here keeps the next frames from starting a second ShootNut while the first
        // still waits out its delay.
        astronautState = characterState::attack;
        Trigger(astronautAnimator, "Attack");
        StartRoutine(ShootNut());
    }
}

void PatrolScene::MoveAlien(float dt) {
    if (alienState == characterState::run) {
        SetX(alien, X(alien) - drovenixSpeed * dt);
        if (X(alien) < X(alienSprintPoint)) {
            alienState = characterState::sprint;
            Trigger(alienAnimator, "Sprint");
        }
    } else if (alienState == characterState::sprint) {
        SetX(alien, X(alien) - alienSprintSpeed * dt);
        // Catches the alien's own step carrying it past the nut. MoveNut, next in the same frame,
        // starts the reset.
        if (nutShooted && X(nut) >= X(alien)) KillAlien();
    }
}

void PatrolScene::MoveNut(float dt) {
    if (!nutShooted) return;
    SetX(nut, X(nut) + nutSpeed * dt);
    // At the default speeds the two close at 900 + 260 = 1160 units a second, so a gap of 580
    // takes half a second.
    if (X(nut) <= X(alien)) return;
    KillAlien();
    StartRoutine(WaitForReset());
    SetX(nut, X(nutStartPoint));
    // The astronaut is still in attack, so clearing this fires no new shot before WaitForReset
    // puts him back to idle.
    nutShooted = false;
}

void PatrolScene::KillAlien() {
    // Both movers can report the same hit; the second call must not restart the clip or clear
    // alienGone again.
    if (alienState == characterState::die) return;
    alienState = characterState::die;
    alienGone = false;
    Trigger(alienAnimator, "Die");
}

Routine PatrolScene::ShootNut() {
    co_await Seconds{nutDelay};
    // Placed before the flag is set, since MoveNut moves the nut from wherever it lies once
    // nutShooted is true.
    SetX(nut, X(astronaut));
    nutShooted = true;
}

// A new alien comes once the popped one's clip has played out.
Routine PatrolScene::WaitForReset() {
    co_await Until{[this] { return alienGone; }};
    astronautState = characterState::idle;
    Trigger(astronautAnimator, "Idle");
    alienState = characterState::run;
    SetX(alien, X(alienStartPoint));
    Trigger(alienAnimator, "Run");
}

void PatrolScene::HandleAlienClipEnded(std::string_view state) {
    if (state == "Die") alienGone = true;
}

}  // namespace Drovenix::UI
