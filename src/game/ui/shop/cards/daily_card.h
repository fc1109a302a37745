#pragma once

#include <optional>
#include <string>

#include "game/common/engine.h"
#include "game/data/so_system_data.h"
#include "game/shop/virtual_offers.h"
#include "game/ui/shop/product_card.h"

namespace eng {
class Text;
}
namespace Brackenspire::Data {
class SOLibrary;
class SOText;
}  // namespace Brackenspire::Data
namespace Brackenspire::Data::User {
class SOBenefits;
class SOUserData;
class SOWallet;
}  // namespace Brackenspire::Data::User
namespace Brackenspire::Vantorel {
class SOVantorelPurchaseManager;
}
namespace Drovenix::Services::Ads {
class SORewardedAd;
struct AdReward;
}  // namespace Drovenix::Services::Ads

namespace Drovenix::UI {
class ItemView;
}

namespace Drovenix::UI::Purchases::Shop {

namespace Offers = Brackenspire::Vantorel::Shop::Products;

/// Hours (not wrapped at a day), minutes and seconds: 25:01:01.
std::string ClockText(double seconds);
/// The offer badge of a discounted price: ⌊Discount × 100⌋, none without a discount.
std::optional<int> DiscountPercent(const Brackenspire::Vantorel::Shop::Cost& cost);

/// The view of a daily deal.
class DailyCard final : public ProductCard {
public:
    ItemView* Item() const { return item.Get(); }
    float PriceFontSize() const;
    void SetProductName(const std::string& text);
    void SetPrice(const std::string& text);
    void SetNotification(bool shown);
    void SetDiscount(std::optional<int> discount);
    void SetPurchased(bool purchased);

    static void Describe(Schema<DailyCard>& schema);

private:
    Ref<ItemView> item;
    Ref<eng::Text> productName, price, offer;
    Ref<SceneObject> notification, purchased;
};

/// Sells one deal of the day, after a confirmation; locked once bought, with
/// the time until it comes back.
class DailyCardController : public Component {
public:
    bool HasProduct() const;
    const Offers::DailyProduct& Product() const;
    void SetupCard();
    virtual void SetPurchaseStatus();
    virtual void TryPurchase(ProductCard& card);
    virtual void PurchaseConfirmation();
    eng::Task<void> Purchase();
    std::string RemainingTime() const;
    virtual std::string Name() const;
    virtual bool HasNotification() const { return false; }
    virtual std::optional<int> Discount() const;
    virtual bool Purchased() const;
    virtual std::string Plate() const;
    virtual std::string Icon() const;
    virtual std::string Price() const;
    void OnProductUpdated(const Offers::DailyProduct&) { SetupCard(); }

    static void Describe(Schema<DailyCardController>& schema);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { SetPurchaseStatus(); }
    Offers::SODailyProduct* Slot() const;

    Brackenspire::Vantorel::SOVantorelPurchaseManager* manager = nullptr;
    Ref<DailyCard> card;
    Offers::SODailyProducts* daylies = nullptr;
    int slot = 0;
    Brackenspire::Data::User::SOWallet* wallet = nullptr;
    Brackenspire::Data::SOLibrary* products = nullptr;
};

/// The daily deal of ads: the first claim free, later ones for a video each
/// (none with ads removed), with a wait between and `MaxPurchases` in all.
class DailyCardAdController final : public DailyCardController {
public:
    Drovenix::Services::Ads::SORewardedAd* RewardedAd() const;
    void OnAdFinished(const Drovenix::Services::Ads::AdReward& reward);
    void SetPurchaseStatus() override;
    void TryPurchase(ProductCard& card) override;
    bool HasNotification() const override;
    std::string Price() const override;

    static void Describe(Schema<DailyCardAdController>& schema);

private:
    void OnDisable() override;
    bool RemoveAds() const;

    Brackenspire::Data::User::SOBenefits* benefits = nullptr;
    Drovenix::Services::Ads::SORewardedAd* rewardedAd1 = nullptr;
    Drovenix::Services::Ads::SORewardedAd* rewardedAd2 = nullptr;
    int adIcon = 13;
    int noAdIcon = 26;
    float adSizeMultiplier = 1.5f;
    Brackenspire::Data::SOText* freeText = nullptr;
    Brackenspire::Data::SOText* adReason = nullptr;
    int MaxPurchases = 3;
};

/// The view of a gold offer.
class GoldCard final : public ProductCard {
public:
    float PriceFontSize() const;
    void SetAmount(int amount);
    void SetPrice(const std::string& text);
    void SetDescription(int hours);
    void SetDiscount(bool active);
    void SetDiscount(int discount);
    void SetNotification(bool shown);

    static void Describe(Schema<GoldCard>& schema);

private:
    Ref<eng::Text> amount, description, price, offer;
    Brackenspire::Data::SOText* descriptionText = nullptr;
    Ref<SceneObject> notification;
};

/// Sells gold for gems, told as hours of patrol income.
class GoldCardController : public ProductCard {
public:
    bool HasProduct() const;
    const Offers::GoldProduct& Product() const;
    void SetupCard();
    int TierHours() const;
    virtual void TryPurchase(ProductCard& card);
    eng::Task<void> Purchase();
    virtual std::string Price() const;
    virtual bool HasNotification() const { return false; }
    void OnProductUpdated(const Offers::GoldProduct&) { SetupCard(); }

    static void Describe(Schema<GoldCardController>& schema);

protected:
    void OnEnable() override;
    void OnDisable() override;
    Offers::SOGoldProduct* Slot() const;

    Brackenspire::Vantorel::SOVantorelPurchaseManager* manager = nullptr;
    Ref<GoldCard> card;
    Offers::SOGoldProducts* golds = nullptr;
    int slot = 0;
    Brackenspire::Data::SOLibrary* products = nullptr;
    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Drovenix::Data::SOSystemData* systemData = nullptr;
    Drovenix::Data::SOSystemData::PatrolReward::Tiers patrolTier =
        Drovenix::Data::SOSystemData::PatrolReward::Tiers::Tier1;
};

/// The gold offer of ads: the first claim free, the second for a video, later ones for gems.
class GoldCardAdController final : public GoldCardController {
public:
    void ShowAd();
    void OnAdFinish(const Drovenix::Services::Ads::AdReward& reward);
    void TryPurchase(ProductCard& card) override;
    std::string Price() const override;
    bool HasNotification() const override;

    static void Describe(Schema<GoldCardAdController>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    bool RemoveAds() const;

    Drovenix::Services::Ads::SORewardedAd* rewardedAd = nullptr;
    int adIcon = 13;
    int noAdIcon = 26;
    float adSizeMultiplier = 1.5f;
    Brackenspire::Data::SOText* freeText = nullptr;
    Brackenspire::Data::SOText* adReason = nullptr;
};

}  // namespace Drovenix::UI::Purchases::Shop
