#pragma once

#include <vector>

#include "game/common/engine.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// A recycling list: a small pool of item views stands for a long list of
/// indexes. The views are not children of the scrolled content; each sits
/// at its index's slot moved by the content's position, and a view that
/// leaves the visible band jumps one pool length ahead and is told its new
/// index. Several lists may follow one scroll view.
class UICarrossel final : public Component {
public:
    BRACKEN_NESTED_ENUM(Type, int, Horizontal, Vertical)
    BRACKEN_NESTED_ENUM(Align, int, LeftOrBottom, RightOrTop)

    static void Describe(Schema<UICarrossel>& schema);

    void Initialize(std::vector<Ref<eng::RectTransform>> items, int maxItems,
                    std::vector<Event<int>*> itemsRefreshingEvents, int indexOffset);
    void SetItemPosition(eng::RectTransform& item, float position);
    void OnMove(Vec2 normalizedPosition);
    void SetPositionbyRewardIndex(int rewardIndex, int lastUnlockedReward);

    /// Where list index k sits along the axis, before the content's offset.
    float SlotPosition(int index) const;
    const std::vector<int>& Indexes() const { return indexes; }
    const std::vector<Ref<eng::RectTransform>>& Items() const { return items; }
    Vec2 Padding() const { return padding; }
    float Spacing() const { return spacing; }
    eng::ScrollRect* Scroll() const { return scrollRect.Get(); }

private:
    void Awake() override;
    void OnDestroy() override;
    int Axis() const { return type == Type::Horizontal ? 0 : 1; }
    float ContentOffset() const;
    void Refresh(std::size_t item);

    Ref<eng::ScrollRect> scrollRect;
    Type type = Type::Vertical;
    Align align = Align::LeftOrBottom;
    Vec2 padding{0, 0};
    float spacing = 100;
    float reloadMargin = 0;

    std::vector<Ref<eng::RectTransform>> items;
    std::vector<int> indexes;
    std::vector<Event<int>*> refreshEvents;
    Vec2 limits{0, 0};
    int maxItems = 0;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
