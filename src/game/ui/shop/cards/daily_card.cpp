/*
 * Runs the daily deal and gold pack cards, each with a plain controller and a variant that gives
 * some purchases for a video. SetupCard fills the view from the slot's product, and a tap goes
 * through TryPurchase, which ends in an alert, a popup, a video or a purchase. The purchases share
 * one coroutine, which awaits the manager and opens the white chest. The video variants move
 * through stages by the product's purchase count, so their labels, notifications and taps all have
 * to read that count in the same way.
 */
#include "game/ui/shop/cards/daily_card.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/ui/widgets/text.h"
#include "game/common/shown.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/catalogues/so_library.h"
#include "game/data/so_text.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/shop/so_vantorel_purchase_manager.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/kit/labels.h"
#include "game/ui/kit/names.h"
#include "game/ui/shop/shop_product_popup.h"
#include "game/ui/shop/shop_widgets.h"

namespace Drovenix::UI::Purchases::Shop {

namespace {
const bool registered = RegisterClasses<DailyCard, DailyCardController, DailyCardAdController, GoldCard,
                                        GoldCardController, GoldCardAdController>();

// The fallback of 36 keeps the video icon's size usable when the label is missing; the Price
// methods use the same number when there is no card.
float FontSize(const Ref<eng::Text>& label) { return label ? label->fontSize : 36.f; }

// The daily deal's and the gold pack's purchase: the slot's product at the
// price it lists, counted against how often it was bought, and what it gave
// in the white chest (the chest itself shown or not).
template <class Offer>
eng::Task<void> BuyAtListedPrice(Brackenspire::Vantorel::SOVantorelPurchaseManager* front, Offer* offer,
                                 bool showChest) {
    // The manager and the offer come in as plain arguments held in the coroutine's frame. Nothing
    // after the await touches the controller, so it needs no reference to keep or test.
    if (!offer || !offer->HasProduct() || !front) co_return;
    // A copy, so price and count stay those of the moment of purchase even if the slot's product
    // changes during the await.
    const auto record = offer->Product();
    auto rewards = co_await front->Purchase(record, record.cost, record.timesPurchased, offer->Purchase());
    // A purchase that gives no result opens no chest.
    if (!rewards) co_return;
    front->OpenChestPopup(*rewards, showChest, ChestOpenPopup::ChestType::white, true, true);
}
}  // namespace

// Fractions are cut off and hours do not wrap at a day: 3725 gives "01:02:05" and 90000 gives
// "25:00:00".
std::string ClockText(double r) {
    const long hours = static_cast<long>(r / 3600);
    const long minutes = static_cast<long>(r / 60) % 60;
    const long seconds = static_cast<long>(r) % 60;
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

// An empty result means there is no badge to show, which covers free products as well as
// undiscounted ones. The percentage is rounded down, so 0.255 gives 25 and the badge does not
// promise more than the price holds.
std::optional<int> DiscountPercent(const Brackenspire::Vantorel::Shop::Cost& cost) {
    const float discount = cost.Discount();
    if (cost.amount == 0 || discount == 0) return std::nullopt;
    return static_cast<int>(std::floor(discount * 100.f));
}

// ---- daily view ----

void DailyCard::Describe(Schema<DailyCard>& schema) {
    schema.Base<ProductCard>()
        .Field("item", &DailyCard::item)
        .Field("productName", &DailyCard::productName)
        .Field("price", &DailyCard::price)
        .Field("offer", &DailyCard::offer)
        .Field("notification", &DailyCard::notification)
        .Field("purchased", &DailyCard::purchased);
}

float DailyCard::PriceFontSize() const { return FontSize(price); }
void DailyCard::SetProductName(const std::string& text) { Write(productName, text); }
void DailyCard::SetPrice(const std::string& text) { Write(price, text); }
void DailyCard::SetNotification(bool shown) { SetShown(notification, shown); }

void DailyCard::SetDiscount(std::optional<int> discount) {
    eng::Text* label = offer.Get();
    if (!label) return;
    if (!discount) {
        // The label's parent is hidden rather than the label, so the whole badge goes and not just
        // its text.
        if (SceneObject* holder = label->Object().Parent()) SetShown(holder, false);
        return;
    }
    label->SetText(fmt::format("{}%", *discount));
}

// The price and the bought mark take turns: exactly one of the two is switched on.
void DailyCard::SetPurchased(bool bought) {
    if (eng::Text* label = price.Get()) SetShown(&label->Object(), !bought);
    SetShown(purchased, bought);
}

// ---- daily controller ----

void DailyCardController::Describe(Schema<DailyCardController>& schema) {
    schema.Base<OfferCardOf>().Field("daylies", &DailyCardController::offers);
}

void DailyCardController::ListenTo(DailyCard& view) {
    subscriptions += view.OnTouch.Subscribe([this](ProductCard& touched) { TryPurchase(touched); });
}

// This getter and the ones below read the product unchecked; SetupCard tests HasProduct before it
// uses them. Without a library or an entry the name is an empty string.
std::string DailyCardController::Name() const {
    return Products() ? Products()->GetName(Product().reward).value_or(std::string()) : std::string();
}
std::string DailyCardController::Plate() const { return Products() ? Products()->GetRarity(Product().reward) : ""; }
std::string DailyCardController::Icon() const {
    return Products() ? Products()->GetImage(Product().reward).value_or(std::string()) : std::string();
}
bool DailyCardController::Purchased() const { return Product().IsLocked(); }
std::optional<int> DailyCardController::Discount() const { return DiscountPercent(Product().cost); }
std::string DailyCardController::RemainingTime() const { return ClockText(Product().RemainingTime()); }

std::string DailyCardController::Price() const {
    // While the product has time left to wait, the clock takes the place of the price.
    if (Product().RemainingTime() > 0) return RemainingTime();
    return PriceLabel(Products(), Product().cost, "{} x{}");
}

void DailyCardController::SetupCard() {
    DailyCard* view = card.Get();
    if (!view || !HasProduct()) return;
    view->SetProductName(Name());
    view->SetPrice(Price());
    view->SetNotification(HasNotification());
    view->SetDiscount(Discount());
    view->SetPurchased(Purchased());
    if (ItemView* item = view->Item()) item->Setup(Plate(), Icon(), Product().reward.amount);
}

// A lighter SetupCard for what changes with time: the bought mark and the price. A locked deal's
// price is not written, since SetPurchased has just hidden its label.
void DailyCardController::SetPurchaseStatus() {
    DailyCard* view = card.Get();
    if (!view || !HasProduct()) return;
    const bool locked = Product().IsLocked();
    view->SetPurchased(locked);
    if (!locked) view->SetPrice(Price());
}

void DailyCardController::TryPurchase(ProductCard&) {
    if (!HasProduct() || !Manager()) return;
    // The lock comes first, so a bought deal answers with the time left and never reaches the
    // confirmation popup.
    if (Product().IsLocked()) {
        Manager()->ShowAlert(Product().RemainingTime());
        return;
    }
    // The popup may be answered after this controller is gone, so the callback holds a reference
    // and tests it.
    const Ref<DailyCardController> self(this);
    Manager()->ShowConfirmationPopup(Product().cost, Product().reward, [self] {
        if (self) self->PurchaseConfirmation();
    });
}

// Runs when the player confirms, some time after the tap, so product and manager are checked
// again. The wallet is looked at only here, which means the balance at the moment of confirmation
// decides.
void DailyCardController::PurchaseConfirmation() {
    if (!HasProduct() || !Manager()) return;
    if (!Wallet() || !Wallet()->CanAfford(Product().cost)) {
        Manager()->ShowGetCurrencyPopup(Product().cost);
        return;
    }
    Purchase();
}

eng::Task<void> DailyCardController::Purchase() { return BuyAtListedPrice(Manager(), Slot(), true); }

// ---- daily ad controller ----

void DailyCardAdController::Describe(Schema<DailyCardAdController>& schema) {
    schema.Base<DailyCardController>()
        .Field("rewardedAd1", &DailyCardAdController::rewardedAd1)
        .Field("rewardedAd2", &DailyCardAdController::rewardedAd2)
        .Base<VideoPrice>()
        .Field("MaxPurchases", &DailyCardAdController::MaxPurchases);
}

bool DailyCardAdController::RemoveAds() const { return Benefits() && Benefits()->Get().RemoveAds(); }

Drovenix::Services::Ads::SORewardedAd* DailyCardAdController::RewardedAd() const {
    // The second purchase, at a count of 1, uses the first ad, and later ones use the second. At a
    // count of 0 TryPurchase buys without a video.
    return HasProduct() && Product().timesPurchased < 2 ? rewardedAd1 : rewardedAd2;
}

bool DailyCardAdController::HasNotification() const {
    // The notification shows for the first three purchases, counts 0 to 2, as long as the deal is
    // not locked.
    return Product().timesPurchased > 2 ? false : !Product().IsLocked();
}

std::string DailyCardAdController::Price() const {
    // The label follows the count: a running lock shows the clock, the first purchase reads as
    // free, and later ones show the video icon with the purchases left. With MaxPurchases at 3 and
    // one bought, the bracket reads "(2)".
    const auto& deal = Product();
    if (deal.IsLocked() && deal.RemainingTime() > 0) return RemainingTime();
    if (deal.timesPurchased == 0) return FreeText();
    const float size = card ? card->PriceFontSize() : 36.f;
    return fmt::format("<size={}><sprite={}></size> ({}) {}", static_cast<int>(std::floor(size * adSizeMultiplier)),
                       VideoSprite(RemoveAds()), MaxPurchases - deal.timesPurchased, FreeText());
}

void DailyCardAdController::SetPurchaseStatus() {
    DailyCard* view = card.Get();
    if (!view || !HasProduct()) return;
    // Here a lock alone does not mean bought, unlike in the plain deal: between two purchases the
    // card is locked too and should show the clock. Only a lock with the purchases used up sets
    // the mark.
    const bool done = Product().IsLocked() && Product().timesPurchased >= MaxPurchases;
    view->SetPurchased(done);
    if (!done) view->SetPrice(Price());
}

void DailyCardAdController::TryPurchase(ProductCard&) {
    if (!HasProduct() || !Manager()) return;
    if (Product().IsLocked()) {
        Manager()->ShowAlert(Product().RemainingTime());
        return;
    }
    // The first purchase is free and needs no video, and neither does any purchase once ads are
    // removed; both go straight to Purchase.
    if (Product().timesPurchased != 0 && !RemoveAds()) {
        // One subscription at a time: a closed video reports nothing, and the
        // next reward must buy once.
        if (auto* ad = RewardedAd()) {
            adWatch = ad->OnRewarded.Subscribe(this, &DailyCardAdController::OnAdFinished);
            ad->ShowOrRemove(AdReason());
        }
        return;
    }
    Purchase();
}

void DailyCardAdController::OnAdFinished(const AdReward& reward) {
    // Dropped before the reward is examined, so one video leads to one purchase at most and an
    // empty reward ends the watch as well.
    adWatch.Reset();
    if (reward.Amount == 0) return;
    Purchase();
}

void DailyCardAdController::OnDisable() {
    DailyCardController::OnDisable();
    // The watch is held apart from the other subscriptions, so it is ended here. Otherwise a
    // reward that arrives after the card is disabled would still buy.
    adWatch.Reset();
}

// ---- gold view ----

void GoldCard::Describe(Schema<GoldCard>& schema) {
    schema.Base<ProductCard>()
        .Field("amount", &GoldCard::amount)
        .Field("description", &GoldCard::description)
        .Field("price", &GoldCard::price)
        .Field("offer", &GoldCard::offer)
        .Field("descriptionText", &GoldCard::descriptionText)
        .Field("notification", &GoldCard::notification);
}

float GoldCard::PriceFontSize() const { return FontSize(price); }
void GoldCard::SetAmount(int value) { Write(amount, std::to_string(value)); }
void GoldCard::SetPrice(const std::string& text) { Write(price, text); }

void GoldCard::SetDescription(int hours) {
    // Without a patrol band for the player's chapters there is no income to compare with.
    if (eng::Text* label = description.Get()) SetShown(&label->Object(), hours > 0);
    Write(description, fmt::format("{} {}", hours, SOText::Of(descriptionText)));
}

// Hides or shows the whole badge through the label's parent. The overload below, which takes an
// int, writes the percentage and leaves visibility alone.
void GoldCard::SetDiscount(bool active) {
    if (eng::Text* label = offer.Get())
        if (SceneObject* holder = label->Object().Parent()) SetShown(holder, active);
}
void GoldCard::SetDiscount(int discount) { Write(offer, fmt::format("{}%", discount)); }
void GoldCard::SetNotification(bool shown) { SetShown(notification, shown); }

// ---- gold controller ----

void GoldCardController::Describe(Schema<GoldCardController>& schema) {
    schema.Base<OfferCardOf>()
        .Field("golds", &GoldCardController::offers)
        .Field("patrolTier", &GoldCardController::patrolTier);
}

void GoldCardController::ListenTo(GoldCard& view) {
    subscriptions += view.OnTouch.Subscribe([this](ProductCard& touched) { TryPurchase(touched); });
}

// Turns the pack into hours of patrol for the player's progress; 0 means no comparison, and
// SetDescription then hides the line.
int GoldCardController::TierHours() const {
    if (!SystemData() || !UserData()) return 0;
    const int chapters = UserData()->Progress().ChapterNumber();
    for (const auto& band : SystemData()->PatrolProgresses) {
        // The first band at or below the player's chapter is taken, so the bands need to run from
        // the highest Map down. With bands at 20, 10 and 1, chapter 12 skips 20 and uses 10.
        if (band.Map > chapters) continue;
        // Hours are rounded down, so 150 minutes give 2. If the chosen band lacks the tier, the
        // result is 0 and lower bands are not searched.
        for (const auto& reward : band.Progress)
            if (reward.Tier == patrolTier) return static_cast<int>(std::floor(reward.Minutes / 60.f));
        return 0;
    }
    return 0;
}

std::string GoldCardController::Price() const { return PriceLabel(Products(), Product().cost); }

void GoldCardController::SetupCard() {
    GoldCard* view = card.Get();
    if (!view || !HasProduct()) return;
    view->SetAmount(Product().reward.amount);
    view->SetPrice(Price());
    view->SetDescription(TierHours());
    view->SetDiscount(false);
    view->SetNotification(HasNotification());
}

// Unlike the daily deal there is no confirmation popup: an affordable tap buys at once.
void GoldCardController::TryPurchase(ProductCard&) {
    if (!HasProduct() || !Manager()) return;
    if (UserData() && UserData()->Wallet().CanAfford(Product().cost))
        Purchase();
    else
        Manager()->ShowGetCurrencyPopup(Product().cost);
}

// The false asks the popup to leave out the chest itself; the daily deal passes true.
eng::Task<void> GoldCardController::Purchase() { return BuyAtListedPrice(Manager(), Slot(), false); }

// ---- gold ad controller ----

void GoldCardAdController::Describe(Schema<GoldCardAdController>& schema) {
    schema.Base<GoldCardController>().Field("rewardedAd", &GoldCardAdController::rewardedAd).Base<VideoPrice>();
}

bool GoldCardAdController::RemoveAds() const { return UserData() && UserData()->Benefits().Get().RemoveAds(); }

void GoldCardAdController::OnEnable() {
    // Stays subscribed while the card is enabled, so the handler runs for each reward this ad
    // object reports, not for one tap.
    if (rewardedAd) subscriptions += rewardedAd->OnRewarded.Subscribe(this, &GoldCardAdController::OnAdFinish);
    GoldCardController::OnEnable();
}

void GoldCardAdController::OnAdFinish(const AdReward& reward) {
    if (reward.Amount != 0) Purchase();
}

// With ads removed the purchase follows at once; otherwise it waits for OnAdFinish. Without an ad
// object the tap has no effect.
void GoldCardAdController::ShowAd() {
    if (RemoveAds())
        Purchase();
    else if (rewardedAd)
        rewardedAd->ShowOrRemove(AdReason());
}

void GoldCardAdController::TryPurchase(ProductCard&) {
    if (!HasProduct() || !Manager()) return;
    // Only the second purchase, at a count of 1, goes by video. The others are decided by the type
    // of the listed cost.
    if (Product().timesPurchased == 1) {
        ShowAd();
        return;
    }
    const auto& cost = Product().cost;
    if (cost.type == CurrencyType::Gems) {
        if (UserData() && UserData()->Wallet().CanAfford(cost))
            Purchase();
        else
            Manager()->ShowGetCurrencyPopup(cost);
        return;
    }
    // A cost in anything but gems is not charged from here; the tap only raises the alert for that
    // currency.
    Manager()->ShowAlert(cost.type);
}

std::string GoldCardAdController::Price() const {
    // Has three stages: free at 0, the video icon with the free text at 1, and the plain pack's
    // price label from 2 on.
    const int times = Product().timesPurchased;
    if (times == 0) return FreeText();
    if (times == 1) {
        const float size = card ? card->PriceFontSize() : 36.f;
        return fmt::format("<size={}><sprite={}></size> {}", static_cast<int>(std::floor(size * adSizeMultiplier)),
                           VideoSprite(RemoveAds()), FreeText());
    }
    return GoldCardController::Price();
}

// Lasts through the free and the video stage and ends when the pack has to be paid for.
bool GoldCardAdController::HasNotification() const { return Product().timesPurchased < 2; }

}  // namespace Drovenix::UI::Purchases::Shop
