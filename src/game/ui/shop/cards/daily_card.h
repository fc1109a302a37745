#pragma once

#include <optional>
#include <string>

#include "game/common/engine.h"
#include "game/data/so_system_data.h"
#include "game/shop/virtual_offers.h"
#include "game/ui/kit/forward.h"
#include "game/ui/shop/offer_card.h"
#include "game/ui/shop/product_card.h"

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
class DailyCardController : public OfferCardOf<Offers::SODailyProducts, DailyCard> {
public:
    void SetupCard() override;
    virtual void SetPurchaseStatus();
    void TryPurchase(ProductCard& card) override;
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

    static void Describe(Schema<DailyCardController>& schema);

protected:
    void ListenTo(DailyCard& view) override;
    void Update() override { SetPurchaseStatus(); }

    Brackenspire::Data::User::SOWallet* wallet = nullptr;
    Brackenspire::Data::SOLibrary* products = nullptr;
};

/// The daily deal of ads: the first claim free, later ones for a video each
/// (none with ads removed), with a wait between and `MaxPurchases` in all.
class DailyCardAdController final : public DailyCardController, public VideoPrice {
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
    int MaxPurchases = 3;
    eng::Subscription adWatch;  ///< One video at a time: the next reward buys once.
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
class GoldCardController : public OfferCardOf<Offers::SOGoldProducts, GoldCard> {
public:
    void SetupCard() override;
    int TierHours() const;
    void TryPurchase(ProductCard& card) override;
    eng::Task<void> Purchase();
    virtual std::string Price() const;
    virtual bool HasNotification() const { return false; }

    static void Describe(Schema<GoldCardController>& schema);

protected:
    void ListenTo(GoldCard& view) override;

    Brackenspire::Data::SOLibrary* products = nullptr;
    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Drovenix::Data::SOSystemData* systemData = nullptr;
    Drovenix::Data::SOSystemData::PatrolReward::Tiers patrolTier =
        Drovenix::Data::SOSystemData::PatrolReward::Tiers::Tier1;
};

/// The gold offer of ads: the first claim free, the second for a video, later ones for gems.
class GoldCardAdController final : public GoldCardController, public VideoPrice {
public:
    void ShowAd();
    void OnAdFinish(const Drovenix::Services::Ads::AdReward& reward);
    void TryPurchase(ProductCard& card) override;
    std::string Price() const override;
    bool HasNotification() const override;

    static void Describe(Schema<GoldCardAdController>& schema);

private:
    void OnEnable() override;
    bool RemoveAds() const;

    Drovenix::Services::Ads::SORewardedAd* rewardedAd = nullptr;
};

}  // namespace Drovenix::UI::Purchases::Shop
