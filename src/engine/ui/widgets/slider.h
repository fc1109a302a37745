#pragma once

#include "engine/core/event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/selectable.h"

namespace eng {

BRACKEN_ENUM(SliderDirection, int, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

/// A value in [minValue, maxValue] shown by a fill and a handle; touching or
/// dragging along it sets the value. Code that sets it also updates the look.
class Slider final : public Selectable, public IBeginDragHandler, public IDragHandler {
public:
    Slider() {
        pressedScale = 1;
        pressedOffset = {0, 0};
    }
    static void Describe(Schema<Slider>& schema);

    Event<float> OnValueChanged;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// The value as a fraction of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction) { SetValue(Lerp(minValue, maxValue, Clamp01(fraction))); }

    void OnPointerDown(const PointerData& data) override;
    void OnBeginDrag(const PointerData& data) override;
    void OnDrag(const PointerData& data) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void FollowPointer(Vec2 position);
    void ShowValue() const;
    float value_ = 0;
};

}  // namespace eng
