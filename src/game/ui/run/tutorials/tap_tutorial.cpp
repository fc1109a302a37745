/*
 * Supplies the tap, pause, hint and fade steps that the tutorials are built from. OpenScreen and
 * EnableBanners end by unlocking taps, an accepted tap reaches the subclass through Tap, and
 * NextStep locks taps again and undoes the dimming and the pause. A subclass that wants to stay
 * paused after NextStep must therefore dim and pause anew, as TapIntro does.
 */
#include "game/ui/run/tutorials/tap_tutorial.h"

#include "engine/scene/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/run/game_manager.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_levels_data.h"

namespace Drovenix::UI {

void TapTutorial::Describe(Schema<TapTutorial>& schema) {
    schema.Field("levelsData", &TapTutorial::levelsData)
        .Field("background", &TapTutorial::background)
        .Field("tapToClose", &TapTutorial::tapToClose)
        .Field("step", &TapTutorial::step)
        .Field("tapLock", &TapTutorial::tapLock);
}

void TapTutorial::OnPointerUp(const PointerData& data) {
    if (tapLock || data.cancelled) return;
    Tap();
}

void TapTutorial::OnDisable() { tapToCloseTween.Kill(); }

void TapTutorial::Pause() {
    if (Gameplay::GameTime* clock = Gameplay::GameTime::Instance()) clock->Pause(applicant);
}

void TapTutorial::Unpause() {
    if (Gameplay::GameTime* clock = Gameplay::GameTime::Instance()) clock->Unpause(applicant);
}

void TapTutorial::SetShown(const Ref<eng::CanvasGroup>& panel, bool shown) {
    if (panel) panel->Object().SetActive(shown);
}

void TapTutorial::SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Alpha is cleared before activation so the panel doesn't flash at full opacity. The tween's
// lambdas hold a Ref and check it, so a panel that has gone is not written to.
void TapTutorial::FadeIn(eng::CanvasGroup& panel, float duration) {
    panel.alpha = 0;
    panel.Object().SetActive(true);
    Ref<eng::CanvasGroup> held(&panel);
    TweenTo<float>(
        &panel, [held] { return held ? held->alpha : 1.0f; },
        [held](float a) {
            if (held) held->alpha = a;
        },
        1.0f, duration);
}

void TapTutorial::MoveHint(float y) {
    if (!tapToClose) return;
    if (auto* rect = tapToClose->Object().Get<RectTransform>()) rect->anchoredPosition = Vec2{0, y};
}

void TapTutorial::PulseHint() {
    if (!tapToClose) return;
    // Two running tweens would both write the hint's alpha, so the old one goes first. The new one
    // loops without end, half a second up and half a second down, until NextStep, OnDisable or
    // another pulse kills it.
    tapToCloseTween.Kill();
    tapToClose->Object().SetActive(true);
    tapToClose->alpha = 0;
    Ref<eng::CanvasGroup> hint = tapToClose;
    tapToCloseTween = TweenTo<float>(
                          this, [hint] { return hint ? hint->alpha : 0.0f; },
                          [hint](float a) {
                              if (hint) hint->alpha = a;
                          },
                          1.0f, 0.5f)
                          .SetLoops(-1, LoopType::Yoyo);
}

void TapTutorial::NextStep() {
    ++step;
    tapToCloseTween.Kill();
    if (tapToClose) tapToClose->alpha = 0;
    tapLock = true;
    SetShown(background, false);
    Unpause();
}

void TapTutorial::OpenScreen(eng::CanvasGroup* screen, float hintDelay, const float* hintY) {
    tapLock = true;
    SetShown(background, true);
    Pause();
    if (screen) FadeIn(*screen, 1);
    if (hintY) MoveHint(*hintY);
    DelayedCall(this, hintDelay, [this] {
        PulseHint();
        tapLock = false;
    });
}

// The arguments come by value because a coroutine goes on after its caller has returned. Taps must
// already be locked, which NextStep does for the callers.
Routine TapTutorial::EnableBanners(Ref<eng::CanvasGroup> container, std::vector<Ref<eng::CanvasGroup>> banners,
                                   float hintY) {
    if (container) {
        container->alpha = 1;
        container->Object().SetActive(true);
    }
    // The container is already visible, so all banners are hidden before the first one fades in.
    for (auto& banner : banners)
        if (banner) banner->alpha = 0;
    for (auto& banner : banners) {
        if (banner) FadeIn(*banner, 0.5f);
        // Each fade lasts 0.5 s but the next begins after 0.3 s, so they overlap: three banners
        // start at about 0, 0.3 and 0.6 s, and taps open at about 0.9 s.
        co_await Seconds{0.3};
    }
    tapLock = false;
    MoveHint(hintY);
    PulseHint();
}

void TapTutorial::Lesson::Describe(Schema<Lesson>& schema) {
    schema.Field("screen", &Lesson::screen).Field("group", &Lesson::group).Field("banners", &Lesson::banners);
}

void ModeIntroTutorial::Describe(Schema<ModeIntroTutorial>& schema) {
    schema.Base<TapTutorial>().Field("intro", &ModeIntroTutorial::intro);
}

void ModeIntroTutorial::OpenIntro() {
    step = 0;
    OpenScreen(intro.screen.Get(), 3);
}

bool ModeIntroTutorial::TapIntro() {
    if (step == 0) {
        NextStep();
        SetShown(background, true);
        Pause();
        // Taps opened three seconds after the screen began its one-second fade, so that fade no
        // longer writes the alpha cleared here.
        if (intro.screen) intro.screen->alpha = 0;
        StartRoutine(EnableBanners(intro.group, intro.banners, -400));
        return true;
    }
    if (step == 1) {
        // NextStep comes first so this tutorial's hold on the clock is released before the run
        // starts.
        NextStep();
        if (Gameplay::GameManager* manager = Gameplay::RunContext::ManagerOf(*this)) manager->StartNewGame();
        if (intro.group) intro.group->alpha = 0;
        return true;
    }
    return false;
}

}  // namespace Drovenix::UI
