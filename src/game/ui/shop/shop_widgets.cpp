/*
 * Fills reward icons and the steps of a bonus bar built on them. A slot passes plate, picture and
 * amount to its button view, listens to that view's touches while enabled and raises them again as
 * its own event. Its claimed state sets the mark, the button, the progress image and a looping
 * shake together.
 */
#include "game/ui/shop/shop_widgets.h"

#include <fmt/format.h>

#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/shown.h"
#include "game/ui/equipment/item_auto_view.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<ItemView, ItemViewButton, DiscountLabBonusSlot>();
// Plate and Icon return references, so they need a string that outlives the call when there is no
// image.
const std::string none;
}  // namespace

void ItemView::Describe(Schema<ItemView>& schema) {
    schema.Field("plate", &ItemView::plate).Field("icon", &ItemView::icon).Field("amount", &ItemView::amount);
}

std::string ItemView::AmountText(int value) { return ItemAutoView::AmountText(value); }

void ItemView::Setup(const std::string& plateSprite, const std::string& iconSprite, int count) {
    if (eng::Image* image = plate.Get()) image->sprite = plateSprite;
    if (eng::Image* image = icon.Get()) image->sprite = iconSprite;
    if (eng::Text* text = amount.Get()) text->SetText(AmountText(count));
}

const std::string& ItemView::Plate() const { return plate ? plate->sprite : none; }
const std::string& ItemView::Icon() const { return icon ? icon->sprite : none; }
std::string ItemView::Amount() const { return amount ? amount->text : std::string(); }

void ItemViewButton::Describe(Schema<ItemViewButton>& schema) {
    schema.Base<ItemView>().Field("button", &ItemViewButton::button).Method("Touch", &ItemViewButton::Touch);
}

void ItemViewButton::SetButton(bool active) {
    // The plate stops catching touches along with the button, so an inactive icon does not take
    // them from what lies behind it.
    if (eng::Image* image = plate.Get()) image->raycastTarget = active;
    if (eng::Button* pressed = button.Get()) pressed->SetEnabled(active);
}

void DiscountLabBonusSlot::Describe(Schema<DiscountLabBonusSlot>& schema) {
    schema.Field("required", &DiscountLabBonusSlot::required)
        .Field("item", &DiscountLabBonusSlot::item)
        .Field("claimed", &DiscountLabBonusSlot::claimed)
        .Field("progress", &DiscountLabBonusSlot::progress);
}

void DiscountLabBonusSlot::OnEnable() {
    if (ItemViewButton* button = item.Get())
        subscriptions += button->OnTouch.Subscribe(this, &DiscountLabBonusSlot::OnItemTouch);
}

void DiscountLabBonusSlot::OnDisable() {
    // Without this, enabling the slot again would subscribe twice and report one touch twice.
    subscriptions.Clear();
    Stop();
}

void DiscountLabBonusSlot::SetRequiredDays(int requiredDays) {
    if (eng::Text* text = required.Get()) text->SetText(std::to_string(requiredDays));
}

void DiscountLabBonusSlot::SetClaimed(bool isClaimed, bool canbeClaimed) {
    // Ends any earlier shake first, so repeated calls never stack shakes and a slot that has just
    // been claimed comes to rest.
    Stop();
    SetShown(claimed, isClaimed);
    // The button depends on the claimed state alone: a slot that cannot be claimed yet still
    // reports touches.
    if (ItemViewButton* button = item.Get()) button->SetButton(!isClaimed);
    // The fill has no steps in between: 1 when claimed, otherwise 0.
    if (eng::Image* fill = progress.Get()) fill->SetFillAmount(isClaimed ? 1.f : 0.f);
    // Loops of -1 repeat without end, so the shake runs until Stop is called by a new state or by
    // disabling the slot.
    if (canbeClaimed && !isClaimed)
        shakeSequence = ShakePosition(Object(), Vec3{8, 8, 0}, 3.f, 10).SetLoops(-1, LoopType::Restart);
}

void DiscountLabBonusSlot::SetItem(const std::string& plate, const std::string& icon, int amount) {
    if (ItemViewButton* button = item.Get()) button->Setup(plate, icon, amount);
}

void DiscountLabBonusSlot::Stop() { shakeSequence.Kill(); }

}  // namespace Drovenix::UI
