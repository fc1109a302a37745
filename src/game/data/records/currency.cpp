/*
 * Maps product types to wallet currencies through one table and grades currencies by rarity. The
 * exchange test and both conversions search that same table, so they agree on what counts as a
 * currency. They differ on a miss: one conversion throws, the other returns nothing.
 */
#include "game/data/records/currency.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace Brackenspire::Data {

namespace {

using PT = Product::Type;

// The size must equal the number of rows: a larger one would add zeroed pairs, which read as
// Equipment to Gold. Time has no row although both enums name it.
constexpr std::array<std::pair<PT, CurrencyType>, 9> conversions{{
    {PT::Gold, CurrencyType::Gold},
    {PT::Gems, CurrencyType::Gems},
    {PT::Keys, CurrencyType::Keys},
    {PT::SpecialKeys, CurrencyType::SpecialKeys},
    {PT::Essences, CurrencyType::Essences},
    {PT::LifeToken, CurrencyType::LifeToken},
    {PT::EvolutionToken, CurrencyType::EvolutionToken},
    {PT::MissionMedal, CurrencyType::MissionMedal},
    {PT::Energy, CurrencyType::Energy},
}};

const std::pair<PT, CurrencyType>* Find(PT type) {
    auto it = std::find_if(conversions.begin(), conversions.end(), [type](const auto& c) { return c.first == type; });
    return it == conversions.end() ? nullptr : &*it;
}

}  // namespace

bool Currency::CanExchange(Product::Type type) { return Find(type) != nullptr; }

CurrencyType Currency::FromProduct(Product::Type type) {
    if (const auto* conversion = Find(type)) return conversion->second;
    throw InvalidCast("Can not convert product " + std::string(eng::NameOf(type)) + " to currency type");
}

std::optional<Currency> Currency::FromProduct(const Product& product) {
    if (const auto* conversion = Find(product.type)) return Currency(conversion->second, product.amount);
    return std::nullopt;
}

// Time and RankingPlace have no case and come out Common.
Data::Rarity Currency::GetRarity(CurrencyType type) {
    switch (type) {
        case CurrencyType::Gold:
        case CurrencyType::Keys:
        case CurrencyType::Essences:
        case CurrencyType::Energy:
            return Data::Rarity::Rare;
        case CurrencyType::Gems:
        case CurrencyType::SpecialKeys:
        case CurrencyType::LifeToken:
        case CurrencyType::EvolutionToken:
        case CurrencyType::MissionMedal:
            return Data::Rarity::Epic;
        default:
            return Data::Rarity::Common;
    }
}

// Throws InvalidCast for a product that is no currency, so test CanExchange first.
Data::Rarity Currency::GetRarity(Product::Type type) { return GetRarity(FromProduct(type)); }

void Currency::Describe(eng::Schema<Currency>& schema) {
    schema.Field("type", &Currency::type).Field("amount", &Currency::amount);
}

}  // namespace Brackenspire::Data
