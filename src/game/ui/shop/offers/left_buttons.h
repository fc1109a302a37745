#pragma once

#include <vector>

#include "game/common/engine.h"
#include "game/data/user/so_progress.h"
#include "game/shop/real_offers.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

class GemsBankButton;
class StarterPackPopup;
class WeaponOfferPopup;
namespace Offers = Brackenspire::Vantorel::Shop::Products;

/// The column of offer buttons at the left of the menu: each shows only
/// while its offer runs, two carry a dot, the panel behind them only while
/// one shows, and the offer features are announced as they unlock.
class LeftButtons final : public Component {
public:
    using ButtonReady = Event<>;
    static inline ButtonReady OnStartedPackReady;
    static inline ButtonReady OnWeaponOfferReady;

    bool DiscountLabShoudBeUnlocked() const;
    bool DiscountLabHasPendingProducts() const;

    void OpenDiscountLab();
    void OpenGemsBank();
    void OpenStarterPack();
    void OpenWeaponOffer();
    void OpenMonthyCards();
    void EnableDiscountLab();
    void DisableDiscountLab();
    void SetDiscountLabNotification();
    void CheckStarterPack();
    void CheckMonthyCards();
    void CheckWeaponOffer();
    void CheckBackground();
    void ShowUnlockPopup(Brackenspire::Feature feature);

    static void Describe(Schema<LeftButtons>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDayEnds();
    void OnLabProductUpdated() { SetDiscountLabNotification(); }
    void OnStartedPackUpdated() { CheckStarterPack(); }
    void OnStartedPackPurchased() { CheckStarterPack(); }
    void OnMonthyCardUpdated() { CheckMonthyCards(); }
    void OnWeaponOfferUpdated() { CheckWeaponOffer(); }
    void OnWeaponOfferPurchased() { CheckWeaponOffer(); }
    void OnWeaponAdded(Brackenspire::Data::User::WeaponUserData&) { CheckWeaponOffer(); }
    Offers::SOStarterPackProduct* StarterSlot() const;
    Offers::SOWeaponOfferProduct* WeaponSlot() const;

    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Ref<SceneObject> monthlyCards, discountLab, starterPack, weaponOffer;
    Ref<GemsBankButton> gemsBank;
    Offers::SOStarterPackProducts* packProduct = nullptr;
    Offers::SOWeaponOfferProducts* weaponOfferProduct = nullptr;
    std::vector<Offers::SODiscountLabProducts*> labProducts;
    Offers::SOMonthlyCardProducts* monthlyCardProducts = nullptr;
    Ref<SceneObject> discountLabNotification, monthlyCardsNotification;
    Ref<eng::Image> background;
    /// Whether a feature unlocked here is announced with its popup.
    bool announceUnlocks = true;
    Ref<GemsBankPopup> gemsBankPopup;
    Ref<StarterPackPopup> starterPackPopup;
    Ref<WeaponOfferPopup> weaponOfferPopup;
    eng::Subscriptions subscriptions;
    /// The lab's offers, watched while the lab is open.
    eng::Subscriptions labWatch;
};

}  // namespace Drovenix::UI
