/*
 * Fills and runs the popups for the starter pack and the weapon offer, and the cards of the
 * monthly card popup. The two bundles share a base that writes price and rewards, refreshes the
 * countdown on each Update and hides the popup once the derived class reports the offer inactive.
 * A monthly card instead switches between a purchase state and a claim state, redrawn on product
 * updates and at day end. Purchases run as coroutines: the popup hides, the purchase manager is
 * awaited, and a chest popup opens only if rewards come back.
 */
#include "game/ui/shop/offers/offer_popups.h"

#include <fmt/format.h>

#include "engine/ui/popup.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/online_date_time.h"
#include "game/common/shown.h"
#include "game/data/catalogues/so_library.h"
#include "game/data/so_text.h"
#include "game/data/user/offers/so_timed_offers.h"
#include "game/shop/so_vantorel_purchase_manager.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/equipment/item_auto_view.h"
#include "game/ui/kit/labels.h"
#include "game/ui/kit/names.h"
#include "game/ui/shop/shop_widgets.h"

namespace Drovenix::UI {

namespace {
// BundleOfferPopup is absent because it is abstract; its fields reach the registered popups
// through Base in their schemas.
const bool registered = RegisterClasses<StarterPackPopup, WeaponOfferPopup, MonthlyCardsCard>();

// Looks for the Popup on the component's own object and does nothing if there is none.
void HideOwn(Component& self) {
    if (Popup* popup = self.Get<Popup>()) popup->Hide();
}

// Pairs views and rewards by index and stops at the shorter list: with three views and two rewards
// the third view is left as it was. Without a library the rarity and image are empty, but the
// amount is still shown.
void ShowRewards(const Brackenspire::Data::SOLibrary* library, const std::vector<Ref<ItemView>>& views,
                 const std::vector<Product>& rewards) {
    for (std::size_t i = 0; i < views.size() && i < rewards.size(); ++i)
        if (ItemView* view = views[i].Get())
            view->Setup(library ? library->GetRarity(rewards[i]) : "",
                        library ? library->GetImage(rewards[i]).value_or("") : "", rewards[i].amount);
}
}  // namespace

// Each unit needs a total strictly above one, so 25 hours gives "1d 1h" while exactly 24 hours
// gives "24h 0m", and 60 seconds gives "60s" rather than a minute.
std::string OfferCountdown(const std::string& label, eng::TimeSpan span, bool withDays) {
    if (withDays && span.TotalDays() > 1) return fmt::format("{}: {}d {}h", label, span.Days(), span.Hours());
    // Uses the total hours, not the hour part, because days may be switched off: 30 hours then
    // reads "30h 0m", where Hours() would give 6.
    if (span.TotalHours() > 1)
        return fmt::format("{}: {}h {}m", label, static_cast<int>(span.TotalHours()), span.Minutes());
    if (span.TotalMinutes() > 1)
        return fmt::format("{}: {}m {}s", label, static_cast<int>(span.TotalMinutes()), span.Seconds());
    return fmt::format("{}: {}s", label, static_cast<int>(span.TotalSeconds()));
}

// ---- bundles ----

void BundleOfferPopup::Describe(Schema<BundleOfferPopup>& schema) {
    schema.Field("purchaseManager", &BundleOfferPopup::purchaseManager)
        .Field("library", &BundleOfferPopup::library)
        .Field("countdown", &BundleOfferPopup::countdown)
        .Field("price", &BundleOfferPopup::price)
        .Field("views", &BundleOfferPopup::views)
        .Field("eventEnds", &BundleOfferPopup::eventEnds)
        .Method("Close", &BundleOfferPopup::Close);
}

// The offer's state is tested on each Update, so a popup left open closes by itself when IsActive
// turns false.
void BundleOfferPopup::Update() {
    if (IsActive())
        RefreshCountDown();
    else
        HideOwn(*this);
}

void BundleOfferPopup::Close() { HideOwn(*this); }

// Fills a single view outside the index pairing of ShowRewards; WeaponOfferPopup uses it for its
// three grade pictures.
void BundleOfferPopup::SetView(ItemView& view, const Product& reward) const {
    view.Setup(library ? library->GetRarity(reward) : "", library ? library->GetImage(reward).value_or("") : "",
               reward.amount);
}

void BundleOfferPopup::ShowOffer(const std::string& localizedPrice, const std::vector<Product>& rewards) {
    Write(price, localizedPrice);
    ShowRewards(library, views, rewards);
}

// The remaining time is measured against the online clock, the same source the monthly cards use.
void BundleOfferPopup::ShowCountdown(eng::DateTime finish, bool withDays) {
    Write(countdown, OfferCountdown(SOText::Of(eventEnds), finish - Drovenix::OnlineDateTime::Now(), withDays));
}

// ---- starter pack ----

void StarterPackPopup::Describe(Schema<StarterPackPopup>& schema) {
    schema.Base<BundleOfferPopup>()
        .Field("starterPack", &StarterPackPopup::starterPack)
        .Field("starterPackProduct", &StarterPackPopup::starterPackProduct)
        .Method("Claim", &StarterPackPopup::Claim);
}

// Looks only at the offer's running state, not at whether the pack was bought;
// LeftButtons::CheckStarterPack closes the popup after a purchase.
bool StarterPackPopup::IsActive() const { return starterPack && starterPack->Active(); }

// Without a product it returns early and leaves the price and views untouched. It runs from
// OnEnable as well as from LeftButtons, so it must stay repeatable.
void StarterPackPopup::Setup() {
    if (!starterPackProduct || starterPackProduct->Count() == 0 || !(*starterPackProduct)[0].HasProduct()) return;
    auto& slot = (*starterPackProduct)[0];
    ShowOffer(slot.LocalizedPrice().currentPrice, slot.Product().rewards);
}

void StarterPackPopup::RefreshCountDown() {
    if (starterPack) ShowCountdown(starterPack->FinishDate(), true);
}

// All conditions are checked before hiding, so a claim that cannot start leaves the popup open.
eng::Task<void> StarterPackPopup::Claim() {
    if (!starterPackProduct || starterPackProduct->Count() == 0 || !(*starterPackProduct)[0].HasProduct() ||
        !purchaseManager)
        co_return;
    HideOwn(*this);
    // After the await only this local and the result are used, so the resumed code reads no member
    // of the popup.
    auto* front = purchaseManager;
    auto rewards = co_await front->Purchase((*starterPackProduct)[0]);
    // An empty result means there is nothing to hand out, so no chest popup opens.
    if (!rewards) co_return;
    front->OpenChestPopup(*rewards, false, ChestOpenPopup::ChestType::white, true, true);
}

// ---- weapon offer ----

void WeaponOfferPopup::Describe(Schema<WeaponOfferPopup>& schema) {
    schema.Base<BundleOfferPopup>()
        .Field("weaponOffer", &WeaponOfferPopup::weaponOffer)
        .Field("weaponOfferProduct", &WeaponOfferPopup::weaponOfferProduct)
        .Field("a", &WeaponOfferPopup::a)
        .Field("b", &WeaponOfferPopup::b)
        .Field("c", &WeaponOfferPopup::c)
        .Method("Claim", &WeaponOfferPopup::Claim);
}

Offers::SOWeaponOfferProduct* WeaponOfferPopup::Slot() const {
    return weaponOfferProduct && weaponOfferProduct->Count() > 0 ? &(*weaponOfferProduct)[0] : nullptr;
}

// Unlike the starter pack, this includes NeverPurchased, so the inherited Update also hides the
// popup once the weapon is bought. A true result guarantees that Slot() is not null and holds a
// product.
bool WeaponOfferPopup::IsActive() const {
    const auto* slot = Slot();
    return weaponOffer && weaponOffer->Active() && slot && slot->HasProduct() && slot->Product().NeverPurchased();
}

// Subscribing before Setup lets later product updates redraw the popup; OnDisable drops the
// handler again.
void WeaponOfferPopup::OnEnable() {
    if (auto* slot = Slot())
        subscriptions += slot->OnProductUpdated.Subscribe(this, &WeaponOfferPopup::OnProductUpdated);
    Setup();
}

void WeaponOfferPopup::OnDisable() { subscriptions.Clear(); }

void WeaponOfferPopup::Setup() {
    if (!IsActive()) {
        HideOwn(*this);
        return;
    }
    // No null check is needed, since IsActive has just confirmed the slot and its product.
    auto* slot = Slot();
    const auto& rewards = slot->Product().rewards;
    ShowOffer(slot->LocalizedPrice().currentPrice, rewards);
    if (rewards.empty()) return;
    // The first reward is taken as the weapon, so the order of the rewards in the product matters.
    const Product& weapon = rewards.front();
    // Works on a copy of the weapon, so changing rarity and amount for a picture leaves the
    // product's own reward unchanged.
    auto grade = [&](const Ref<ItemView>& view, Brackenspire::Data::Rarity rarity, int amount) {
        if (!view) return;
        Product shown = weapon;
        shown.rarity = rarity;
        shown.amount = amount;
        SetView(*view, shown);
    };
    grade(a, weapon.rarity, 2);
    grade(b, weapon.rarity, 1);
    // The third picture shows the next rarity, capped at the last enum value. With five rarities
    // numbered from 0, rarity 2 gives 3, while rarity 4 gives min(5, 4) = 4 and stays the same.
    const int next = std::min(static_cast<int>(weapon.rarity) + 1, EnumCount<Brackenspire::Data::Rarity>() - 1);
    grade(c, static_cast<Brackenspire::Data::Rarity>(next), 1);
}

// Days are off here, so a span longer than a day is still written in hours.
void WeaponOfferPopup::RefreshCountDown() {
    if (weaponOffer) ShowCountdown(weaponOffer->FinishDate(), false);
}

eng::Task<void> WeaponOfferPopup::Claim() {
    HideOwn(*this);
    // IsActive has to pass before the purchase, because *Slot() below is dereferenced without a
    // check of its own.
    if (!IsActive() || !purchaseManager) co_return;
    auto* front = purchaseManager;
    auto rewards = co_await front->Purchase(*Slot());
    if (!rewards) co_return;
    front->OpenChestPopup(*rewards, false, ChestOpenPopup::ChestType::white, true, true);
}

// ---- monthly card ----

void MonthlyCardsCard::Describe(Schema<MonthlyCardsCard>& schema) {
    // claimButtonImage and claimButtonText are not listed because Awake finds them under
    // claimButton.
    schema.Field("cards", &MonthlyCardsCard::cards)
        .Field("slot", &MonthlyCardsCard::slot)
        .Field("purchaseManager", &MonthlyCardsCard::purchaseManager)
        .Field("popup", &MonthlyCardsCard::popup)
        .Field("price", &MonthlyCardsCard::price)
        .Field("purchaseReward", &MonthlyCardsCard::purchaseReward)
        .Field("dailyReward", &MonthlyCardsCard::dailyReward)
        .Field("title", &MonthlyCardsCard::title)
        .Field("purchaseButton", &MonthlyCardsCard::purchaseButton)
        .Field("claimButton", &MonthlyCardsCard::claimButton)
        .Field("claimSprite", &MonthlyCardsCard::claimSprite)
        .Field("claimedSprite", &MonthlyCardsCard::claimedSprite)
        .Field("patrolGains", &MonthlyCardsCard::patrolGains)
        .Field("quickPatrols", &MonthlyCardsCard::quickPatrols)
        .Field("maxEnergy", &MonthlyCardsCard::maxEnergy)
        .Field("removeAds", &MonthlyCardsCard::removeAds)
        .Field("patrolGainsText", &MonthlyCardsCard::patrolGainsText)
        .Field("quickPatrolsText", &MonthlyCardsCard::quickPatrolsText)
        .Field("maxEnergyText", &MonthlyCardsCard::maxEnergyText)
        .Field("titleText", &MonthlyCardsCard::titleText)
        .Field("claimText", &MonthlyCardsCard::claimText)
        .Field("nextPurchaseText", &MonthlyCardsCard::nextPurchaseText)
        .Method("Purchase", &MonthlyCardsCard::Purchase);
}

// Null when the list is missing or has too few entries for this card's slot, in which case Setup
// hides both buttons.
Offers::SOMonthlyCardProduct* MonthlyCardsCard::CardProduct() const {
    return cards && slot < static_cast<int>(cards->Count()) ? &(*cards)[static_cast<std::size_t>(slot)] : nullptr;
}

// Caches the parts of the claim button that Setup and RefreshCountDown write to; with no button
// both references stay empty and those writes are skipped.
void MonthlyCardsCard::Awake() {
    if (SceneObject* button = claimButton.Get()) {
        claimButtonImage = Ref<eng::Image>(button->Get<eng::Image>());
        claimButtonText = Ref<eng::Text>(button->GetInChildren<eng::Text>(true));
    }
}

// The day-end event matters here because a new day can make the reward claimable without any
// product update.
void MonthlyCardsCard::OnEnable() {
    if (auto* card = CardProduct())
        subscriptions += card->OnProductUpdated.Subscribe(this, &MonthlyCardsCard::OnProductUpdated);
    subscriptions += Drovenix::OnlineDateTime::OnDayEnds.Subscribe(this, &MonthlyCardsCard::OnDayEnds);
    Setup();
}

void MonthlyCardsCard::OnDisable() { subscriptions.Clear(); }

// Draws everything that changes with the card's state; the running times are left to
// RefreshCountDown. Without a product both buttons are hidden and only the plain title remains.
void MonthlyCardsCard::Setup() {
    auto* card = CardProduct();
    if (!card || !card->HasProduct()) {
        SetShown(purchaseButton, false);
        SetShown(claimButton, false);
        Write(title, SOText::Of(titleText));
        return;
    }
    const auto& benefits = card->BaseBenefits();
    // A card shows only the lines it has words for.
    for (auto [line, text] :
         {std::pair{&patrolGains, patrolGainsText}, {&quickPatrols, quickPatrolsText}, {&maxEnergy, maxEnergyText}})
        if (eng::Text* label = line->Get()) SetShown(&label->Object(), text != nullptr);
    if (patrolGainsText)
        Write(patrolGains,
              fmt::format("{} <color=green>+{}%</color>", SOText::Of(patrolGainsText), benefits.PatrolGains()));
    if (quickPatrolsText)
        Write(quickPatrols,
              fmt::format("{} <color=green>+{}</color>", SOText::Of(quickPatrolsText), benefits.QuickEnergyPatrols()));
    if (maxEnergyText)
        Write(maxEnergy, fmt::format("{} <color=green>+{}</color>", SOText::Of(maxEnergyText), benefits.MaxEnergy()));
    SetShown(removeAds, benefits.RemoveAds());
    const auto& record = card->Product();
    // Position decides the meaning: the first reward is the one for purchase, the second the daily
    // one. With fewer than two, neither view is touched.
    if (record.rewards.size() >= 2) {
        if (ItemAutoView* view = purchaseReward.Get()) view->Setup(record.rewards[0]);
        if (ItemAutoView* view = dailyReward.Get()) view->Setup(record.rewards[1]);
    }
    // A purchased card shows the claim button and any other the purchase button, never both.
    // Whether today's reward can be claimed changes only the claim button's picture and text.
    const bool active = record.IsPurchased();
    const bool claimable = record.CanBeClaimed();
    SetShown(claimButton, active);
    if (eng::Image* image = claimButtonImage.Get()) image->sprite = claimable ? claimSprite : claimedSprite;
    // "24h" is a placeholder that RefreshCountDown replaces with the real waiting time on the next
    // Update.
    if (eng::Text* text = claimButtonText.Get()) text->SetText(claimable ? SOText::Of(claimText) : "24h");
    SetShown(purchaseButton, !active);
    // A purchased card gets its title from RefreshCountDown, which adds the remaining time under
    // it.
    if (!active) {
        Write(price, card->LocalizedPrice().currentPrice);
        Write(title, SOText::Of(titleText));
    }
}

// Runs on each Update but acts only for a purchased card, leaving the plain title from Setup in
// place otherwise.
void MonthlyCardsCard::RefreshCountDown() {
    auto* card = CardProduct();
    if (!card || !card->HasProduct() || !card->Product().IsPurchased()) return;
    const auto& record = card->Product();
    // For a purchased card, availableAt marks the end of the countdown. With 3 days and 4 hours
    // left, the second line of the title ends in "3d 4h", at 65% size.
    const eng::TimeSpan span = record.availableAt - Drovenix::OnlineDateTime::Now();
    const std::string head = SOText::Of(titleText);
    const std::string next = SOText::Of(nextPurchaseText);
    std::string text;
    if (span.TotalDays() > 1)
        text = fmt::format("{}\n<size={}%>{}: {}d {}h</size>", head, 65, next, span.Days(), span.Hours());
    else if (span.TotalHours() > 1)
        text = fmt::format("{}\n<size={}%>{}: {}h {}m</size>", head, 65, next, static_cast<int>(span.TotalHours()),
                           span.Minutes());
    else if (span.TotalMinutes() > 1)
        text = fmt::format("{}\n<size={}%>{}: {}m {}s</size>", head, 65, next, static_cast<int>(span.TotalMinutes()),
                           span.Seconds());
    else
        text = fmt::format("{}\n<size={}%>{}: {}s</size>", head, 65, next, static_cast<int>(span.TotalSeconds()));
    Write(title, text);
    // While the reward can be claimed, the button keeps the claim text from Setup; the wait below
    // would overwrite it.
    if (record.CanBeClaimed()) return;
    // Counts to the start of the next online day, not 24 hours from the last claim: at 21:30 the
    // label reads "2h 30m", and at 23:59:15 it reads "45s".
    const eng::TimeSpan wait = Drovenix::OnlineDateTime::Today().AddDays(1) - Drovenix::OnlineDateTime::Now();
    std::string label;
    if (wait.TotalHours() > 1)
        label = fmt::format("{}h {}m", static_cast<int>(wait.TotalHours()), wait.Minutes());
    else if (wait.TotalMinutes() > 1)
        label = fmt::format("{}m {}s", static_cast<int>(wait.TotalMinutes()), wait.Seconds());
    else
        label = fmt::format("{}s", static_cast<int>(wait.TotalSeconds()));
    if (eng::Text* textLabel = claimButtonText.Get()) textLabel->SetText(label);
}

// Serves both buying the card and claiming the day's reward through the same Purchase call, so
// either IsAvailable or CanBeClaimed is enough to continue.
eng::Task<void> MonthlyCardsCard::Purchase() {
    auto* card = CardProduct();
    if (!card || !card->HasProduct() || !purchaseManager) co_return;
    const auto& record = card->Product();
    if (!record.IsAvailable() && !record.CanBeClaimed()) co_return;
    // The card is only one part of the popup, so it hides the popup assigned to it rather than
    // looking for one on its own object.
    if (Popup* holder = popup.Get()) holder->Hide();
    auto* front = purchaseManager;
    auto rewards = co_await front->Purchase(*card);
    if (!rewards) co_return;
    front->OpenChestPopup(*rewards, false, ChestOpenPopup::ChestType::white, true, true);
}

}  // namespace Drovenix::UI
