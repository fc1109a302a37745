#pragma once

#include "game/common/online_date_time.h"
#include "game/shop/offer_records.h"
#include "game/shop/so_vantorel_products.h"

namespace Brackenspire::Vantorel::Shop::Products {

/// The real-money kinds: a slot that knows its path and reply, and a list
/// that knows the prefix of its offers' store ids ("stars_slot" for "stars_slot_3").
template <class T, ReplyShape Reply>
class SORealProduct : public SOVantorelRealShopProduct<T> {
public:
    explicit SORealProduct(std::string path = {}) : path(std::move(path)) {}
    std::string endPoint() const override { return this->services.Path(path); }
    std::string path;

protected:
    ReplyShape Shape() const override { return Reply; }
};

class SOChapterPackProduct final : public SORealProduct<ChapterPackProduct, ReplyShape::Normalized> {
public:
    SOChapterPackProduct() : SORealProduct("players/{0}/shops/real/chapter-packs") {}
};
class SOGemProduct final : public SORealProduct<GemProduct, ReplyShape::One> {
public:
    SOGemProduct() : SORealProduct("players/{0}/shops/real/gems") {}
};
class SOGemsBankProduct final : public SORealProduct<GemsBankProduct, ReplyShape::One> {
public:
    SOGemsBankProduct() : SORealProduct("players/{0}/shops/real/gems-bank") {}
};
class SOStarterPackProduct final : public SORealProduct<StarterPackProduct, ReplyShape::Normalized> {
public:
    SOStarterPackProduct() : SORealProduct("players/{0}/shops/real/starter-pack") {}
};
class SOWeaponOfferProduct final : public SORealProduct<WeaponOfferProduct, ReplyShape::Normalized> {
public:
    SOWeaponOfferProduct() : SORealProduct("players/{0}/shops/real/weapon-offer") {}
};

/// One slot of a discount lab; its period decides its path.
class SODiscountLabProduct final : public SORealProduct<DiscountLabProduct, ReplyShape::Normalized> {
public:
    SODiscountLabProduct() : SORealProduct("players/{0}/shops/real/discount-lab/{1}") {}
    Periodicity periodicity = Periodicity::Daily;
    std::string endPoint() const override;
    /// Taken for the running day, week or month.
    bool IsTaken() const { return HasProduct() && Drovenix::OnlineDateTime::Is(periodicity, Product().lastPurchase); }
};

/// A monthly card's slot: every record it receives carries the slot's benefits.
class SOMonthlyCardProduct final : public SORealProduct<MonthlyCardProduct, ReplyShape::One> {
public:
    SOMonthlyCardProduct() : SORealProduct("players/{0}/shops/real/monthly-cards") {}
    Data::User::Benefits benefits;
    void SetProduct(MonthlyCardProduct product) override {
        product.SetBenefits(benefits);
        SORealProduct::SetProduct(std::move(product));
    }
    const Data::User::Benefits& BaseBenefits() const { return benefits; }
    Data::User::Benefits CurrentBenefits() const {
        return HasProduct() ? Product().CurrentBenefits() : Data::User::Benefits();
    }
};

template <class TProduct, class T>
class SORealProducts : public SOVantorelRealProductsOf<TProduct, T> {
public:
    std::string endPoint() const override { return (*this)[0].endPoint(); }
    std::string prefix() const override { return prefixText; }
    static void Describe(Schema<SORealProducts>& schema) {
        schema.template Base<SOVantorelRealProductsOf<TProduct, T>>().Field("prefix", &SORealProducts::prefixText);
    }

protected:
    std::string prefixText;
};

#define BRACKEN_REAL_LIST(List, Slot, Record)                                         \
    class List final : public SORealProducts<Slot, Record> {                          \
    public:                                                                           \
        static void Describe(Schema<List>& schema) { schema.Base<SORealProducts>(); } \
    };
BRACKEN_REAL_LIST(SOChapterPackProducts, SOChapterPackProduct, ChapterPackProduct)
BRACKEN_REAL_LIST(SOGemProducts, SOGemProduct, GemProduct)
BRACKEN_REAL_LIST(SOStarterPackProducts, SOStarterPackProduct, StarterPackProduct)
BRACKEN_REAL_LIST(SOWeaponOfferProducts, SOWeaponOfferProduct, WeaponOfferProduct)
#undef BRACKEN_REAL_LIST

/// The gems bank's offers, one slot per bank size. Buying the bank moves the
/// player's bank on to its next size, whichever way the purchase completes
/// (live, or its receipt sent again at a later start): the step is taken as
/// the purchase is told, so it lands in the save that holds the grant, once.
class SOGemsBankProducts final : public SORealProducts<SOGemsBankProduct, GemsBankProduct> {
public:
    static void Describe(Schema<SOGemsBankProducts>& schema) { schema.Base<SORealProducts>(); }

private:
    void OnEnableAsset() override;
    void Bought(const GemsBankProduct& product);

    Subscription bankBought;
};

/// A discount lab of one period; its slots share that period.
class SODiscountLabProducts final : public SORealProducts<SODiscountLabProduct, DiscountLabProduct> {
public:
    Periodicity periodicity = Periodicity::Daily;
    std::string prefix() const override;
    static void Describe(Schema<SODiscountLabProducts>& schema);

private:
    void SetUp(SODiscountLabProduct& slot, std::size_t) override { slot.periodicity = periodicity; }
};

/// The monthly cards; `benefits` gives each slot, in order, what its card
/// grants. The player's benefits in force read the running cards from here,
/// and hear of a card just bought.
class SOMonthlyCardProducts final : public SORealProducts<SOMonthlyCardProduct, MonthlyCardProduct> {
public:
    std::vector<Data::User::Benefits> benefits;
    Data::User::SOBenefits* playerBenefits = nullptr;
    /// The sum of what the running cards grant now, one set per slot.
    std::vector<Data::User::Benefits> CurrentBenefits() const;
    static void Describe(Schema<SOMonthlyCardProducts>& schema);

private:
    void OnEnableAsset() override;
    void SetUp(SOMonthlyCardProduct& slot, std::size_t index) override {
        if (index < benefits.size()) slot.benefits = benefits[index];
    }

    Subscription cardsBought;  ///< Each card bought adds its benefits to the player's.
};

/// "daily", "weekly" or "monthly".
std::string PeriodicityText(Periodicity periodicity);

}  // namespace Brackenspire::Vantorel::Shop::Products
