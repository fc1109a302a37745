#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/schema.h"
#include "game/data/records/currency.h"
#include "game/data/records/product.h"

namespace Brackenspire::Vantorel::Shop {

/// A price in an in-game currency, with the price before its discount.
class Cost : public Data::Currency {
public:
    int baseAmount = 0;

    Cost() = default;
    Cost(Data::CurrencyType type, int amount, int baseAmount = 0) : Currency(type, amount), baseAmount(baseAmount) {}

    float Discount() const {
        return baseAmount < 1 ? 0.f : 1.f - static_cast<float>(amount) / static_cast<float>(baseAmount);
    }
    bool operator==(const Cost&) const = default;

    static void Describe(eng::Schema<Cost>& schema);
};

/// A price whose `Time` form is a wait, counted from the last purchase at it.
class TimedCost final : public Cost {
public:
    int timesPurchased = 0;
    eng::DateTime lastPurchase;

    /// Seconds since the last purchase; infinite when never bought.
    float Elapsed() const;
    float Remaining() const;
    bool Expired() const { return Elapsed() >= static_cast<float>(Amount()); }
    bool IsEnough(int balance) const override;
    bool operator==(const TimedCost&) const = default;

    static void Describe(eng::Schema<TimedCost>& schema);
};

/// A real-money price ready to show. `ratio` is base / current, 0 without a discount.
struct LocalizedPrice {
    std::string basePrice;
    std::string currentPrice;
    float ratio = 0;
    bool operator==(const LocalizedPrice&) const = default;
};

/// What the store says of a product: its price text and its price as a number.
struct StoreMetadata {
    std::string localizedPriceString;
    double localizedPrice = 0;
};

/// A real-money price as the back-end keeps it, in cents, with optional
/// local prices by region ({"ZZ": {"priceMicros", "basePriceMicros"}}).
class RealCost final {
public:
    std::string type;
    std::string symbol;
    int amount = 0;
    int baseAmount = 0;
    /// The region table as JSON text; empty when absent.
    std::string localAmounts;

    LocalizedPrice DefaultLocalizedPrice() const;
    LocalizedPrice FromLocalPrices(const std::string& localizedPriceString, const std::string& countryCode) const;
    LocalizedPrice FromData(const StoreMetadata& metadata) const;
    LocalizedPrice GetLocalizedPrice(const std::optional<StoreMetadata>& metadata) const;
    bool operator==(const RealCost&) const = default;

    static void Describe(eng::Schema<RealCost>& schema);
};

/// The head of every offer record.
class ProductResponse {
public:
    int id = 0;
    std::string name;
    std::string customId;
    std::string type;
    bool isPublished = false;

    virtual ~ProductResponse() = default;
    bool operator==(const ProductResponse&) const = default;
    static void Describe(eng::Schema<ProductResponse>& schema);
};

/// The head of every real-money offer record.
class RealProductResponse : public ProductResponse {
public:
    int timesPurchased = 0;
    eng::DateTime lastPurchase;
    RealCost cost;

    bool NeverPurchased() const { return timesPurchased == 0 && lastPurchase == eng::DateTime::MinValue(); }
    LocalizedPrice GetLocalizedRealCost(bool canPurchase, const std::optional<StoreMetadata>& metadata) const {
        return canPurchase ? cost.GetLocalizedPrice(metadata) : cost.DefaultLocalizedPrice();
    }
    bool operator==(const RealProductResponse&) const = default;
    static void Describe(eng::Schema<RealProductResponse>& schema);
};

/// One possible content of a crate, with its chance in percent.
class ProductProbability final : public Data::Product {
public:
    float percentage = 0;
    bool operator==(const ProductProbability&) const = default;
    static void Describe(eng::Schema<ProductProbability>& schema);
};

/// One item of a purchase reply.
class Reward final {
public:
    int entityId = 0;
    int resourceId = 0;
    int amount = 0;
    Data::Product dataStamp;

    /// `dataStamp` with the reward's amount written into it.
    Data::Product& Product() {
        dataStamp.amount = amount;
        return dataStamp;
    }
    bool operator==(const Reward&) const = default;
    static void Describe(eng::Schema<Reward>& schema);
};

/// Reads a downloaded record of a described type; unknown members are skipped.
template <class T>
T ReadRecord(const eng::JsonIn& in) {
    eng::LoadContext context;
    context.document = true;
    T value{};
    eng::Codec<T>::Read(in, value, context);
    return value;
}

template <class T>
std::vector<T> ReadRecords(const eng::JsonIn& in) {
    if (!in.IsArray()) in.Fail("a list of records was expected");
    std::vector<T> values;
    for (std::size_t i = 0; i < in.Size(); ++i) values.push_back(ReadRecord<T>(in[i]));
    return values;
}

}  // namespace Brackenspire::Vantorel::Shop
