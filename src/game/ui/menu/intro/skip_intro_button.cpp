/*
 * Turns a held press into a skip of the intro. OnPointerDown notes the time, Update fills the ring
 * from it and calls Skip when it is full, and OnPointerUp empties the ring and dims the hint. Once
 * EndIntro is ending, each of these returns early.
 */
#include "game/ui/menu/intro/skip_intro_button.h"

#include "game/ui/kit/analytics_events.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<SkipIntroButton>();

// A missing endIntro also counts as ended, which lets Skip use it without a check of its own.
bool Ended(const Ref<EndIntro>& endIntro) { return !endIntro || endIntro->Ending(); }
}  // namespace

void SkipIntroButton::Describe(Schema<SkipIntroButton>& schema) {
    schema.Field("endIntro", &SkipIntroButton::endIntro)
        .Field("canvasGroup", &SkipIntroButton::canvasGroup)
        .Field("circle", &SkipIntroButton::circle)
        .Field("analyticsEventLauncher", &SkipIntroButton::analyticsEventLauncher)
        .Field("skipTime", &SkipIntroButton::skipTime)
        .Field("skipInfoAlpha", &SkipIntroButton::skipInfoAlpha)
        .Field("hintDelay", &SkipIntroButton::hintDelay)
        .Method("SimpleButtonSkip", &SkipIntroButton::SimpleButtonSkip);
}

void SkipIntroButton::Start() {
    if (Image* ring = circle.Get()) ring->SetFillAmount(0);
    FadeHint(skipInfoAlpha, hintDelay);
}

void SkipIntroButton::FadeHint(float alpha, float delay) {
    // Only one fade may drive the alpha at a time.
    tween.Kill();
    Ref<CanvasGroup> group = canvasGroup;
    if (!group) return;
    tween = TweenTo<float>(
                this, [group] { return group ? group->alpha : 0.0f; },
                [group](float value) {
                    if (group) group->alpha = value;
                },
                alpha, 1.0f)
                .SetDelay(delay);
}

void SkipIntroButton::OnPointerDown(const PointerData&) {
    if (Ended(endIntro)) return;
    // A fade still running would overwrite the full alpha set below.
    tween.Kill();
    touched = true;
    touchStartTime = Runtime::Now();
    if (CanvasGroup* group = canvasGroup.Get()) group->alpha = 1;
}

void SkipIntroButton::OnPointerUp(const PointerData&) {
    if (Ended(endIntro)) return;
    touched = false;
    if (Image* ring = circle.Get()) ring->SetFillAmount(0);
    FadeHint(skipInfoAlpha, 0);
}

void SkipIntroButton::Update() {
    if (Ended(endIntro) || !touched) return;
    // Held for 0.25 s with a skipTime of 1 s, this gives 0.25.
    const float fill = static_cast<float>((Runtime::Now() - touchStartTime) / skipTime);
    if (Image* ring = circle.Get()) ring->SetFillAmount(fill);
    if (fill >= 1) Skip();
}

void SkipIntroButton::SimpleButtonSkip() {
    if (!Ended(endIntro)) Skip();
}

void SkipIntroButton::Skip() {
    touched = false;
    // This marks the intro as ending, so later presses do nothing. The button's own object goes
    // last, after the event is launched.
    endIntro->LoadNextScene();
    if (auto* launcher = analyticsEventLauncher.Get()) launcher->LaunchButtonUsedEvent();
    Destroy(Object());
}

}  // namespace Drovenix::UI
