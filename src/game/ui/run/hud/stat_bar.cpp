/*
 * Sizes and tints a bar from one stat; SetupBar and each later update both set the width through
 * OnStatUpdated.
 */
#include "game/ui/run/hud/stat_bar.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<StatBar>();
}

void StatBar::Describe(Schema<StatBar>& schema) {
    schema.Field("bar", &StatBar::bar)
        .Field("barImage", &StatBar::barImage)
        .Field("barFill", &StatBar::barFill)
        .Field("barFillImage", &StatBar::barFillImage);
}

void StatBar::SetupBar(Gameplay::Stat& followed, Color color) {
    updates = followed.OnStatUpdated.Subscribe(this, &StatBar::OnStatUpdated);
    if (eng::Image* fill = barFillImage.Get()) fill->color = color;
    if (eng::Image* track = barImage.Get()) {
        Color faint = color;
        faint.a = 0.2f;
        track->color = faint;
    }
    // Sizes the fill from the current values at once, without waiting for the stat's next update.
    OnStatUpdated(followed.Value(), followed.MaxValue(), 0, 0);
}

void StatBar::OnStatUpdated(float value, float maxValue, float, float) {
    eng::RectTransform* frame = bar.Get();
    eng::RectTransform* fill = barFill.Get();
    if (!frame || !fill) return;
    // A frame 200 wide at 30 of 120 gives a fill of 50; a maximum of zero empties it instead of
    // dividing.
    fill->SetSize(0, maxValue > 0 ? frame->Size().x * value / maxValue : 0);
}

}  // namespace Drovenix::UI
