/*
 * Declares a view and a controller for each of two crate offers, one with a timed free opening and
 * one sold singly or by ten. The views know nothing of products or wallets: they raise events with
 * themselves as argument and take finished values through setters. The controllers subscribe to
 * those events in ListenTo and push values back in SetupCard. Wallet changes refresh both
 * controllers, and the timed crate also refreshes itself on each Update.
 */
#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/currency.h"
#include "game/data/records/gear_types.h"
#include "game/shop/virtual_offers.h"
#include "game/ui/kit/forward.h"
#include "game/ui/kit/video_mark.h"
#include "game/ui/shop/offer_card.h"

namespace Drovenix::UI::Purchases::Shop {

/// The remaining line of a crate: "RARITY" becomes the coloured rarity name
/// and each "0" of the template the coloured count.
std::string RemainingLine(const std::string& text, const std::string& rarityName, Color rarityColor, int remaining);
/// "{0}: 1h 02m " ... as a crate's free timer reads; seconds only below an hour.
std::string CrateTimer(const std::string& label, float seconds);

/// The view of a crate: a free opening after a wait (by video) and one for a currency.
class CrateCard final : public Component {
public:
    // The view's Touch methods raise these three, and the controller subscribes to them in
    // ListenTo. Each is raised only when it has a subscriber, so a tap on an unbound view does
    // nothing.
    Event<CrateCard&> OnAdTouch;
    Event<CrateCard&> OnCurrencyTouch;
    Event<CrateCard&> OnInfoTouch;

    void TouchAd() {
        if (OnAdTouch.HasSubscribers()) OnAdTouch(*this);
    }
    void TouchCurrency() {
        if (OnCurrencyTouch.HasSubscribers()) OnCurrencyTouch(*this);
    }
    void TouchInfo() {
        if (OnInfoTouch.HasSubscribers()) OnInfoTouch(*this);
    }
    void SetTitle(const std::string& text);
    void SetTimer(const std::string& text);
    // Shows or hides the label, while the other overload writes it. Pass a std::string to write
    // text: a string literal would convert to bool and choose this one.
    void SetTimer(bool shown);
    void SetAdNotification(bool shown);
    void SetCurrencyNotification(bool shown);
    void SetAdButton(bool enabled, bool removeAds);
    void SetPrice(const std::string& sprite, const std::string& price);
    void SetRemaining(const std::string& text, const std::string& rarityName, Color rarityColor, int remaining);

    static void Describe(Schema<CrateCard>& schema);

private:
    // Lays the button row out again; needed after a change to the ad button or the price.
    void Rebuild();

    Ref<eng::Text> title, timer, priceText, remaining;
    Ref<eng::HorizontalLayoutGroup> buttonsGroup;
    Ref<eng::CanvasGroup> adButtonCanvas;
    Ref<eng::Button> adButton;
    Ref<SceneObject> adNotification, currencyNotification;
    Ref<eng::Image> priceImage;
    VideoMark adMark;
};

/// Sells one crate: free after its wait (a video, unless ads are removed)
/// or for a currency, the preferred one first.
class CrateCardController final
    : public OfferCardOf<Brackenspire::Vantorel::Shop::Products::SOCrateProducts, CrateCard> {
public:
    using CurrencyType = Brackenspire::Data::CurrencyType;
    void SetupCard() override;
    // Refreshes the ad button and the timer only; the price and the notifications are left to
    // SetupCard and the wallet's event.
    void SetPurchaseStatus();
    std::string RemainingTime() const;
    int Remaining() const;
    void TryWithAd(CrateCard& card);
    void OnAdFinish(const Drovenix::Services::Ads::AdReward& reward);
    // Matches the signature of the view's event. The overload without arguments does the work, so
    // the popup's repeat button can call it without a view.
    void TryWithCurrency(CrateCard&) { TryWithCurrency(); }
    void TryWithCurrency();
    // Starts the purchase without checking the wait or the wallet, so those checks belong in the
    // caller.
    eng::Task<void> Purchase(CurrencyType currency);
    void ShowRewards(CrateCard& card);
    void SetPrice();
    bool HasAdNotification() const;
    bool HasCurrencyNotification() const;
    void OnCurrencyUpdated(CurrencyType type, int amount);

    static void Describe(Schema<CrateCardController>& schema);

private:
    void OnEnable() override;
    void ListenTo(CrateCard& view) override;
    // The wait runs out without any event, so the status is polled here.
    void Update() override { SetPurchaseStatus(); }
    bool RemoveAds() const;

    Brackenspire::Data::User::SOBenefits* benefits = nullptr;
    Brackenspire::Data::User::SOWallet* wallet = nullptr;
    Brackenspire::Data::SOLibrary* products = nullptr;
    // Tried before the other costs and shown as balance over cost, such as "3/1"; the rest are a
    // fallback.
    CurrencyType desiredPayment = CurrencyType::Keys;
    Drovenix::Services::Ads::SORewardedAd* rewardedAd = nullptr;
    // Affects only the colour of the chest popup, pink when set and blue otherwise.
    bool special = false;
    // Feeds only the name and colour in the remaining line; the rewards themselves come from the
    // purchase manager.
    Brackenspire::Data::Rarity tenthRarity = Brackenspire::Data::Rarity::Rare;
    // Used for the repeat button in the chest popup, not for the card itself.
    std::string purchaseBackground;
    Brackenspire::Data::SOText* title = nullptr;
    Brackenspire::Data::SOText* freeTimerText = nullptr;
    Brackenspire::Data::SOText* remainingText = nullptr;
    Brackenspire::Data::SOText* adReason = nullptr;
};

/// The view of the supply crate: one opening or ten.
class SupplyCard final : public Component {
public:
    // Raised under the same rule as the crate's events: without a subscriber a tap does nothing.
    Event<SupplyCard&> OnOneTouch;
    Event<SupplyCard&> OnTenTouch;
    Event<SupplyCard&> OnInfoTouch;

    void TouchOne() {
        if (OnOneTouch.HasSubscribers()) OnOneTouch(*this);
    }
    void TouchTen() {
        if (OnTenTouch.HasSubscribers()) OnTenTouch(*this);
    }
    void TouchInfo() {
        if (OnInfoTouch.HasSubscribers()) OnInfoTouch(*this);
    }
    void SetTitle(const std::string& text);
    void SetOnePrice(const std::string& sprite, int amount);
    void SetTenPrice(const std::string& sprite, int amount);
    void SetRemainingText(eng::Text* container, const std::string& text, const std::string& rarityName,
                          Color rarityColor, int remaining);
    void SetRemaining10Text(const std::string& text, const std::string& rarityName, Color rarityColor, int remaining) {
        SetRemainingText(remaining10Text.Get(), text, rarityName, rarityColor, remaining);
    }
    void SetRemaining50Text(const std::string& text, const std::string& rarityName, Color rarityColor, int remaining) {
        SetRemainingText(remaining50Text.Get(), text, rarityName, rarityColor, remaining);
    }

    static void Describe(Schema<SupplyCard>& schema);

private:
    Ref<eng::Text> title, onePriceText, tenPriceText, remaining10Text, remaining50Text;
    Ref<eng::Image> onePriceImage, tenPriceImage;
};

/// Sells the supply crate; every tenth draw gives its rarity, every fiftieth a special piece.
class SupplyCardController final
    : public OfferCardOf<Brackenspire::Vantorel::Shop::Products::SOSupplyProducts, SupplyCard> {
public:
    // The two overloads without arguments read the product's purchase count, so they need
    // HasProduct to hold. The static ones take the count and work without a product.
    int RemainingTo10() const;
    int RemainingTo50() const;
    // Gives 1 to 20 rather than 1 to 10, because the fiftieth draw is not counted as a tenth:
    // after 40 purchases it returns 20.
    static int RemainingTo10(int timesPurchased);
    static int RemainingTo50(int timesPurchased);
    void SetupCard() override;
    void TryPurchase(int index);
    void TryPurchaseOne(SupplyCard&) { TryPurchase(0); }
    void TryPurchaseTen(SupplyCard&) { TryPurchase(1); }
    // Takes a position in the costs, as TryPurchase does, but does not look at the wallet.
    eng::Task<void> Purchase(int index);
    void ShowRewards(SupplyCard& card);
    // Refills the whole card, whichever currency changed.
    void OnCurrencyUpdated(Brackenspire::Data::CurrencyType, int) { SetupCard(); }

    static void Describe(Schema<SupplyCardController>& schema);

private:
    void OnEnable() override;
    void ListenTo(SupplyCard& view) override;

    Brackenspire::Data::User::SOWallet* wallet = nullptr;
    Brackenspire::Data::SOLibrary* products = nullptr;
    Brackenspire::Data::Rarity tenthRarity = Brackenspire::Data::Rarity::Epic;
    // Shown with the special text in front of it on the second countdown line.
    Brackenspire::Data::Rarity fiftyRarity = Brackenspire::Data::Rarity::Epic;
    // Indexed like the costs: the first is for one opening, the second for ten.
    std::vector<std::string> purchaseBackgrounds;
    Brackenspire::Data::SOText* title = nullptr;
    Brackenspire::Data::SOText* remainingText = nullptr;
    Brackenspire::Data::SOText* specialText = nullptr;
};

/// Opens "CratesProbability" with an offer's odds and rewards.
void ShowOdds(const std::string& title, const std::vector<Brackenspire::Data::Product>& rewards,
              const std::vector<Brackenspire::Vantorel::Shop::ProductProbability>& odds);

}  // namespace Drovenix::UI::Purchases::Shop
