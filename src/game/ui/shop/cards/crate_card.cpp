/*
 * Sells two kinds of crate, each through a view that writes texts and images and a controller that
 * reads the product and decides what a tap does. A tap travels from the view's event to a Try
 * method, which checks the wait or the wallet and then starts the Purchase coroutine. That
 * coroutine awaits the purchase manager and opens the chest popup with the rewards. The popup's
 * repeat button leads back into the same Try method, so a repeat passes the same checks. The setup
 * and Try methods ask HasProduct before they read Product. RemainingLine and ShowOdds serve both
 * pairs.
 */
#include "game/ui/shop/cards/crate_card.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/popup.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/shown.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/catalogues/so_library.h"
#include "game/data/so_text.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/so_wallet.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/shop/so_vantorel_purchase_manager.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/kit/labels.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/popup_manager.h"
#include "game/ui/shop/crate_probability_popup.h"

namespace Drovenix::UI::Purchases::Shop {

namespace {
// The constant exists for its initialiser: as a namespace-scope variable it makes the registration
// run during static initialisation, with no explicit call.
const bool registered = RegisterClasses<CrateCard, CrateCardController, SupplyCard, SupplyCardController>();

namespace Offers = Brackenspire::Vantorel::Shop::Products;

// Gives the six digits that a "<color=#...>" tag takes; alpha is dropped. Each channel is clamped
// first, so it cannot need more than two digits: 0.5 becomes 127.5, rounds to 128 and prints as
// 80, while 1.7 prints as FF.
std::string HexColor(Color color) {
    auto channel = [](float value) { return static_cast<int>(std::lround(Clamp01(value) * 255.f)); };
    return fmt::format("{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

const std::string& CurrencyImage(const Brackenspire::Data::SOLibrary* products, CurrencyType type) {
    // Static because the function returns a reference, which would dangle if the fallback were a
    // local string.
    static const std::string none;
    return products && products->Currencies() ? products->Currencies()->GetImage(type) : none;
}

std::string RarityName(const Brackenspire::Data::SOLibrary* products, Brackenspire::Data::Rarity rarity) {
    return products && products->Rarities() ? products->Rarities()->GetName(rarity) : std::string();
}

// White stands in when the library or its rarity table is missing, so the rarity name still gets a
// valid colour tag.
Color RarityColor(const Brackenspire::Data::SOLibrary* products, Brackenspire::Data::Rarity rarity) {
    return products && products->Rarities() ? products->Rarities()->GetColor(rarity) : Color::White();
}
}  // namespace

std::string RemainingLine(const std::string& text, const std::string& rarityName, Color rarityColor, int remaining) {
    const std::string rarity = "<color=#" + HexColor(rarityColor) + ">" + rarityName + "</color>";
    const std::string count = fmt::format("<color=#fed60d>{}</color>", remaining);
    // One pass over the template, so that what is put in is never replaced again.
    std::string line;
    // With the template "RARITY in 0", the name Rare and a count of 10, this yields the coloured
    // "Rare", then " in ", then the coloured "10". Replacing in several passes would go wrong
    // here, since the inserted count and the tag's own "fed60d" both contain a "0". The match is
    // on single characters, so a literal "10" in the template would have its zero replaced too.
    for (std::size_t at = 0; at < text.size();) {
        // Near the end of the text compare takes only the characters that are left, so a cut-off
        // "RARI" does not match and is copied as it stands.
        if (text.compare(at, 6, "RARITY") == 0) {
            line += rarity;
            at += 6;
        } else if (text[at] == '0') {
            line += count;
            ++at;
        } else {
            line += text[at++];
        }
    }
    return line;
}

std::string CrateTimer(const std::string& label, float r) {
    // The casts cut fractions off. 3725 seconds give h = 1, m = 125 / 60 = 2 and s = 3725 - 3600 -
    // 120 = 5.
    const int h = static_cast<int>(r / 3600);
    const int m = static_cast<int>(std::fmod(r, 3600.f) / 60);
    const int s = static_cast<int>(r - 3600.f * h - 60.f * m);
    std::string text = label + ": ";
    // Zero hours or minutes are left out, and seconds appear only when there are no hours: 3725
    // reads "1h 02m ", 65 reads "01m 05s" and 45 reads "45s". Without seconds the text ends in a
    // space.
    if (h > 0) text += fmt::format("{}h ", h);
    if (m > 0) text += fmt::format("{:02}m ", m);
    if (h == 0) text += fmt::format("{:02}s", s);
    return text;
}

void ShowOdds(const std::string& title, const std::vector<Brackenspire::Data::Product>& rewards,
              const std::vector<Brackenspire::Vantorel::Shop::ProductProbability>& odds) {
    Popup& popup = Popups::Get("CratesProbability");
    // The popup gets its contents before it is shown or handed to the manager, so it does not open
    // with an earlier offer's odds.
    if (auto* probabilities = popup.Object().Get<CrateProbabilityPopup>()) probabilities->Setup(title, rewards, odds);
    if (auto* queue = PopupManager::Instance())
        queue->ShowPopup(popup);
    else
        popup.Show();
}

// ---- crate view ----

void CrateCard::Describe(Schema<CrateCard>& schema) {
    schema.Field("title", &CrateCard::title)
        .Field("timer", &CrateCard::timer)
        .Field("priceText", &CrateCard::priceText)
        .Field("remaining", &CrateCard::remaining)
        .Field("buttonsGroup", &CrateCard::buttonsGroup)
        .Field("adButtonCanvas", &CrateCard::adButtonCanvas)
        .Field("adButton", &CrateCard::adButton)
        .Field("adNotification", &CrateCard::adNotification)
        .Field("currencyNotification", &CrateCard::currencyNotification)
        .Field("priceImage", &CrateCard::priceImage)
        .Field("adMark", &CrateCard::adMark)
        .Method("TouchAd", &CrateCard::TouchAd)
        .Method("TouchCurrency", &CrateCard::TouchCurrency)
        .Method("TouchInfo", &CrateCard::TouchInfo);
}

void CrateCard::SetTitle(const std::string& text) { Write(title, text); }
void CrateCard::SetTimer(const std::string& text) { Write(timer, text); }
void CrateCard::SetTimer(bool shown) {
    if (eng::Text* label = timer.Get()) SetShown(&label->Object(), shown);
}
void CrateCard::SetAdNotification(bool shown) { SetShown(adNotification, shown); }
void CrateCard::SetCurrencyNotification(bool shown) { SetShown(currencyNotification, shown); }

// Runs on each Update through SetPurchaseStatus, so it has to give the same result when repeated
// with the same arguments. A disabled button is both hidden and made non-interactable.
void CrateCard::SetAdButton(bool enabled, bool removeAds) {
    if (eng::Button* button = adButton.Get()) {
        button->SetInteractable(enabled);
        SetShown(&button->Object(), enabled);
    }
    if (eng::CanvasGroup* group = adButtonCanvas.Get()) group->alpha = enabled ? 1.f : 0.5f;
    adMark.Show(removeAds);
    // Hiding or showing the button changes what the row holds, so its layout is computed again at
    // once.
    Rebuild();
}

void CrateCard::SetPrice(const std::string& sprite, const std::string& price) {
    if (eng::Image* image = priceImage.Get()) image->sprite = sprite;
    Write(priceText, price);
    Rebuild();
}

void CrateCard::SetRemaining(const std::string& text, const std::string& rarityName, Color rarityColor, int count) {
    Write(remaining, RemainingLine(text, rarityName, rarityColor, count));
}

// Both SetAdButton and SetPrice end here, because a hidden button or a price of another width
// shifts the rest of the row. A missing group or rect leaves the layout alone.
void CrateCard::Rebuild() {
    if (auto* group = buttonsGroup.Get())
        if (auto* rect = group->Object().Get<RectTransform>()) LayoutRebuilder::RebuildNow(*rect);
}

// ---- crate controller ----

void CrateCardController::Describe(Schema<CrateCardController>& schema) {
    // The schema name "crates" stands for the inherited member `offers`, so a search for one does
    // not find the other. The cast on TryWithCurrency picks the overload without arguments; the
    // bare name would be ambiguous.
    schema.Base<OfferCardOf>()
        .Field("crates", &CrateCardController::offers)
        .Field("desiredPayment", &CrateCardController::desiredPayment)
        .Field("rewardedAd", &CrateCardController::rewardedAd)
        .Field("special", &CrateCardController::special)
        .Field("tenthRarity", &CrateCardController::tenthRarity)
        .Field("purchaseBackground", &CrateCardController::purchaseBackground)
        .Field("title", &CrateCardController::title)
        .Field("freeTimerText", &CrateCardController::freeTimerText)
        .Field("remainingText", &CrateCardController::remainingText)
        .Field("adReason", &CrateCardController::adReason)
        .Method("TryWithCurrency", static_cast<void (CrateCardController::*)()>(&CrateCardController::TryWithCurrency));
}

bool CrateCardController::RemoveAds() const { return Benefits() && Benefits()->Get().RemoveAds(); }

// These two subscriptions join the ones ListenTo makes for the view in the same `subscriptions`. A
// missing wallet or ad only drops its own subscription.
void CrateCardController::OnEnable() {
    if (Wallet()) subscriptions += Wallet()->OnCurrencyUpdated.Subscribe(this, &CrateCardController::OnCurrencyUpdated);
    if (rewardedAd) subscriptions += rewardedAd->OnRewarded.Subscribe(this, &CrateCardController::OnAdFinish);
    OfferCardOf::OnEnable();
}

void CrateCardController::ListenTo(CrateCard& view) {
    subscriptions += view.OnAdTouch.Subscribe(this, &CrateCardController::TryWithAd);
    subscriptions += view.OnCurrencyTouch.Subscribe(
        this, static_cast<void (CrateCardController::*)(CrateCard&)>(&CrateCardController::TryWithCurrency));
    subscriptions += view.OnInfoTouch.Subscribe(this, &CrateCardController::ShowRewards);
}

// The free opening is stored as a cost of type Time, whose expiry means the wait is over. The
// order of the tests matters: the product must exist before its costs are read, and HasCost comes
// before the lookup by type.
bool CrateCardController::HasAdNotification() const {
    return HasProduct() && Product().HasCost(CurrencyType::Time) && Product()[CurrencyType::Time].Expired();
}

// More than a badge test: SetPrice and TryWithCurrency also use it to decide whether the preferred
// currency is the one to charge.
bool CrateCardController::HasCurrencyNotification() const {
    return HasProduct() && Wallet() && Product().HasCost(desiredPayment) &&
           Wallet()->CanAfford(Product()[desiredPayment]);
}

// Runs from 10 down to 1 and never shows 0: after 0 purchases it is 10, after 9 it is 1, and after
// 10 it starts again at 10. It reads Product directly, so call it only once HasProduct holds.
int CrateCardController::Remaining() const { return 10 - Product().timesPurchased % 10; }

void CrateCardController::SetupCard() {
    CrateCard* view = card.Get();
    if (!view) return;
    // Set before the product check, so a card without a product still carries its title.
    view->SetTitle(SOText::Of(title));
    if (!HasProduct()) return;
    view->SetAdNotification(HasAdNotification());
    view->SetCurrencyNotification(HasCurrencyNotification());
    view->SetRemaining(SOText::Of(remainingText), RarityName(Products(), tenthRarity),
                       RarityColor(Products(), tenthRarity), Remaining());
    SetPrice();
    SetPurchaseStatus();
}

// The part of SetupCard that changes with time alone, which is why Update repeats it. The ad
// button and the timer exclude each other: once the wait has expired the button shows, and until
// then the timer does. A crate without a Time cost counts as not free, and its timer text is
// empty.
void CrateCardController::SetPurchaseStatus() {
    CrateCard* view = card.Get();
    if (!view || !HasProduct()) return;
    const bool free = Product().HasCost(CurrencyType::Time) && Product()[CurrencyType::Time].Expired();
    view->SetAdButton(free, RemoveAds());
    view->SetTimer(!free);
    if (!free) view->SetTimer(RemainingTime());
}

std::string CrateCardController::RemainingTime() const {
    if (!HasProduct() || !Product().HasCost(CurrencyType::Time)) return {};
    return CrateTimer(SOText::Of(freeTimerText), Product()[CurrencyType::Time].Remaining());
}

// Shows the price that a tap would charge, so the order of choice has to match TryWithCurrency. An
// affordable preferred currency reads as balance and cost, such as "3/1". Otherwise the first cost
// that is neither Time nor preferred reads as "x300". If there is no such cost, the preferred one
// is shown though it falls short, such as "0/1".
void CrateCardController::SetPrice() {
    CrateCard* view = card.Get();
    if (!view || !HasProduct()) return;
    const auto& crate = Product();
    auto desired = [&] {
        const int balance = Wallet() ? Wallet()->Get(desiredPayment) : 0;
        const int amount = crate.HasCost(desiredPayment) ? crate[desiredPayment].Amount() : 0;
        view->SetPrice(CurrencyImage(Products(), desiredPayment), fmt::format("{}/{}", balance, amount));
    };
    if (HasCurrencyNotification()) return desired();
    for (const auto& cost : crate.costs) {
        if (cost.type == CurrencyType::Time || cost.type == desiredPayment) continue;
        view->SetPrice(CurrencyImage(Products(), cost.type), fmt::format("x{}", cost.Amount()));
        return;
    }
    desired();
}

void CrateCardController::OnCurrencyUpdated(CurrencyType type, int) {
    // Only the preferred currency's balance enters SetPrice, both in the label and in the choice,
    // so changes of other currencies cannot alter it.
    if (type == desiredPayment) SetPrice();
}

// Has three outcomes: a running wait shows an alert with the time left, a player with ads gets the
// video and buys later in OnAdFinish, and a player without ads buys at once.
void CrateCardController::TryWithAd(CrateCard&) {
    if (!HasProduct() || !Product().HasCost(CurrencyType::Time)) return;
    const auto& wait = Product()[CurrencyType::Time];
    if (!wait.Expired()) {
        if (Manager()) Manager()->ShowAlert(static_cast<double>(wait.Remaining()));
        return;
    }
    if (!RemoveAds()) {
        if (rewardedAd) rewardedAd->ShowOrRemove(SOText::Of(adReason));
        return;
    }
    Purchase(CurrencyType::Time);
}

void CrateCardController::OnAdFinish(const AdReward& reward) {
    // The handler is subscribed from OnEnable on, not from the tap, so it runs for each reward the
    // ad object reports; one with amount 0 buys nothing.
    if (reward.Amount == 0) return;
    Purchase(CurrencyType::Time);
}

void CrateCardController::TryWithCurrency() {
    if (!HasProduct()) return;
    const auto& crate = Product();
    if (HasCurrencyNotification()) {
        Purchase(desiredPayment);
        return;
    }
    // The first cost that is neither Time nor preferred settles the matter. If the wallet cannot
    // pay it, the player is offered more of that currency and later costs are not tried.
    for (const auto& cost : crate.costs) {
        if (cost.type == CurrencyType::Time || cost.type == desiredPayment) continue;
        if (!Wallet() || !Wallet()->CanAfford(cost)) {
            if (Manager()) Manager()->ShowGetCurrencyPopup(cost);
            return;
        }
        Purchase(cost.type);
        return;
    }
    // Reached only when the crate lists no alternative and the preferred currency does not cover
    // its cost.
    if (Manager()) Manager()->ShowAlert(desiredPayment);
}

eng::Task<void> CrateCardController::Purchase(CurrencyType currency) {
    Offers::SOCrateProduct* offer = Slot();
    if (!offer || !offer->HasProduct() || !Manager()) co_return;
    // The controller may be gone when the await returns, so this reference is tested before any
    // member is used again.
    const Ref<CrateCardController> self(this);
    auto* front = Manager();
    // Record, cost and count are copied before the await. The purchase may change the product
    // meanwhile, and the popup below still has to name the price that was paid.
    const Offers::CrateProduct record = offer->Product();
    const Brackenspire::Data::Currency cost = record[currency];
    // The count belongs to the chosen currency's cost, not to the crate as a whole.
    const int count = record[currency].timesPurchased;
    auto rewards = co_await front->Purchase(record, cost, count, offer->Purchase(currency));
    if (!rewards || !self) co_return;
    ChestOpenPopup::ActionButton again;
    // A free opening offers no repeat, since its wait starts over. For other currencies one unit
    // left is enough, even if the cost is higher: the tap runs TryWithCurrency, which chooses the
    // currency afresh and deals with a shortfall.
    const bool offerAgain = currency != CurrencyType::Time && Wallet() && Wallet()->Get(currency) >= 1;
    if (offerAgain) {
        again.background = purchaseBackground;
        again.sprite = CurrencyImage(Products(), currency);
        again.text = currency == desiredPayment ? fmt::format("{}/{}", Wallet()->Get(currency), cost.Amount())
                                                : fmt::format("x{}", cost.Amount());
        again.action = [self] {
            if (self) self->TryWithCurrency();
        };
    }
    front->OpenChestPopup(*rewards, true, special ? ChestOpenPopup::ChestType::pink : ChestOpenPopup::ChestType::blue,
                          true, true, offerAgain ? &again : nullptr);
}

void CrateCardController::ShowRewards(CrateCard&) {
    if (!HasProduct()) return;
    ShowOdds(SOText::Of(title), Product().rewards, Product().claimProbability);
}

// ---- supply view ----

void SupplyCard::Describe(Schema<SupplyCard>& schema) {
    schema.Field("title", &SupplyCard::title)
        .Field("onePriceText", &SupplyCard::onePriceText)
        .Field("tenPriceText", &SupplyCard::tenPriceText)
        .Field("remaining10Text", &SupplyCard::remaining10Text)
        .Field("remaining50Text", &SupplyCard::remaining50Text)
        .Field("onePriceImage", &SupplyCard::onePriceImage)
        .Field("tenPriceImage", &SupplyCard::tenPriceImage)
        .Method("TouchOne", &SupplyCard::TouchOne)
        .Method("TouchTen", &SupplyCard::TouchTen)
        .Method("TouchInfo", &SupplyCard::TouchInfo);
}

void SupplyCard::SetTitle(const std::string& text) { Write(title, text); }

void SupplyCard::SetOnePrice(const std::string& sprite, int amount) {
    if (eng::Image* image = onePriceImage.Get()) image->sprite = sprite;
    Write(onePriceText, fmt::format("x{}", amount));
}

void SupplyCard::SetTenPrice(const std::string& sprite, int amount) {
    if (eng::Image* image = tenPriceImage.Get()) image->sprite = sprite;
    Write(tenPriceText, fmt::format("x{}", amount));
}

// Both countdown lines pass through here and differ only in the label they fill; a missing label
// is skipped.
void SupplyCard::SetRemainingText(eng::Text* container, const std::string& text, const std::string& rarityName,
                                  Color rarityColor, int remaining) {
    if (container) container->SetText(RemainingLine(text, rarityName, rarityColor, remaining));
}

// ---- supply controller ----

void SupplyCardController::Describe(Schema<SupplyCardController>& schema) {
    schema.Base<OfferCardOf>()
        .Field("supplies", &SupplyCardController::offers)
        .Field("tenthRarity", &SupplyCardController::tenthRarity)
        .Field("fiftyRarity", &SupplyCardController::fiftyRarity)
        .Field("purchaseBackgrounds", &SupplyCardController::purchaseBackgrounds)
        .Field("title", &SupplyCardController::title)
        .Field("remainingText", &SupplyCardController::remainingText)
        .Field("specialText", &SupplyCardController::specialText);
}

// The tenth draw that is also a fiftieth does not count as a tenth, so the countdown skips it.
// After 39 draws 1 is left; after 40 it is 20 - 0 = 20, pointing at draw 60; after 49 it is 20 - 9
// = 11; after 50 it is 10 again.
int SupplyCardController::RemainingTo10(int n) { return (n % 50 < 40 ? 10 : 20) - n % 10; }
// Runs from 50 down to 1: after 49 draws it gives 1, and after 50 it gives 50.
int SupplyCardController::RemainingTo50(int n) { return 50 - n % 50; }
int SupplyCardController::RemainingTo10() const { return RemainingTo10(Product().timesPurchased); }
int SupplyCardController::RemainingTo50() const { return RemainingTo50(Product().timesPurchased); }

void SupplyCardController::OnEnable() {
    if (Wallet())
        subscriptions += Wallet()->OnCurrencyUpdated.Subscribe(this, &SupplyCardController::OnCurrencyUpdated);
    OfferCardOf::OnEnable();
}

void SupplyCardController::ListenTo(SupplyCard& view) {
    subscriptions += view.OnOneTouch.Subscribe(this, &SupplyCardController::TryPurchaseOne);
    subscriptions += view.OnTenTouch.Subscribe(this, &SupplyCardController::TryPurchaseTen);
    subscriptions += view.OnInfoTouch.Subscribe(this, &SupplyCardController::ShowRewards);
}

void SupplyCardController::SetupCard() {
    SupplyCard* view = card.Get();
    if (!view) return;
    view->SetTitle(SOText::Of(title));
    if (!HasProduct()) return;
    const auto& supply = Product();
    // The costs are read by position, the first for one opening and the second for ten. With fewer
    // than two, the card keeps its title and nothing else is written.
    if (supply.costs.size() < 2) return;
    view->SetOnePrice(CurrencyImage(Products(), supply.costs[0].type), supply.costs[0].amount);
    view->SetTenPrice(CurrencyImage(Products(), supply.costs[1].type), supply.costs[1].amount);
    view->SetRemaining10Text(SOText::Of(remainingText), RarityName(Products(), tenthRarity),
                             RarityColor(Products(), tenthRarity), RemainingTo10());
    // The special text goes in front of the rarity name as part of the name, so both take the
    // rarity's colour.
    view->SetRemaining50Text(SOText::Of(remainingText),
                             fmt::format("{} {}", SOText::Of(specialText), RarityName(Products(), fiftyRarity)),
                             RarityColor(Products(), fiftyRarity), RemainingTo50());
}

void SupplyCardController::TryPurchase(int index) {
    // The index is a position in the costs, 0 or 1 from the two buttons. A product with too few
    // costs ignores the tap.
    if (!HasProduct() || index >= static_cast<int>(Product().costs.size())) return;
    const auto& cost = Product().costs[static_cast<std::size_t>(index)];
    if (!Wallet() || !Wallet()->CanAfford(cost)) {
        if (Manager()) Manager()->ShowGetCurrencyPopup(cost);
        return;
    }
    Purchase(index);
}

eng::Task<void> SupplyCardController::Purchase(int index) {
    Offers::SOSupplyProduct* offer = Slot();
    if (!offer || !offer->HasProduct() || !Manager()) co_return;
    const Ref<SupplyCardController> self(this);
    auto* front = Manager();
    const Offers::SupplyProduct record = offer->Product();
    // The cost is taken from the copied record, so the price and the count stay those of the tap
    // while the purchase is awaited.
    const auto cost = record.costs.at(static_cast<std::size_t>(index));
    const int count = record.timesPurchased;
    auto rewards = co_await front->Purchase(record, cost, count, offer->Purchase(index));
    if (!rewards || !self) co_return;
    ChestOpenPopup::ActionButton again;
    // Backgrounds pair with costs by position; a shorter list leaves the popup button's background
    // at its default.
    if (static_cast<std::size_t>(index) < purchaseBackgrounds.size())
        again.background = purchaseBackgrounds[static_cast<std::size_t>(index)];
    again.sprite = CurrencyImage(Products(), cost.type);
    again.text = std::to_string(cost.amount);
    // Unlike the crate's, this repeat is offered whatever the balance. TryPurchase checks the
    // wallet again and opens the currency popup when it falls short.
    again.action = [self, index] {
        if (self) self->TryPurchase(index);
    };
    front->OpenChestPopup(*rewards, true, ChestOpenPopup::ChestType::orange, true, true, &again);
}

void SupplyCardController::ShowRewards(SupplyCard&) {
    if (!HasProduct()) return;
    ShowOdds(SOText::Of(title), Product().rewards, Product().claimProbability);
}

}  // namespace Drovenix::UI::Purchases::Shop
