/*
 * Decides which offer buttons of the menu are visible and opens what lies behind them. Enabling
 * the component subscribes to day-end, product and inventory events, then runs the checks once;
 * later events rerun the check for their own offer. The checks read shared user progress and the
 * product lists, set the buttons' active state, and the background panel is then derived from that
 * state. Opening the starter pack or weapon offer keeps a reference to its popup, so a later check
 * can close it when the offer stops being valid.
 */
#include "game/ui/shop/offers/left_buttons.h"

#include "engine/ui/popup.h"
#include "engine/ui/view.h"
#include "engine/ui/widgets/image.h"
#include "game/common/online_date_time.h"
#include "game/common/shown.h"
#include "game/data/user/offers/so_timed_offers.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/main/popups/unlock_feature_popup.h"
#include "game/ui/menu/popup_manager.h"
#include "game/ui/shop/offers/gems_bank.h"
#include "game/ui/shop/offers/offer_popups.h"

namespace Drovenix::UI {

namespace {
// Initialising this constant is what registers the class; its value is not read.
const bool registered = RegisterClasses<LeftButtons>();

// An empty reference counts as not shown, so buttons left unassigned need no check of their own.
bool Active(const Ref<SceneObject>& object) { return object && object->ActiveSelf(); }
}  // namespace

void LeftButtons::Describe(Schema<LeftButtons>& schema) {
    // The background and the popup references are left out because code fills them: Awake finds
    // the former, the Open methods the latter.
    schema.Field("userData", &LeftButtons::userData)
        .Field("monthlyCards", &LeftButtons::monthlyCards)
        .Field("discountLab", &LeftButtons::discountLab)
        .Field("starterPack", &LeftButtons::starterPack)
        .Field("weaponOffer", &LeftButtons::weaponOffer)
        .Field("gemsBank", &LeftButtons::gemsBank)
        .Field("packProduct", &LeftButtons::packProduct)
        .Field("weaponOfferProduct", &LeftButtons::weaponOfferProduct)
        .Field("labProducts", &LeftButtons::labProducts)
        .Field("monthlyCardProducts", &LeftButtons::monthlyCardProducts)
        .Field("discountLabNotification", &LeftButtons::discountLabNotification)
        .Field("monthlyCardsNotification", &LeftButtons::monthlyCardsNotification)
        .Field("announceUnlocks", &LeftButtons::announceUnlocks)
        .Method("OpenDiscountLab", &LeftButtons::OpenDiscountLab)
        .Method("OpenGemsBank", &LeftButtons::OpenGemsBank)
        .Method("OpenStarterPack", &LeftButtons::OpenStarterPack)
        .Method("OpenWeaponOffer", &LeftButtons::OpenWeaponOffer)
        .Method("OpenMonthyCards", &LeftButtons::OpenMonthyCards);
}

void LeftButtons::Awake() { background = Ref<eng::Image>(Get<eng::Image>()); }

// Null for a missing or empty list. A returned slot may still hold no product, so callers check
// HasProduct before reading it.
Offers::SOStarterPackProduct* LeftButtons::StarterSlot() const {
    return packProduct && packProduct->Count() > 0 ? &(*packProduct)[0] : nullptr;
}
Offers::SOWeaponOfferProduct* LeftButtons::WeaponSlot() const {
    return weaponOfferProduct && weaponOfferProduct->Count() > 0 ? &(*weaponOfferProduct)[0] : nullptr;
}

bool LeftButtons::DiscountLabShoudBeUnlocked() const {
    return userData && userData->Progress().ShouldBeUnlocked(Feature::DiscountLab);
}

// One slot is enough: it must hold a product whose lastPurchase does not match the lab's
// periodicity. Empty slots and null labs are skipped, and with no labs the answer is false.
bool LeftButtons::DiscountLabHasPendingProducts() const {
    for (const auto* lab : labProducts) {
        if (!lab) continue;
        for (std::size_t i = 0; i < lab->Count(); ++i) {
            const auto& slot = (*lab)[i];
            if (slot.HasProduct() && !Drovenix::OnlineDateTime::Is(lab->periodicity, slot.Product().lastPurchase))
                return true;
        }
    }
    return false;
}

// Handlers are attached before the first checks run. CheckBackground comes last because it reads
// the active state that the steps before it set.
void LeftButtons::OnEnable() {
    subscriptions += Drovenix::OnlineDateTime::OnDayEnds.Subscribe(this, &LeftButtons::OnDayEnds);
    if (auto* slot = StarterSlot()) {
        subscriptions += slot->OnProductUpdated.Subscribe([this](const auto&) { OnStartedPackUpdated(); });
        subscriptions +=
            slot->OnProductPurchased.Subscribe([this](const auto&, const auto&) { OnStartedPackPurchased(); });
    }
    if (monthlyCardProducts)
        subscriptions +=
            monthlyCardProducts->OnProductUpdated.Subscribe([this](const auto&) { OnMonthyCardUpdated(); });
    if (auto* slot = WeaponSlot()) {
        subscriptions += slot->OnProductUpdated.Subscribe([this](const auto&) { OnWeaponOfferUpdated(); });
        subscriptions +=
            slot->OnProductPurchased.Subscribe([this](const auto&, const auto&) { OnWeaponOfferPurchased(); });
    }
    if (userData) subscriptions += userData->Inventory().OnWeaponAdded.Subscribe(this, &LeftButtons::OnWeaponAdded);
    // The bank's button follows its feature, as the other gated buttons of the menu do.
    if (gemsBank && userData) SetShown(&gemsBank->Object(), userData->Progress().ShouldBeUnlocked(Feature::GemsBank));
    EnableDiscountLab();
    CheckStarterPack();
    CheckMonthyCards();
    CheckWeaponOffer();
    CheckBackground();
}

// The lab's handlers live in their own list, so both lists have to be emptied here; otherwise the
// next OnEnable would add a second set.
void LeftButtons::OnDisable() {
    subscriptions.Clear();
    DisableDiscountLab();
}

void LeftButtons::OnDayEnds() {
    CheckStarterPack();
    CheckMonthyCards();
}

// Each call appends to labWatch, so pair it with DisableDiscountLab before calling it again. When
// the lab is not due, the button is hidden and nothing is watched or unlocked.
void LeftButtons::EnableDiscountLab() {
    const bool due = DiscountLabShoudBeUnlocked();
    SetShown(discountLab, due);
    if (!due) return;
    for (auto* lab : labProducts)
        if (lab)
            for (std::size_t i = 0; i < lab->Count(); ++i)
                labWatch += (*lab)[i].OnProductUpdated.Subscribe([this](const auto&) { OnLabProductUpdated(); });
    if (Active(discountLab)) SetShown(discountLabNotification, DiscountLabHasPendingProducts());
    if (userData && userData->Progress().Unlock(Feature::DiscountLab)) {
        // The delayed call holds a Ref and tests it when it fires, so the popup is skipped if this
        // component is gone by then.
        const Ref<LeftButtons> self(this);
        DelayedCall(this, 1.0, [self] {
            if (self) self->ShowUnlockPopup(Feature::DiscountLab);
        });
    }
}

void LeftButtons::DisableDiscountLab() { labWatch.Clear(); }

void LeftButtons::SetDiscountLabNotification() {
    if (Active(discountLab)) SetShown(discountLabNotification, DiscountLabHasPendingProducts());
}

// Unlock runs first, so the visibility test below reads the state it leaves. The button needs a
// running offer and a product never bought: after a purchase NeverPurchased turns false, the
// button hides, and a popup opened through OpenStarterPack is closed.
void LeftButtons::CheckStarterPack() {
    if (userData && userData->Progress().Unlock(Feature::StarterPack)) ShowUnlockPopup(Feature::StarterPack);
    const auto* slot = StarterSlot();
    const bool shown =
        userData && userData->StarterPack().Active() && slot && slot->HasProduct() && slot->Product().NeverPurchased();
    SetShown(starterPack, shown);
    if (shown && OnStartedPackReady.HasSubscribers()) OnStartedPackReady();
    if (!shown)
        if (StarterPackPopup* popup = starterPackPopup.Get()) popup->Close();
    CheckBackground();
}

// Follows the same steps as CheckStarterPack with the weapon offer's data, and also runs when a
// weapon joins the inventory.
void LeftButtons::CheckWeaponOffer() {
    if (userData && userData->Progress().Unlock(Feature::WeaponOffer)) ShowUnlockPopup(Feature::WeaponOffer);
    const auto* slot = WeaponSlot();
    const bool shown =
        userData && userData->WeaponOffer().Active() && slot && slot->HasProduct() && slot->Product().NeverPurchased();
    SetShown(weaponOffer, shown);
    if (shown && OnWeaponOfferReady.HasSubscribers()) OnWeaponOfferReady();
    if (!shown)
        if (WeaponOfferPopup* popup = weaponOfferPopup.Get()) popup->Close();
    CheckBackground();
}

// Visibility depends on the feature alone, not on the cards. One card that is available or
// claimable lights the dot: with the first card already claimed and the second available, the dot
// shows.
void LeftButtons::CheckMonthyCards() {
    if (userData && userData->Progress().Unlock(Feature::MonthlyCards)) ShowUnlockPopup(Feature::MonthlyCards);
    const bool shown = userData && userData->Progress().IsUnlocked(Feature::MonthlyCards);
    SetShown(monthlyCards, shown);
    if (!shown || !monthlyCardProducts) return;
    bool dot = false;
    for (std::size_t i = 0; i < monthlyCardProducts->Count(); ++i) {
        const auto& card = (*monthlyCardProducts)[i];
        if (card.HasProduct() && (card.Product().IsAvailable() || card.Product().CanBeClaimed())) dot = true;
    }
    SetShown(monthlyCardsNotification, dot);
}

// Works from the buttons' current active state, so it must run after the SetShown calls it depends
// on.
void LeftButtons::CheckBackground() {
    const bool any = Active(discountLab) || (gemsBank && gemsBank->Object().ActiveSelf()) || Active(starterPack) ||
                     Active(monthlyCards) || Active(weaponOffer);
    if (eng::Image* panel = background.Get()) panel->SetEnabled(any);
}

// With announceUnlocks off only the popup is dropped; the callers have already called Unlock by
// then.
void LeftButtons::ShowUnlockPopup(Feature feature) {
    if (!announceUnlocks) return;
    Popup& popup = Popups::Get("UnlockedFeaturePopup");
    if (auto* unlock = popup.Object().Get<UnlockFeaturePopup>()) unlock->Setup(feature);
    PopupManager::Show(popup);
}

void LeftButtons::OpenDiscountLab() { Views::Raise("ToDiscountLab"); }

// Setup runs before Show so that the popup appears with its figures filled in.
void LeftButtons::OpenGemsBank() {
    Popup& popup = Popups::Get("GemsBank");
    GemsBankPopup* bank = popup.Object().Get<GemsBankPopup>();
    gemsBankPopup = Ref<GemsBankPopup>(bank);
    if (bank) bank->Setup();
    PopupManager::Show(popup);
}

// The kept reference is what CheckStarterPack uses to close this popup once the offer ends or is
// bought.
void LeftButtons::OpenStarterPack() {
    Popup& popup = Popups::Get("StarterPack");
    StarterPackPopup* pack = popup.Object().Get<StarterPackPopup>();
    starterPackPopup = Ref<StarterPackPopup>(pack);
    if (pack) pack->Setup();
    PopupManager::Show(popup);
}

void LeftButtons::OpenWeaponOffer() {
    Popup& popup = Popups::Get("WeaponOffer");
    WeaponOfferPopup* offer = popup.Object().Get<WeaponOfferPopup>();
    weaponOfferPopup = Ref<WeaponOfferPopup>(offer);
    if (offer) offer->Setup();
    PopupManager::Show(popup);
}

// No setup is needed here because each MonthlyCardsCard fills itself in its own OnEnable.
void LeftButtons::OpenMonthyCards() { PopupManager::Show(Popups::Get("MonthlyCards")); }

}  // namespace Drovenix::UI
