/*
 * Maps a pointer position to a value, and the value to anchors. Touches and drags go through
 * FollowPointer, which finds the fraction along the direction and passes it on to Set. Set limits,
 * rounds, stores and shows the value before it raises OnValueChanged, so listeners read the new
 * state.
 */
#include "engine/ui/widgets/slider.h"

#include <cmath>

#include "engine/scene/scene_object.h"

namespace eng {

static const bool registered = RegisterClasses<Slider>();

void Slider::Describe(Schema<Slider>& schema) {
    schema.Base<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Property("value", &Slider::Value, &Slider::SetValueWithoutNotify)
        .Method("SetValue", &Slider::SetValue);
}

float Slider::NormalizedValue() const {
    // An empty range gives 0 instead of dividing by zero. A range that runs backwards works too:
    // from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return maxValue == minValue ? 0 : Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

void Slider::Set(float value, bool notify) {
    // std::clamp needs its bounds in order, and minValue may be the larger.
    float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    if (wholeNumbers) value = static_cast<float>(RoundHalfEven(value));
    bool changed = value != value_;
    value_ = value;
    ShowValue();
    if (changed && notify) OnValueChanged(value_);
}

void Slider::ShowValue() const {
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // Reversed, the fill hangs from the far end: at t = 0.25 it spans 0.75 to 1 and the handle
        // sits at 0.75.
        fill->anchorMin[axis] = reversed ? 1 - t : 0;
        fill->anchorMax[axis] = reversed ? 1 : t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1 - t : t;
    }
}

void Slider::FollowPointer(Vec2 position) {
    if (!IsInteractable()) return;
    RectTransform& rect = RectOf(Object());
    Rect local = rect.LocalRect();
    Vec2 at = rect.WorldToLocal(position);
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    float length = local.Size()[axis];
    if (length <= 0) return;
    // With a minimum of -100, a length of 200 and the pointer at -50, t is 50 / 200 = 0.25, or
    // 0.75 once reversed.
    float t = Clamp01((at[axis] - local.Min()[axis]) / length);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerData& data) {
    Selectable::OnPointerDown(data);
    FollowPointer(data.position);
}

void Slider::OnBeginDrag(const PointerData& data) { FollowPointer(data.position); }
void Slider::OnDrag(const PointerData& data) { FollowPointer(data.position); }

}  // namespace eng
