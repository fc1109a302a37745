#pragma once

#include "engine/core/event.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace eng {

BRACKEN_ENUM(MovementType, int, Unrestricted, Elastic, Clamped)

/// A viewport over larger content, scrolled on one axis or both by dragging.
/// Released, the content keeps its velocity and slows down by
/// `decelerationRate` per second; past an end it springs back (elastic) or
/// stops there (clamped). The wheel adds to the velocity. `OnValueChanged`
/// reports the normalised position after every move, also moves by code.
class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    static void Describe(Schema<ScrollRect>& schema);

    Event<Vec2> OnValueChanged;
    Ref<RectTransform> content;
    /// The visible window; the object's own rectangle when unset.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the content takes to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Share of the velocity kept after one second.
    float decelerationRate = 0.135f;
    /// Velocity added by one wheel notch, in layout units per second.
    float wheelSpeed = 1200;

    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    bool Dragging() const { return dragging_; }

    /// 0 to 1 on each axis: 0 is the left or bottom end of the content.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    void OnBeginDrag(const PointerData& data) override;
    void OnDrag(const PointerData& data) override;
    void OnEndDrag(const PointerData& data) override;
    void OnScroll(const PointerData& data) override;

protected:
    void LateUpdate() override;

private:
    RectTransform& View() const;
    /// The content's and the view's rectangles in the view's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    /// How far the content must move (on the scrolled axes) to stop being past an end.
    Vec2 Overshoot(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    void ReportIfMoved();

    Vec2 velocity_{0, 0};
    bool dragging_ = false;
    Vec2 pointerStart_{0, 0};
    Vec2 contentStart_{0, 0};
    Vec2 previousPosition_{0, 0};
    Vec2 reported_{-1, -1};
    Vec2 springVelocity_{0, 0};
};

}  // namespace eng
