#pragma once

#include <string>

#include "game/common/engine.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// A reward icon: a rarity plate, a picture and the amount (x1 ... x999, 1K, 1.5K).
class ItemView : public Component {
public:
    virtual void Setup(const std::string& plate, const std::string& icon, int amount);
    static std::string AmountText(int amount);
    const std::string& Plate() const;
    const std::string& Icon() const;
    std::string Amount() const;

    static void Describe(Schema<ItemView>& schema);

protected:
    Ref<eng::Image> plate;
    Ref<eng::Image> icon;
    Ref<eng::Text> amount;
};

/// A reward icon that can be pressed, where its button is on.
class ItemViewButton final : public ItemView {
public:
    Event<ItemViewButton&> OnTouch;
    void Touch() { OnTouch(*this); }
    void SetButton(bool active);

    static void Describe(Schema<ItemViewButton>& schema);

private:
    Ref<eng::Button> button;
};

/// One step of the discount lab's bonus bar: the days it needs, its reward,
/// a claimed mark, and a shake while it waits to be claimed.
class DiscountLabBonusSlot final : public Component {
public:
    Event<DiscountLabBonusSlot&> OnTouch;

    void SetRequiredDays(int requiredDays);
    void SetClaimed(bool claimed, bool canbeClaimed);
    void SetItem(const std::string& plate, const std::string& icon, int amount);
    void Stop();
    void OnItemTouch(ItemViewButton&) { OnTouch(*this); }

    static void Describe(Schema<DiscountLabBonusSlot>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<eng::Text> required;
    Ref<ItemViewButton> item;
    Ref<SceneObject> claimed;
    Ref<eng::Image> progress;
    Tween shakeSequence;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
