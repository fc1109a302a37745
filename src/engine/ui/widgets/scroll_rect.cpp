/*
 * Scrolls a content rectangle by writing its anchored position, measuring everything in the view's
 * local space. A drag places the content directly, while the wheel only adds velocity. Each
 * `LateUpdate` then springs back or glides when no drag is on, or samples the drag's speed so that
 * a release carries on with it. `Overshoot` is the shared test for the ends, and listeners hear a
 * normalized position where 0 is the left or bottom end and 1 the right or top.
 */
#include "engine/ui/widgets/scroll_rect.h"

#include <cmath>

#include "engine/core/spring.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace eng {

namespace {

const bool registered = RegisterClasses<ScrollRect>();

/// How far past an end a drag shows for `overshoot`: less and less as it grows.
float RubberDelta(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overshoot < 0 ? -1.0f : 1.0f;
    // Nears the view's size but never reaches it: with a view of 100, an overshoot of 30 shows as
    // about 14 and one of 100 as about 35.
    return (1 - 1 / (std::fabs(overshoot) * 0.55f / viewSize + 1)) * viewSize * sign;
}

}  // namespace

void ScrollRect::Describe(Schema<ScrollRect>& schema) {
    schema.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("wheelSpeed", &ScrollRect::wheelSpeed);
}

RectTransform& ScrollRect::View() const { return viewport ? *viewport : RectOf(Object()); }

Rect ScrollRect::ViewBounds() const { return View().LocalRect(); }

Rect ScrollRect::ContentBounds() const {
    // Needs `content`; callers check it first.
    Rect world = content->WorldRect();
    Vec2 low = View().WorldToLocal(world.Min()), high = View().WorldToLocal(world.Max());
    Rect bounds{std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x), std::fabs(high.y - low.y)};
    // Content smaller than the view rests at its pivot's side of the view.
    Rect view = ViewBounds();
    // The bounds grow to the view's size so that small content has a single resting place. In a
    // view from 0 to 100, content from 60 to 100 with its pivot at the top has an excess of 60 and
    // counts as 0 to 100, so nothing pulls at it.
    float excessX = view.width - bounds.width, excessY = view.height - bounds.height;
    if (excessX > 0) {
        bounds.x -= excessX * content->pivot.x;
        bounds.width = view.width;
    }
    if (excessY > 0) {
        bounds.y -= excessY * content->pivot.y;
        bounds.height = view.height;
    }
    return bounds;
}

// The correction that brings the content back within its ends after a move by `delta`. With a view
// from 0 to 100 and content from -50 to 100, a move of 60 puts the low end at 10 and yields -10; a
// move of 30 still covers the view and yields 0.
Vec2 ScrollRect::Overshoot(Vec2 delta) const {
    Vec2 offset{0, 0};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Rect bounds = ContentBounds();
    Rect view = ViewBounds();
    bool scrolled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!scrolled[axis]) continue;
        float low = bounds.Min()[axis] + delta[axis], high = bounds.Max()[axis] + delta[axis];
        float lowOffset = view.Min()[axis] - low, highOffset = view.Max()[axis] - high;
        // The small tolerance keeps rounding errors from counting as an overshoot.
        if (lowOffset < -0.001f)
            offset[axis] = lowOffset;
        else if (highOffset > 0.001f)
            offset[axis] = highOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    // An axis that does not scroll keeps its position, whatever the caller computed for it.
    if (!horizontal) position.x = content->anchoredPosition.x;
    if (!vertical) position.y = content->anchoredPosition.y;
    content->anchoredPosition = position;
    // `SetNormalizedPosition` measures the content again right after this call.
    content->Sync();
}

void ScrollRect::OnBeginDrag(const PointerData& data) {
    if (!content) return;
    dragging_ = true;
    // From where the finger went down, so the content stays under it.
    pointerStart_ = View().WorldToLocal(data.pressPosition);
    contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerData& data) {
    if (!dragging_ || !content) return;
    // Always computed from the start of the drag, not from the last event, so corrections at the
    // ends do not add up.
    Vec2 position = contentStart_ + (View().WorldToLocal(data.position) - pointerStart_);
    Vec2 offset = Overshoot(position - content->anchoredPosition);
    position += offset;
    // The offset has already put the content back at its end; elastic movement gives part of the
    // excess back. An offset of -30 in a view of 100 leaves the content about 14 past the end.
    if (movementType == MovementType::Elastic) {
        Vec2 size = ViewBounds().Size();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, size.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, size.y);
    }
    SetContentPosition(position);
}

// The velocity is left alone, and `LateUpdate` carries on with it.
void ScrollRect::OnEndDrag(const PointerData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerData& data) {
    // Turning the wheel towards the user moves on through the list.
    Vec2 wheel = data.wheel;
    // A list that only scrolls sideways also follows an ordinary wheel. The sign is turned because
    // later content lies to the right but further down: in both cases a negative `wheel.y` moves
    // on.
    if (horizontal && !vertical && wheel.x == 0) wheel.x = -wheel.y;
    if (horizontal) velocity_.x -= wheel.x * wheelSpeed;
    if (vertical) velocity_.y -= wheel.y * wheelSpeed;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Runtime::DeltaTime();
    Vec2 offset = Overshoot({0, 0});
    // During a drag `OnDrag` owns the position, and content at rest within its ends is not written
    // at all.
    if (!dragging_ && (offset != Vec2{0, 0} || velocity_ != Vec2{0, 0})) {
        Vec2 position = content->anchoredPosition;
        bool scrolled[2] = {horizontal, vertical};
        for (int axis = 0; axis < 2; ++axis) {
            if (!scrolled[axis]) {
                velocity_[axis] = 0;
                continue;
            }
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                // The target is the end itself. The spring starts from the current velocity, so a
                // fling that runs past an end slows down and returns without a jump.
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                velocity_[axis] = std::fabs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at a rate of 0.25, a
                // speed of 400 falls to 100 in one second, however many frames that takes. Speeds
                // below 1 are cut to zero, since the decay alone would never end.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        // The glide may have passed an end within this frame.
        if (movementType == MovementType::Clamped) position += Overshoot(position - content->anchoredPosition);
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        Vec2 fresh = (content->anchoredPosition - previousPosition_) / dt;
        // Blended over several frames so that one uneven frame does not decide the fling: at a
        // `dt` of 0.02 the velocity moves a fifth of the way to the fresh value.
        velocity_ = Lerp(velocity_, fresh, dt * 10);
    }
    // Kept up to date outside drags too, so the first sample of a drag spans one frame only.
    previousPosition_ = content->anchoredPosition;
    ReportIfMoved();
}

Vec2 ScrollRect::NormalizedPosition() const {
    if (!content) return {0, 0};
    Rect bounds = ContentBounds(), view = ViewBounds();
    Vec2 result{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = bounds.Size()[axis] - view.Size()[axis];
        // With nothing hidden there is no range to divide by, so the answer is 1 if the content
        // sits below or left of its resting place, otherwise 0.
        if (hidden <= 0.001f)
            result[axis] = view.Min()[axis] > bounds.Min()[axis] + 0.001f ? 1.0f : 0.0f;
        else
            result[axis] = (view.Min()[axis] - bounds.Min()[axis]) / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    if (!content) return;
    Rect bounds = ContentBounds(), view = ViewBounds();
    Vec2 target = content->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = bounds.Size()[axis] - view.Size()[axis];
        // The inverse of `NormalizedPosition`: with 50 units hidden, 1 puts the content's low end
        // 50 below the view's and 0 lines them up. Values outside 0 to 1 are not clamped here.
        float wantedLow = view.Min()[axis] - position[axis] * hidden;
        target[axis] += wantedLow - bounds.Min()[axis];
    }
    SetContentPosition(target);
    ReportIfMoved();
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition({NormalizedPosition().x, value}); }

void ScrollRect::ReportIfMoved() {
    Vec2 now = NormalizedPosition();
    // Compared with the last reported position, not the last frame's, so a very slow drift is
    // still reported once it adds up.
    if (Distance(now, reported_) < 1e-5f) return;
    // Stored before the event, so a listener that scrolls again is compared with the position it
    // was just told.
    reported_ = now;
    OnValueChanged(now);
}

}  // namespace eng
