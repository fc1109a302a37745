/*
 * Runs the discount lab: its reward cards, the bonus bar and the screen with a section per period.
 * A card fills its view from its slot, and a touch leads through `TryPurchase` to `Purchase`,
 * which awaits the purchase manager and then opens the chest popup; the ad card puts a video
 * before that. Patrol items ask the manager for a tooltip, and the screen listens to the manager's
 * tooltip events to place it. Cards raise `OnCardSet` once filled, from which the screen refreshes
 * its notification marks.
 */
#include "game/ui/shop/offers/discount_lab.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/text.h"
#include "game/common/shown.h"
#include "game/data/catalogues/so_library.h"
#include "game/data/so_system_data.h"
#include "game/data/so_text.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/so_progress.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/shop/so_vantorel_purchase_manager.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/kit/labels.h"
#include "game/ui/kit/names.h"
#include "game/ui/shop/shop_widgets.h"

namespace Drovenix::UI::Purchases::DiscountLab {

namespace {
const bool registered = RegisterClasses<DiscountLabCard, DiscountLabCardController, DiscountLabCardAdController,
                                        DiscountLabBonusBar, DiscountLabBonusBarController>();

using GameProduct = Brackenspire::Data::Product;

void Tint(const Ref<eng::Image>& image, Color color) {
    if (eng::Image* target = image.Get()) target->color = color;
}
}  // namespace

// Shows the larger units and drops the finer ones as the span grows: 1 day 2 hours 5 minutes gives
// "1d 02h ", 3 hours 5 minutes 7 seconds gives "03h 05m ", and 5 minutes 7 seconds gives "05m 7s".
// The first two forms end in a space.
std::string LabCountdown(eng::TimeSpan span) {
    std::string text;
    if (span.TotalDays() >= 1) text += fmt::format("{}d ", span.Days());
    if (span.TotalHours() >= 1) text += fmt::format("{:02}h ", span.Hours());
    if (span.TotalDays() < 1) text += fmt::format("{:02}m ", span.Minutes());
    if (span.TotalHours() < 1) text += fmt::format("{}s", span.Seconds());
    return text;
}

// ---- card view ----

void DiscountLabCard::Colors::Describe(Schema<Colors>& schema) {
    schema.Field("background", &Colors::background)
        .Field("gradient", &Colors::gradient)
        .Field("border", &Colors::border)
        .Field("price", &Colors::price);
}

void DiscountLabCard::Background::Describe(Schema<Background>& schema) {
    schema.Field("background", &Background::background)
        .Field("gradient", &Background::gradient)
        .Field("border", &Background::border)
        .Field("price", &Background::price);
}

// Applies one whole colour set, so the bought and unbought looks cannot mix. Images that are not
// set are skipped by `Tint`.
void DiscountLabCard::Background::Set(const Colors& colors) const {
    Tint(background, colors.background);
    Tint(gradient, colors.gradient);
    Tint(border, colors.border);
    Tint(price, colors.price);
}

void DiscountLabCard::Describe(Schema<DiscountLabCard>& schema) {
    schema.Base<ProductCard>()
        .Field("items", &DiscountLabCard::items)
        .Field("price", &DiscountLabCard::price)
        .Field("offer", &DiscountLabCard::offer)
        .Field("notification", &DiscountLabCard::notification)
        .Field("purchased", &DiscountLabCard::purchased)
        .Field("background", &DiscountLabCard::background)
        .Field("defaultColors", &DiscountLabCard::defaultColors)
        .Field("purchasedColors", &DiscountLabCard::purchasedColors);
}

// An index past the card's places gives null, which lets `SetupCard` walk a longer reward list
// without a bounds check of its own.
ItemViewButton* DiscountLabCard::operator[](std::size_t index) const {
    return index < items.size() ? items[index].Get() : nullptr;
}
void DiscountLabCard::SetPrice(const std::string& text) { Write(price, text); }
void DiscountLabCard::SetNotification(bool active) { SetShown(notification, active); }

void DiscountLabCard::SetDiscount(std::optional<int> discount) {
    eng::Text* label = offer.Get();
    if (!label) return;
    if (!discount) {
        // Hides the label's parent, so the badge around the number disappears along with it.
        if (SceneObject* badge = label->Object().Parent()) SetShown(badge, false);
        return;
    }
    label->SetText(fmt::format("{}%", *discount));
}

// The price label and the purchased mark are shown in turn, never together, and the colour set
// follows the same flag.
void DiscountLabCard::SetPurchased(bool bought) {
    background.Set(bought ? purchasedColors : defaultColors);
    if (eng::Text* label = price.Get()) SetShown(&label->Object(), !bought);
    SetShown(purchased, bought);
}

// ---- paid card ----

void DiscountLabCardController::Describe(Schema<DiscountLabCardController>& schema) {
    schema.Base<OfferCardOf>().Field("labs", &DiscountLabCardController::offers);
}

// Falls back to daily without a list, so callers always have a period to compare with.
Periodicity DiscountLabCardController::Period() const { return offers ? offers->periodicity : Periodicity::Daily; }

// Nothing stores a "bought" flag. The answer is worked out on each call from the last purchase
// date and the list's period, and it is false for a slot without a product.
bool DiscountLabCardController::IsPurchased() const {
    return HasProduct() && OnlineDateTime::Is(Period(), Product().lastPurchase);
}

void DiscountLabCardController::ListenTo(DiscountLabCard& view) {
    subscriptions += view.OnTouch.Subscribe([this](ProductCard& touched) { TryPurchase(touched); });
}

// Runs when the card is enabled and again on every product update, so each step has to overwrite
// what the previous product left. `SetPrice` and `HasNotification` are the points where the ad
// card puts in its own answers.
void DiscountLabCardController::SetupCard() {
    DiscountLabCard* view = card.Get();
    if (!view || !HasProduct()) return;
    view->SetNotification(HasNotification());
    SetPrice();
    const auto& rewards = Product().rewards;
    // An offer of fewer rewards than the card has places leaves the rest out.
    for (std::size_t i = 0; i < view->ItemCount(); ++i)
        if (ItemViewButton* item = (*view)[i]) SetShown(&item->Object(), i < rewards.size());
    // Rewards and places may differ in number: with 3 rewards on 4 places the fourth place was
    // hidden above, and with 5 rewards on 4 places the fifth finds no item and is skipped.
    for (std::size_t i = 0; i < rewards.size(); ++i)
        if (ItemViewButton* item = (*view)[i]) SetReward(rewards[i], *item);
    // Raised last, so a listener that reads the card's state finds it completely set up.
    if (OnCardSet.HasSubscribers()) OnCardSet();
}

void DiscountLabCardController::SetPrice() {
    DiscountLabCard* view = card.Get();
    if (!view || !HasProduct()) return;
    const auto price = Slot()->LocalizedPrice();
    // The ratio is rounded down to a whole percentage: 0.125 becomes 12.5 and is shown as 12. A
    // ratio of zero or less counts as no discount.
    if (price.ratio > 0)
        view->SetDiscount(static_cast<int>(std::floor(price.ratio * 100.f)));
    else
        view->SetDiscount(std::nullopt);
    const bool bought = IsPurchased();
    view->SetPurchased(bought);
    // A bought card hides its price label, so the text is written only while it can be seen.
    if (!bought) view->SetPrice(price.currentPrice);
}

void DiscountLabCardController::SetReward(const GameProduct& reward, ItemViewButton& item) {
    item.Setup(Products() ? Products()->GetRarity(reward) : "",
               Products() ? Products()->GetImage(reward).value_or("") : "", reward.amount);
    // Item views are reused between products. Dropping the old amount and touch first keeps a
    // place that used to hold a patrol from answering with that patrol's amount.
    itemsAmmounts.erase(&item);
    itemTouches.erase(&item);
    const bool patrol = reward.type == GameProduct::Type::QuickPatrol;
    item.SetButton(patrol);
    // Only quick patrol rewards act as buttons; the amount kept for them is what the tooltip turns
    // into gold.
    if (!patrol) return;
    itemsAmmounts[&item] = reward.amount;
    itemTouches[&item] = item.OnTouch.Subscribe(this, &DiscountLabCardController::OnItemTouch);
}

void DiscountLabCardController::OnItemTouch(ItemViewButton& item) {
    if (!Manager()) return;
    // An item with a stored amount shows the tooltip at its own rectangle; a touch from an item
    // without one hides the tooltip instead.
    auto found = itemsAmmounts.find(&item);
    if (found != itemsAmmounts.end())
        Manager()->ShowPatrolTooltip(item.Object().Get<eng::RectTransform>(), found->second);
    else
        Manager()->HidePatrolTooltip();
}

void DiscountLabCardController::TryPurchase(ProductCard&) {
    // Comes before the checks, so touching the card closes an open tooltip even when no purchase
    // follows.
    if (Manager()) Manager()->HidePatrolTooltip();
    if (HasProduct() && !IsPurchased()) Purchase();
}

eng::Task<void> DiscountLabCardController::Purchase() {
    auto* offer = Slot();
    if (!offer || !Manager()) co_return;
    auto* front = Manager();
    // Read before the wait. Once the purchase returns, only locals and the static `CollectedGold`
    // are used, so the gold is reported for the period in which the purchase began.
    const Periodicity period = Period();
    auto rewards = co_await front->Purchase(*offer);
    // No rewards means the purchase did not go through: no gold is reported and no chest opens.
    if (!rewards) co_return;
    CollectedGold(period, *rewards);
    front->OpenChestPopup(*rewards, false, ChestOpenPopup::ChestType::white, false, true);
}

void DiscountLabCardController::CheckGold(const Offers::Rewards& rewards) const { CollectedGold(Period(), rewards); }

// Adds up all gold entries and reports them in one call: gold of 500 and 200 beside another reward
// raises the event once with 700. A total of zero raises nothing.
void DiscountLabCardController::CollectedGold(Periodicity period, const Offers::Rewards& rewards) {
    int gold = 0;
    for (const GameProduct& reward : rewards)
        if (reward.type == GameProduct::Type::Gold) gold += reward.amount;
    if (gold != 0 && OnGoldCollected.HasSubscribers()) OnGoldCollected(period, gold);
}

// ---- free card ----

void DiscountLabCardAdController::Describe(Schema<DiscountLabCardAdController>& schema) {
    schema.Base<DiscountLabCardController>()
        .Field("rewardedAd", &DiscountLabCardAdController::rewardedAd)
        .Base<VideoPrice>();
}

bool DiscountLabCardAdController::RemoveAds() const { return Benefits() && Benefits()->Get().RemoveAds(); }

bool DiscountLabCardAdController::HasNotification() const {
    return HasProduct() && !OnlineDateTime::Is(Period(), Product().lastPurchase);
}

void DiscountLabCardAdController::OnEnable() {
    // Kept in the same `subscriptions` as the base's handlers, so clearing that collection ends
    // them together.
    if (rewardedAd) subscriptions += rewardedAd->OnRewarded.Subscribe(this, &DiscountLabCardAdController::OnAdFinish);
    DiscountLabCardController::OnEnable();
}

// Replaces the paid price with a video sprite and the free text, so a discount never applies here.
void DiscountLabCardAdController::SetPrice() {
    DiscountLabCard* view = card.Get();
    if (!view) return;
    view->SetDiscount(std::nullopt);
    const bool bought = IsPurchased();
    view->SetPurchased(bought);
    if (bought) return;
    // The multiplier becomes a whole percentage for the size tag. With the defaults of 1.5 and
    // sprite 13, the price starts with "<size=150%><sprite=13></size> " and the free text follows;
    // with ads removed the sprite is 26.
    view->SetPrice(fmt::format("<size={}%><sprite={}></size> {}", static_cast<int>(adSizeMultiplier * 100.f),
                               VideoSprite(RemoveAds()), FreeText()));
}

void DiscountLabCardAdController::TryPurchase(ProductCard&) {
    if (Manager()) Manager()->HidePatrolTooltip();
    if (!HasProduct() || IsPurchased()) return;
    // With ads, this call only starts the video and the purchase waits for `OnAdFinish`. With ads
    // removed, `SkipWatch` goes straight to the purchase.
    if (!RemoveAds()) {
        if (rewardedAd) rewardedAd->ShowOrRemove(AdReason());
        return;
    }
    SkipWatch();
}

void DiscountLabCardAdController::OnAdFinish(const AdReward& reward) {
    // A reward amount of zero counts as no reward, so the product is not claimed.
    if (reward.Amount != 0) Purchase();
}

eng::Task<void> DiscountLabCardAdController::SkipWatch() { co_await Purchase(); }

// ---- bonus bar ----

void DiscountLabBonusBar::Describe(Schema<DiscountLabBonusBar>& schema) {
    schema.Field("rect", &DiscountLabBonusBar::rect)
        .Field("dayCounter", &DiscountLabBonusBar::dayCounter)
        .Field("slots", &DiscountLabBonusBar::slots);
}

void DiscountLabBonusBar::SetDayCounter(int days) { Write(dayCounter, std::to_string(days)); }
void DiscountLabBonusBar::SetHorizontalNormalizedPosition(float position) {
    if (eng::ScrollRect* scroll = rect.Get()) scroll->SetHorizontalNormalizedPosition(position);
}

void DiscountLabBonusBarController::Describe(Schema<DiscountLabBonusBarController>& schema) {
    schema.Field("manager", &DiscountLabBonusBarController::manager)
        .Field("bar", &DiscountLabBonusBarController::bar)
        .Field("labBonus", &DiscountLabBonusBarController::labBonus)
        .Field("products", &DiscountLabBonusBarController::products)
        .Field("labs", &DiscountLabBonusBarController::labs);
}

// The bar works with the first entry of the list only, and has no slot when the list is unset or
// empty.
Offers::SODiscountLabBonusProduct* DiscountLabBonusBarController::Slot() const {
    return labBonus && labBonus->Count() > 0 ? &(*labBonus)[0] : nullptr;
}
bool DiscountLabBonusBarController::HasProduct() const { return Slot() && Slot()->HasProduct(); }
// Dereferences the slot without a check, so `HasProduct` must be true before calling it.
const Offers::DiscountLabBonusProduct& DiscountLabBonusBarController::Product() const { return Slot()->Product(); }

void DiscountLabBonusBarController::OnEnable() {
    if (auto* offer = Slot())
        subscriptions += offer->OnProductUpdated.Subscribe(this, &DiscountLabBonusBarController::OnProductUpdated);
    // Whenever one of the labs downloads, the bonus list is downloaded too, so the bar's data
    // keeps pace with the purchases it depends on. The list is checked when the event arrives, not
    // when subscribing.
    for (auto* lab : labs)
        if (lab)
            subscriptions += lab->OnDownload.Subscribe([this] {
                if (labBonus) labBonus->Download();
            });
    Setup();
}

void DiscountLabBonusBarController::OnDisable() { subscriptions.Clear(); }

void DiscountLabBonusBarController::Setup() {
    DiscountLabBonusBar* view = bar.Get();
    if (!view || !HasProduct()) return;
    const auto& record = Product();
    view->SetDayCounter(record.days);
    // Cleared before refilling, so a step that no longer has a reward is not found by
    // `OnSlotTouch` and its touch does nothing.
    slotReward.clear();
    const auto& slots = view->Slots();
    const std::size_t shown = std::min(slots.size(), record.rewards.size());
    for (std::size_t i = 0; i < shown; ++i) {
        if (DiscountLabBonusSlot* step = slots[i].Get()) {
            SetReward(*step, record.rewards[i]);
            slotReward[step] = static_cast<int>(i);
        }
    }
    int index = 0;
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& reward = record.rewards[i];
        if (index == 0 || (!reward.claimed && reward.requiredDays <= record.days)) index = static_cast<int>(i);
    }
    // Turns the chosen index into a scroll position from 0 to 1. With 7 rewards the span is 4, so
    // index 2 gives 0.5 and index 6 gives 1.5, clamped to 1. Three rewards or fewer leave no span,
    // and the bar stays at the start, which also avoids a division by zero.
    const int span = static_cast<int>(record.rewards.size()) - 3;
    view->SetHorizontalNormalizedPosition(span > 0 ? Clamp01(static_cast<float>(index) / static_cast<float>(span))
                                                   : 0.f);
}

void DiscountLabBonusBarController::SetReward(DiscountLabBonusSlot& step,
                                              const Offers::DiscountLabBonusProduct::Reward& reward) {
    step.SetRequiredDays(reward.requiredDays);
    // Passes two separate facts: whether the reward was taken, and whether the day count has
    // reached it.
    step.SetClaimed(reward.claimed, HasProduct() && Product().days >= reward.requiredDays);
    step.SetItem(products ? products->GetRarity(reward.reward) : "",
                 products ? products->GetImage(reward.reward).value_or("") : "", reward.reward.amount);
    // Stored by step, so setting up the same step again replaces its handler instead of adding a
    // second one.
    slotTouches[&step] = step.OnTouch.Subscribe([this](DiscountLabBonusSlot& touched) { OnSlotTouch(touched); });
}

eng::Task<void> DiscountLabBonusBarController::OnSlotTouch(DiscountLabBonusSlot& step) {
    auto found = slotReward.find(&step);
    auto* offer = Slot();
    if (found == slotReward.end() || !offer || !offer->HasProduct() || !manager) co_return;
    // A copy, not a reference: the product may be updated during the wait below, and the purchase
    // keeps working with the record it started from.
    const auto record = offer->Product();
    const int requiredDays = record.rewards.at(static_cast<std::size_t>(found->second)).requiredDays;
    // The price is the day counter expressed in seconds, at 86400 to a day: 3 days make 259200.
    const Brackenspire::Data::Currency price(CurrencyType::Time, record.days * 86400);
    auto* front = manager;
    // The claim for the touched step, identified by its required days, is handed to the manager
    // together with the record and price.
    auto rewards = co_await front->Purchase(record, price, 0, offer->Purchase(requiredDays));
    if (!rewards) co_return;
    front->OpenChestPopup(*rewards, false, ChestOpenPopup::ChestType::white, false, true);
}

}  // namespace Drovenix::UI::Purchases::DiscountLab

namespace Drovenix::UI {

namespace {
const bool registered2 = RegisterClasses<DiscountLabController>();
}  // namespace

void DiscountLabController::Section::Describe(Schema<Section>& schema) {
    schema.Field("gameObject", &Section::gameObject)
        .Field("backgroundColor", &Section::backgroundColor)
        .Field("buttonImage", &Section::buttonImage)
        .Field("countdownText", &Section::countdownText);
}

void DiscountLabController::Describe(Schema<DiscountLabController>& schema) {
    schema.Field("bottomBar", &DiscountLabController::bottomBar)
        .Field("backView", &DiscountLabController::backView)
        .Field("purchaseManager", &DiscountLabController::purchaseManager)
        .Field("systemData", &DiscountLabController::systemData)
        .Field("progress", &DiscountLabController::progress)
        .Field("background", &DiscountLabController::background)
        .Field("explanation", &DiscountLabController::explanation)
        .Field("unselected", &DiscountLabController::unselected)
        .Field("selected", &DiscountLabController::selected)
        .Field("countdown", &DiscountLabController::countdown)
        .Field("countdownDescription", &DiscountLabController::countdownDescription)
        .Field("controllers", &DiscountLabController::controllers)
        .Field("notifications", &DiscountLabController::notifications)
        .Field("sections", &DiscountLabController::sections)
        .Field("patrolTooltip", &DiscountLabController::patrolTooltip)
        .Field("patrolTooltipTitle", &DiscountLabController::patrolTooltipTitle)
        .Field("patrolTooltipDescription", &DiscountLabController::patrolTooltipDescription)
        .Field("patrolTitle", &DiscountLabController::patrolTitle)
        .Field("patrolDescription", &DiscountLabController::patrolDescription)
        .Method("SelectDaylies", &DiscountLabController::SelectDaylies)
        .Method("SelectWeeklies", &DiscountLabController::SelectWeeklies)
        .Method("SelectMonthlies", &DiscountLabController::SelectMonthlies)
        .Method("SwitchExplanation", &DiscountLabController::SwitchExplanation)
        .Method("HidePatrolTooltip", &DiscountLabController::HidePatrolTooltip)
        .Method("Back", &DiscountLabController::Back);
}

// Sections are looked up by the numeric value of the period, so their order in the list must
// follow the enum. A period without a section skips the visuals but still gets its countdown.
void DiscountLabController::Select(Periodicity periodicity) {
    HidePatrolTooltip();
    auto index = [](Periodicity value) { return static_cast<std::size_t>(value); };
    if (index(selectedSection) < sections.size()) {
        const Section& current = sections[index(selectedSection)];
        if (eng::Image* tab = current.buttonImage.Get()) tab->sprite = unselected;
        // The old section is hidden before the new one is shown. In the reverse order, selecting
        // the current section again would end with it hidden.
        SetShown(current.gameObject, false);
    }
    selectedSection = periodicity;
    if (index(selectedSection) < sections.size()) {
        const Section& chosen = sections[index(selectedSection)];
        if (eng::Image* tab = chosen.buttonImage.Get()) tab->sprite = selected;
        SetShown(chosen.gameObject, true);
        if (eng::Image* image = background.Get()) image->color = chosen.backgroundColor;
        if (eng::Text* caption = countdownDescription.Get()) caption->SetText(SOText::Of(chosen.countdownText));
    }
    StartCountdown(periodicity);
}

void DiscountLabController::StartCountdown(Periodicity periodicity) {
    // Ends the previous routine first, so two countdowns never write to the same label.
    StopCountdown();
    iCountdown = StartRoutine(ICountdown(periodicity));
}

void DiscountLabController::StopCountdown() {
    if (iCountdown) StopRoutine(*iCountdown);
    iCountdown.reset();
    // Reset here as well, because a routine stopped halfway does not reach its own last line.
    countdownRunning = false;
}

Routine DiscountLabController::ICountdown(Periodicity periodicity) {
    countdownRunning = true;
    // The target is fixed once at the start, and the remaining time is measured anew on each pass,
    // so delays between passes do not add up.
    const eng::DateTime date = Drovenix::OnlineDateTime::Next(periodicity);
    for (;;) {
        const eng::TimeSpan span = date - Drovenix::OnlineDateTime::Fallback();
        if (eng::Text* label = countdown.Get()) label->SetText(Purchases::DiscountLab::LabCountdown(span));
        co_await Seconds{1};
        // Checked after the text is written, so the label gets its final zero before the loop
        // ends. With 1.5 seconds left it shows "00m 1s", then "00m 0s", and leaves after a later
        // pass finds no time remaining.
        if (span.Ticks() <= eng::TimeSpan::FromMilliseconds(0).Ticks()) break;
    }
    countdownRunning = false;
}

// Fades the bar out and also turns off its input; with alpha alone, an invisible bar would still
// catch touches.
void DiscountLabController::SetBottomBar(bool enable) {
    eng::CanvasGroup* bar = bottomBar.Get();
    if (!bar) return;
    bar->alpha = enable ? 1.f : 0.f;
    bar->interactable = enable;
    bar->blocksRaycasts = enable;
}

void DiscountLabController::SetExplanation(bool active) { SetShown(explanation, active); }
void DiscountLabController::SwitchExplanation() { SetExplanation(!(explanation && explanation->ActiveSelf())); }

// Picks the last row whose map is not beyond the player's chapter. The rows must be in ascending
// map order, since the search stops at the first larger one. With maps 1, 5 and 10 and chapter 7,
// the row of map 5 is used; at 20 gold per minute and a multiplier of 2 the result is 2 × 20 × 360
// = 14400.
int DiscountLabController::GetQuickPatrolGold(int mult) const {
    if (!systemData || systemData->PatrolProgresses.empty()) return 0;
    // Without progress the chapter is -1, which lies below ordinary map numbers and so leaves the
    // first row as the answer.
    const int chapter = progress ? static_cast<int>(progress->Chapter()) : -1;
    const auto& rows = systemData->PatrolProgresses;
    std::size_t row = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Map > chapter) break;
        row = i;
    }
    return mult * rows[row].GoldPerMinute * 360;
}

void DiscountLabController::ShowPatrolTooltip(eng::RectTransform* rect, int amount) {
    SceneObject* tooltip = patrolTooltip.Get();
    if (!tooltip) return;
    SetShown(tooltip, true);
    if (rect) {
        // Borrows the item as parent so that a zero offset lands on it, then returns to this
        // object while keeping that place. Without a rectangle the tooltip appears where it was
        // last.
        tooltip->SetParent(&rect->Object(), false);
        if (auto* place = tooltip->Get<eng::RectTransform>()) place->anchoredPosition = Vec2{0, 0};
        tooltip->SetLocalPosition(Vec3{0, 0, 0});
        tooltip->SetParent(&Object(), true);
    }
    if (eng::Text* title = patrolTooltipTitle.Get()) title->SetText(SOText::Of(patrolTitle));
    const int gold = GetQuickPatrolGold(amount);
    std::string value = std::to_string(gold);
    // Amounts from 1000 up are shortened to at most two decimals: 14400 becomes "14.40", then
    // "14.4K", and 2000 becomes "2K". Smaller amounts such as 999 stay as they are.
    if (gold >= 1000) {
        value = fmt::format("{:.2f}", gold / 1000.0);
        while (value.back() == '0') value.pop_back();
        if (value.back() == '.') value.pop_back();
        value += "K";
    }
    if (eng::Text* description = patrolTooltipDescription.Get())
        description->SetText(fmt::format("{} {}", SOText::Of(patrolDescription), value));
}

void DiscountLabController::HidePatrolTooltip() { SetShown(patrolTooltip, false); }

// Pairs controllers and marks by position and stops at the shorter list. A missing controller
// hides its mark.
void DiscountLabController::OnFreeCardSet() {
    for (std::size_t i = 0; i < controllers.size() && i < notifications.size(); ++i)
        SetShown(notifications[i], controllers[i] && controllers[i]->HasNotification());
}

void DiscountLabController::Back() { Views::Raise(backView); }

void DiscountLabController::OnEnable() {
    if (purchaseManager) {
        subscriptions +=
            purchaseManager->OnHidePatrolTooltip.Subscribe(this, &DiscountLabController::HidePatrolTooltip);
        subscriptions +=
            purchaseManager->OnShowPatrolTooltip.Subscribe(this, &DiscountLabController::ShowPatrolTooltip);
    }
    // Every listed card refreshes all the marks, so it does not matter which one was set up.
    for (auto& controller : controllers)
        if (controller) subscriptions += controller->OnCardSet.Subscribe(this, &DiscountLabController::OnFreeCardSet);
    SetBottomBar(false);
    SetExplanation(false);
    HidePatrolTooltip();
    // Disabling stopped the countdown, so it restarts here for the section last selected.
    StartCountdown(selectedSection);
    // Cards set up before the subscription above raised their event unheard; this call picks up
    // their state.
    OnFreeCardSet();
}

void DiscountLabController::OnDisable() {
    subscriptions.Clear();
    StopCountdown();
    // Gives back the bottom bar that enabling this screen took away; otherwise it would stay
    // invisible and untouchable elsewhere.
    SetBottomBar(true);
}

}  // namespace Drovenix::UI
