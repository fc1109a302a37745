/*
 * Plays a message as one tween sequence, built anew on each call: a rise by height, a pause, then
 * a fade of the canvas group to zero. Awake records the resting position and Show starts from it,
 * so Awake has to run before the first message.
 */
#include "game/ui/equipment/ui_alert.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/text.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<UIAlert>();
}

void UIAlert::Describe(Schema<UIAlert>& schema) {
    schema.Field("canvas", &UIAlert::canvas)
        .Field("info", &UIAlert::info)
        .Field("height", &UIAlert::height)
        .Field("translationDuration", &UIAlert::translationDuration)
        .Field("fadeDuration", &UIAlert::fadeDuration);
}

void UIAlert::Awake() { position = RectOf(Object()).anchoredPosition; }

void UIAlert::Show(std::string text) {
    // The older sequence is stopped before position and alpha are put back; left running, it would
    // go on writing to both.
    sequence.Kill();
    eng::RectTransform& rect = RectOf(Object());
    rect.anchoredPosition = position;
    if (eng::CanvasGroup* group = canvas.Get()) group->alpha = 1;
    if (eng::Text* label = info.Get()) label->SetText(std::move(text));
    Ref<eng::CanvasGroup> group(canvas);
    sequence = MakeSequence(this);
    // The tweens run on after Show returns, so they capture Refs and test them at every step.
    Ref<eng::RectTransform> moving(&rect);
    sequence
        .Append(TweenTo<Vec2>(
            this, [moving] { return moving ? moving->anchoredPosition : Vec2{}; },
            [moving](Vec2 at) {
                if (moving) moving->anchoredPosition = at;
            },
            position + Vec2{0, height}, translationDuration))
        .AppendInterval(translationDuration)
        .Append(TweenTo<float>(
            this, [group] { return group ? group->alpha : 0.f; },
            [group](float alpha) {
                if (group) group->alpha = alpha;
            },
            0.f, fadeDuration));
}

}  // namespace Drovenix::UI
