#pragma once

#include "engine/ui/ui_fwd.h"
#include "game/characters/stat.h"
#include "game/common/engine.h"

namespace Drovenix::UI {

/// A plain horizontal bar for any stat: its fill is the bar's width times
/// value over maximum, in the colour it was set up with over a faint track
/// of the same colour.
class StatBar final : public Component {
public:
    static void Describe(Schema<StatBar>& schema);

    /// Follows `stat` until another is set up; a stat that goes (with the unit
    /// or shield that keeps it) is let go, and so is one whose bar goes.
    void SetupBar(Gameplay::Stat& stat, Color color);
    void OnStatUpdated(float value, float maxValue, float valueDelta, float maxValueDelta);

    Ref<eng::RectTransform> bar;
    Ref<eng::Image> barImage;
    Ref<eng::RectTransform> barFill;
    Ref<eng::Image> barFillImage;

private:
    Subscription updates;
};

}  // namespace Drovenix::UI
