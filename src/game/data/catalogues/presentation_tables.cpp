/*
 * Turns enum values into the texts and tags the interface shows. Each lookup takes the value's
 * index from GetIndex and reads one list with a bounds-checked at, so a list too short for the
 * value throws. Texts pass through SOText::Of and glyph numbers through Glyph, while the product
 * overloads first map the product to a currency and then use the currency lookup.
 */
#include "game/data/catalogues/presentation_tables.h"

#include <fmt/format.h>

#include "game/data/so_text.h"

namespace Brackenspire::Data {

namespace {
const bool registered = RegisterClasses<SORarities, SOCurrencies, SOEquimentParts>();

// The number is the one stored in textIndex, not the enum's position: a rarity at index 2 whose
// stored number is 7 gets the tag for sprite 7.
std::string Glyph(int index) { return fmt::format("<sprite={}>", index); }
}  // namespace

std::string SORarities::GetName(Rarity rarity) const { return SOText::Of(names.at(GetIndex(rarity))); }
std::string SORarities::GetIcon(Rarity rarity) const { return Glyph(GetTextIndex(rarity)); }

void SORarities::Describe(Schema<SORarities>& schema) {
    schema.Field("names", &SORarities::names)
        .Field("colors", &SORarities::colors)
        .Field("sprites", &SORarities::sprites)
        .Field("dotSprites", &SORarities::dotSprites)
        .Field("diamondSprites", &SORarities::diamondSprites)
        .Field("textIndex", &SORarities::textIndex);
}

std::string SOCurrencies::GetName(CurrencyType type) const { return SOText::Of(names.at(GetIndex(type))); }
std::string SOCurrencies::GetDescription(CurrencyType type) const {
    return SOText::Of(descriptions.at(GetIndex(type)));
}
std::string SOCurrencies::GetIcon(CurrencyType type) const { return Glyph(GetTextIndex(type)); }

// The CanExchange test must come first: FromProduct is called only for product types it accepts,
// and the rest give nullopt.
std::optional<std::string> SOCurrencies::GetName(Product::Type type) const {
    if (!Currency::CanExchange(type)) return std::nullopt;
    return GetName(Currency::FromProduct(type));
}
std::optional<std::string> SOCurrencies::GetDescription(Product::Type type) const {
    if (!Currency::CanExchange(type)) return std::nullopt;
    return GetDescription(Currency::FromProduct(type));
}
// The currency lookup returns a reference into the list; the optional holds its own copy.
std::optional<std::string> SOCurrencies::GetImage(Product::Type type) const {
    if (!Currency::CanExchange(type)) return std::nullopt;
    return GetImage(Currency::FromProduct(type));
}
// GetRarity reads the backgrounds list, so this yields a plate and not a rarity.
std::optional<std::string> SOCurrencies::GetBackground(Product::Type type) const {
    if (!Currency::CanExchange(type)) return std::nullopt;
    return GetRarity(Currency::FromProduct(type));
}

void SOCurrencies::Describe(Schema<SOCurrencies>& schema) {
    schema.Field("names", &SOCurrencies::names)
        .Field("descriptions", &SOCurrencies::descriptions)
        .Field("icons", &SOCurrencies::icons)
        .Field("backgrounds", &SOCurrencies::backgrounds)
        .Field("textIndex", &SOCurrencies::textIndex);
}

std::string SOEquimentParts::GetName(BodyPart part) const { return SOText::Of(names.at(GetIndex(part))); }

void SOEquimentParts::Describe(Schema<SOEquimentParts>& schema) {
    schema.Field("images", &SOEquimentParts::images)
        .Field("dots", &SOEquimentParts::dots)
        .Field("names", &SOEquimentParts::names);
}

}  // namespace Brackenspire::Data
