#pragma once

#include <optional>
#include <stdexcept>

#include "engine/core/enum.h"
#include "engine/core/schema.h"
#include "game/data/records/product.h"

namespace Brackenspire::Data {

/// The wallet's currencies; `MissionMedal`, `Time` and `RankingPlace` have
/// no balance (the shop prices some offers in waiting time).
BRACKEN_ENUM(CurrencyType, int, Gold, Gems, Keys, SpecialKeys, LifeToken, EvolutionToken, MissionMedal, Essences,
             Energy, Time, RankingPlace)

/// A product type that is no wallet currency was asked to be one.
class InvalidCast final : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// An amount of one currency: a price or a balance. The shop's price records
/// derive from it and change what `Amount` and `IsEnough` mean.
class Currency {
public:
    CurrencyType type = CurrencyType::Gold;
    int amount = 0;

    Currency() = default;
    Currency(CurrencyType type, int amount) : type(type), amount(amount) {}
    Currency(const Currency&) = default;
    Currency& operator=(const Currency&) = default;
    virtual ~Currency() = default;

    virtual int Amount() const { return amount; }
    virtual bool IsEnough(int balance) const { return balance >= Amount(); }
    bool IsEnough(CurrencyType currency, int balance) const { return currency == type && IsEnough(balance); }
    Data::Rarity Rarity() const { return GetRarity(type); }

    bool operator==(const Currency& other) const { return type == other.type && amount == other.amount; }

    static bool CanExchange(Product::Type type);
    /// Throws `InvalidCast` for a type outside the conversion table.
    static CurrencyType FromProduct(Product::Type type);
    /// Nothing when the product is no currency.
    static std::optional<Currency> FromProduct(const Product& product);
    static Data::Rarity GetRarity(CurrencyType type);
    static Data::Rarity GetRarity(Product::Type type);

    static void Describe(eng::Schema<Currency>& schema);
};

}  // namespace Brackenspire::Data
