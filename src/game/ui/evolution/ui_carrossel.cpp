/*
 * Shows a long list with a few views by giving each view a list index and moving it to that
 * index's slot. Initialize hands over the views and sizes the scrolled content, OnMove follows the
 * scrolling and reassigns views that leave the band computed in Awake, and
 * SetPositionbyRewardIndex reassigns them all at once. The vectors items, indexes and
 * refreshEvents run in parallel, so one position means the same view in each.
 */
#include "game/ui/evolution/ui_carrossel.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/scroll_rect.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<UICarrossel>();
}

void UICarrossel::Describe(Schema<UICarrossel>& schema) {
    schema.Field("scrollRect", &UICarrossel::scrollRect)
        .Field("type", &UICarrossel::type)
        .Field("align", &UICarrossel::align)
        .Field("padding", &UICarrossel::padding)
        .Field("spacing", &UICarrossel::spacing)
        .Field("reloadMargin", &UICarrossel::reloadMargin);
}

// The views sit in this list's own rectangle, anchored at its start edge:
// the visible band is that rectangle widened by the reload margin, in the
// same space as the views' anchored positions.
void UICarrossel::Awake() {
    const int axis = Axis();
    const Rect own = RectOf(Object()).LocalRect();
    const float length = axis == 0 ? own.width : own.height;
    // With a length of 800 and a margin of 100 the band is -100 to 900, or -900 to 100 when
    // positions count down from the far edge.
    if (align == Align::LeftOrBottom)
        limits = {-reloadMargin, length + reloadMargin};
    else
        limits = {-length - reloadMargin, reloadMargin};
    if (eng::ScrollRect* scroll = scrollRect.Get())
        subscriptions += scroll->OnValueChanged.Subscribe(this, &UICarrossel::OnMove);
}

void UICarrossel::OnDestroy() { subscriptions.Clear(); }

// With padding (20, 30) and spacing 100, index 3 sits at 320 from the left or bottom, or at -330
// from the right or top.
float UICarrossel::SlotPosition(int index) const {
    const float k = static_cast<float>(index);
    return align == Align::LeftOrBottom ? padding.x + spacing * k : -(spacing * k) - padding.y;
}

float UICarrossel::ContentOffset() const {
    const eng::ScrollRect* scroll = scrollRect.Get();
    const eng::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    return content ? content->anchoredPosition[Axis()] : 0;
}

void UICarrossel::SetItemPosition(eng::RectTransform& item, float position) {
    Vec2 placed{0, 0};
    placed[Axis()] = position;
    item.anchoredPosition = placed;
}

// A view without an event is skipped. The events are held as plain pointers, so their owner must
// keep them alive while this list is in use.
void UICarrossel::Refresh(std::size_t item) {
    if (item < refreshEvents.size() && refreshEvents[item]) (*refreshEvents[item])(indexes[item]);
}

void UICarrossel::Initialize(std::vector<Ref<eng::RectTransform>> pool, int count,
                             std::vector<Event<int>*> itemsRefreshingEvents, int indexOffset) {
    maxItems = count;
    const int axis = Axis();
    if (eng::ScrollRect* scroll = scrollRect.Get())
        if (eng::RectTransform* content = scroll->content.Get())
            content->SetSize(axis, padding.x + padding.y + spacing * static_cast<float>(maxItems));
    items = std::move(pool);
    refreshEvents = std::move(itemsRefreshingEvents);
    // Sized before the loop, since Refresh reads the index of the view it announces.
    indexes.assign(items.size(), 0);
    // Anchors the views to the edge from which SlotPosition counts; the other axis is centred.
    const float a = align == Align::RightOrTop ? 1.f : 0.f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        indexes[i] = indexOffset + static_cast<int>(i);
        if (eng::RectTransform* item = items[i].Get()) {
            const Vec2 anchor = axis == 0 ? Vec2{a, 0.5f} : Vec2{0.5f, a};
            item->anchorMin = item->anchorMax = anchor;
            SetItemPosition(*item, SlotPosition(static_cast<int>(i)));
        }
        Refresh(i);
    }
}

void UICarrossel::OnMove(Vec2) {
    const eng::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return;
    const int axis = Axis();
    const float velocity = scroll->Velocity()[axis];
    const int pool = static_cast<int>(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        eng::RectTransform* item = items[i].Get();
        if (!item) continue;
        // The views are not moved by the scroll view itself, so each one is placed again on every
        // event, even if its index stays.
        SetItemPosition(*item, SlotPosition(indexes[i]) + ContentOffset());
        const float p = item->anchoredPosition[axis];
        int index = indexes[i];
        if (velocity <= 0) {
            // Jumping by the whole pool keeps the indexes distinct. With 6 views, spacing 100, no
            // padding and an offset of -250, index 1 sits at -150, passes the limit of -100 and
            // becomes 7 at 450. The bound stops jumps past the end of the list.
            if (p < limits.x && index + pool < maxItems) index += pool;
        } else if (p > limits.y && index - pool >= 0) {
            index -= pool;
        }
        // Only a view with a new index is announced, so the others are not refilled on each scroll
        // event.
        if (index == indexes[i]) continue;
        indexes[i] = index;
        SetItemPosition(*item, SlotPosition(index) + ContentOffset());
        Refresh(i);
    }
}

void UICarrossel::SetPositionbyRewardIndex(int rewardIndex, int) {
    const int pool = static_cast<int>(items.size());
    // Starts one entry before the reward: reward 10 of 30 with 6 views gives 9 to 14. The inner
    // max keeps the upper bound from falling below 0, which std::clamp does not allow. The content
    // itself is not moved; the views use its present offset.
    const int start = std::clamp(rewardIndex - 1, 0, std::max(0, maxItems - pool - 1));
    for (std::size_t i = 0; i < items.size(); ++i) {
        indexes[i] = static_cast<int>(i) + start;
        if (eng::RectTransform* item = items[i].Get())
            SetItemPosition(*item, SlotPosition(indexes[i]) + ContentOffset());
        Refresh(i);
    }
}

}  // namespace Drovenix::UI
