#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/shop/real_offers.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

namespace Offers = Brackenspire::Vantorel::Shop::Products;

/// "{0}: 6d 3h", "{0}: 1h 30m", "{0}: 2m 5s", "{0}: 45s": the larger units while they are above one.
std::string OfferCountdown(const std::string& label, eng::TimeSpan span, bool withDays = true);

/// A bundle sold for a while from its unlock: its price, its rewards, and a
/// countdown to its end; it closes itself once the offer is over.
class BundleOfferPopup : public Component {
public:
    virtual bool IsActive() const = 0;
    virtual void RefreshCountDown() = 0;
    void Close();
    void SetView(ItemView& view, const Brackenspire::Data::Product& reward) const;

    static void Describe(Schema<BundleOfferPopup>& schema);

protected:
    void Update() override;
    void ShowOffer(const std::string& localizedPrice, const std::vector<Brackenspire::Data::Product>& rewards);
    void ShowCountdown(eng::DateTime finish, bool withDays);

    Brackenspire::Vantorel::SOVantorelPurchaseManager* purchaseManager = nullptr;
    Brackenspire::Data::SOLibrary* library = nullptr;
    Ref<eng::Text> countdown;
    Ref<eng::Text> price;
    std::vector<Ref<ItemView>> views;
    Brackenspire::Data::SOText* eventEnds = nullptr;
};

/// "StarterPack": the bundle sold for seven days from its unlock, with its countdown.
class StarterPackPopup final : public BundleOfferPopup {
public:
    bool IsActive() const override;
    void Setup();
    void RefreshCountDown() override;
    eng::Task<void> Claim();

    static void Describe(Schema<StarterPackPopup>& schema);

private:
    void OnEnable() override { Setup(); }

    Brackenspire::Data::User::SOStarterPack* starterPack = nullptr;
    Offers::SOStarterPackProducts* starterPackProduct = nullptr;
};

/// "WeaponOffer": a weapon bundle sold for twelve hours from its unlock,
/// while it was never bought; three pictures show the weapon's grades.
class WeaponOfferPopup final : public BundleOfferPopup {
public:
    bool IsActive() const override;
    void Setup();
    void RefreshCountDown() override;
    eng::Task<void> Claim();
    void OnProductUpdated(const Offers::WeaponOfferProduct&) { Setup(); }

    static void Describe(Schema<WeaponOfferPopup>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    Offers::SOWeaponOfferProduct* Slot() const;

    Brackenspire::Data::User::SOWeaponOffer* weaponOffer = nullptr;
    Offers::SOWeaponOfferProducts* weaponOfferProduct = nullptr;
    Ref<ItemView> a, b, c;
    eng::Subscriptions subscriptions;
};

/// One monthly card in its popup: what it grants, its price or how long it
/// still runs, and the claim of the day's reward.
class MonthlyCardsCard final : public Component {
public:
    void Setup();
    void RefreshCountDown();
    eng::Task<void> Purchase();
    void OnProductUpdated(const Offers::MonthlyCardProduct&) { Setup(); }
    void OnDayEnds() { Setup(); }

    static void Describe(Schema<MonthlyCardsCard>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { RefreshCountDown(); }
    Offers::SOMonthlyCardProduct* CardProduct() const;

    Offers::SOMonthlyCardProducts* cards = nullptr;
    int slot = 0;
    Brackenspire::Vantorel::SOVantorelPurchaseManager* purchaseManager = nullptr;
    Ref<eng::Popup> popup;
    Ref<eng::Text> price;
    Ref<ItemAutoView> purchaseReward, dailyReward;
    Ref<eng::Text> title;
    Ref<SceneObject> purchaseButton, claimButton;
    Ref<eng::Image> claimButtonImage;
    Ref<eng::Text> claimButtonText;
    std::string claimSprite, claimedSprite;
    Ref<eng::Text> patrolGains, quickPatrols, maxEnergy;
    Ref<SceneObject> removeAds;
    Brackenspire::Data::SOText* patrolGainsText = nullptr;
    Brackenspire::Data::SOText* quickPatrolsText = nullptr;
    Brackenspire::Data::SOText* maxEnergyText = nullptr;
    Brackenspire::Data::SOText* titleText = nullptr;
    Brackenspire::Data::SOText* claimText = nullptr;
    Brackenspire::Data::SOText* nextPurchaseText = nullptr;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
