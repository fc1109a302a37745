#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/common/online_date_time.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/shop/shop_records.h"

namespace Brackenspire::Vantorel::Shop::Products {

using Data::Product;

/// A crate: one price per currency, each counting its own purchases.
class CrateProduct final : public ProductResponse {
public:
    std::vector<TimedCost> costs;
    std::vector<Product> rewards;
    std::vector<ProductProbability> claimProbability;
    int timesPurchased = 0;

    bool HasCost(Data::CurrencyType type) const { return Lookup().contains(type); }
    /// Throws `std::out_of_range` for a currency the crate is not sold for.
    const TimedCost& operator[](Data::CurrencyType type) const { return *Lookup().at(type); }
    bool operator==(const CrateProduct& o) const {
        return ProductResponse::operator==(o) && costs == o.costs && rewards == o.rewards &&
               claimProbability == o.claimProbability && timesPurchased == o.timesPurchased;
    }
    static void Describe(eng::Schema<CrateProduct>& schema);

private:
    const std::map<Data::CurrencyType, const TimedCost*>& Lookup() const;
    mutable std::shared_ptr<std::map<Data::CurrencyType, const TimedCost*>> lookup;
};

/// A daily deal: taken once, or three times with a wait when it is paid by waiting.
class DailyProduct final : public ProductResponse {
public:
    int timesPurchased = 0;
    eng::DateTime lastPurchase;
    Cost cost;
    Product reward;

    double ElapsedSeconds() const;
    /// Seconds until it can be taken again; 0 or below when it can.
    double RemainingTime() const;
    bool IsLocked() const;
    bool operator==(const DailyProduct&) const = default;
    static void Describe(eng::Schema<DailyProduct>& schema);
};

/// The discount-lab bonus track: the month's days with a lab purchase and its steps.
class DiscountLabBonusProduct final : public ProductResponse {
public:
    struct Reward {
        int requiredDays = 0;
        bool claimed = false;
        Product reward;
        bool operator==(const Reward&) const = default;
        static void Describe(eng::Schema<Reward>& schema);
    };
    int days = 0;
    std::vector<Reward> rewards;

    bool CanClaim(const Reward& step) const { return days >= step.requiredDays && !step.claimed; }
    bool operator==(const DiscountLabBonusProduct&) const = default;
    static void Describe(eng::Schema<DiscountLabBonusProduct>& schema);
};

class GoldProduct final : public ProductResponse {
public:
    int timesPurchased = 0;
    eng::DateTime lastPurchase;
    Cost cost;
    Product reward;
    bool operator==(const GoldProduct&) const = default;
    static void Describe(eng::Schema<GoldProduct>& schema);
};

/// A weekly ranking tier's reward; `canClaim` only on last week's earned tier.
class RankingProduct final : public ProductResponse {
public:
    eng::DateTime lastPurchase;
    bool canClaim = false;
    Cost cost;
    std::vector<Product> rewards;
    bool operator==(const RankingProduct&) const = default;
    static void Describe(eng::Schema<RankingProduct>& schema);
};

/// Supplies: `costs[0]` is one draw, `costs[1]` ten.
class SupplyProduct final : public ProductResponse {
public:
    int timesPurchased = 0;
    eng::DateTime lastPurchase;
    std::vector<Data::Currency> costs;
    std::vector<Product> rewards;
    std::vector<ProductProbability> claimProbability;
    bool operator==(const SupplyProduct&) const = default;
    static void Describe(eng::Schema<SupplyProduct>& schema);
};

/// Real-money records whose contents are a list of products.
class ChapterPackProduct final : public RealProductResponse {
public:
    std::vector<Product> rewards;
    bool operator==(const ChapterPackProduct&) const = default;
    static void Describe(eng::Schema<ChapterPackProduct>& schema);
};

class DiscountLabProduct final : public RealProductResponse {
public:
    std::vector<Product> rewards;
    bool operator==(const DiscountLabProduct&) const = default;
    static void Describe(eng::Schema<DiscountLabProduct>& schema);
};

class StarterPackProduct final : public RealProductResponse {
public:
    std::vector<Product> rewards;
    bool operator==(const StarterPackProduct&) const = default;
    static void Describe(eng::Schema<StarterPackProduct>& schema);
};

class WeaponOfferProduct final : public RealProductResponse {
public:
    bool canClaim = false;
    std::vector<Product> rewards;
    bool operator==(const WeaponOfferProduct&) const = default;
    static void Describe(eng::Schema<WeaponOfferProduct>& schema);
};

class GemProduct final : public RealProductResponse {
public:
    Data::Currency reward;
    bool operator==(const GemProduct&) const = default;
    static void Describe(eng::Schema<GemProduct>& schema);
};

/// One bank size: the gems shown at each fill step.
class GemsBankProduct final : public RealProductResponse {
public:
    std::vector<Data::Currency> rewards;
    bool operator==(const GemsBankProduct&) const = default;
    static void Describe(eng::Schema<GemsBankProduct>& schema);
};

/// A monthly card: `rewards[0]` on purchase, `rewards[1]` each day it runs,
/// until `availableAt`. Its benefits come from the slot, not the back-end.
class MonthlyCardProduct final : public RealProductResponse {
public:
    std::vector<Product> rewards;
    eng::DateTime availableAt;

    bool IsPurchased() const { return Drovenix::OnlineDateTime::Now() < availableAt; }
    bool IsAvailable() const { return !IsPurchased(); }
    bool CanBeClaimed() const { return IsPurchased() && Drovenix::OnlineDateTime::Today() > lastPurchase.Date(); }
    const Data::User::Benefits& BaseBenefits() const { return benefits; }
    Data::User::Benefits CurrentBenefits() const { return IsPurchased() ? benefits : Data::User::Benefits(); }
    void SetBenefits(const Data::User::Benefits& value) { benefits = value; }
    bool operator==(const MonthlyCardProduct&) const = default;
    static void Describe(eng::Schema<MonthlyCardProduct>& schema);

private:
    Data::User::Benefits benefits;
};

}  // namespace Brackenspire::Vantorel::Shop::Products
