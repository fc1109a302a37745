#pragma once

#include "game/characters/stat.h"
#include "game/common/engine.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

namespace Drovenix::UI {

/// A plain horizontal bar for any stat: its fill is the bar's width times
/// value over maximum, in the colour it was set up with over a faint track
/// of the same colour.
class StatBar final : public Component {
public:
    static void Describe(Schema<StatBar>& schema);

    /// Follows `stat`, which `holder` keeps (a unit, a shield): the bar lets
    /// go of it when either goes.
    void SetupBar(Gameplay::Stat& stat, Color color, Referent& holder);
    void OnStatUpdated(float value, float maxValue, float valueDelta, float maxValueDelta);

    Ref<eng::RectTransform> bar;
    Ref<eng::Image> barImage;
    Ref<eng::RectTransform> barFill;
    Ref<eng::Image> barFillImage;

private:
    void OnDestroy() override;
    void Release();

    Gameplay::Stat* stat = nullptr;
    Ref<Referent> holder;
};

}  // namespace Drovenix::UI
