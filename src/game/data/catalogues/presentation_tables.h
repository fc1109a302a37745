/*
 * Holds the lookup tables that give rarities, currencies and equipment parts their names, pictures
 * and, for the first two, glyph numbers. Each class keeps parallel lists: the index of an enum
 * value, taken from GetIndex, picks the entry in whichever list is read, so the lists must share
 * one order and cover the values asked for. The lists are private and bound by name in Describe;
 * the getters only read them.
 */
#pragma once

#include <string>
#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/common/enum_utilities.h"
#include "game/data/records/currency.h"
#include "game/data/records/gear_types.h"

namespace Brackenspire::Data {

/// Name, colour, plates and inline glyph of each rarity.
class SORarities final : public Drovenix::SOEnumAssets<Rarity> {
public:
    Rarity Default() const override { return Rarity::Common; }
    std::string GetName(Rarity rarity) const;
    // The colour is returned as a copy, while the picture getters below return references into
    // their lists, good only until the list changes.
    Color GetColor(Rarity rarity) const { return colors.at(GetIndex(rarity)); }
    const std::string& GetImage(Rarity rarity) const { return sprites.at(GetIndex(rarity)); }
    const std::string& GetDotImage(Rarity rarity) const { return dotSprites.at(GetIndex(rarity)); }
    const std::string& GetDiamondSprite(Rarity rarity) const { return diamondSprites.at(GetIndex(rarity)); }
    // GetIcon writes this number into its tag; it need not equal the rarity's index.
    int GetTextIndex(Rarity rarity) const { return textIndex.at(GetIndex(rarity)); }
    /// The rich-text tag of the rarity's glyph.
    std::string GetIcon(Rarity rarity) const;

    static void Describe(Schema<SORarities>& schema);

private:
    // Pointers to text assets; GetName resolves the text on each call, and no string is kept here.
    std::vector<SOText*> names;
    std::vector<Color> colors;
    std::vector<std::string> sprites;
    std::vector<std::string> dotSprites;
    std::vector<std::string> diamondSprites;
    std::vector<int> textIndex;
};

/// Name, description, icon, plate and inline glyph of each currency.
class SOCurrencies final : public Drovenix::SOEnumAssets<CurrencyType> {
public:
    CurrencyType Default() const override { return CurrencyType::Gems; }
    std::string GetName(CurrencyType type) const;
    std::string GetDescription(CurrencyType type) const;
    const std::string& GetImage(CurrencyType type) const { return icons.at(GetIndex(type)); }
    // Gives the background plate of the currency from backgrounds; GetBackground goes through it
    // for product types.
    const std::string& GetRarity(CurrencyType type) const { return backgrounds.at(GetIndex(type)); }
    int GetTextIndex(CurrencyType type) const { return textIndex.at(GetIndex(type)); }
    std::string GetIcon(CurrencyType type) const;
    /// None for a product type that is no currency.
    std::optional<std::string> GetName(Product::Type type) const;
    std::optional<std::string> GetDescription(Product::Type type) const;
    // Returned by value, unlike the currency overload, since an optional cannot hold a reference.
    std::optional<std::string> GetImage(Product::Type type) const;
    std::optional<std::string> GetBackground(Product::Type type) const;

    static void Describe(Schema<SOCurrencies>& schema);

private:
    std::vector<SOText*> names;
    std::vector<SOText*> descriptions;
    std::vector<std::string> icons;
    std::vector<std::string> backgrounds;
    std::vector<int> textIndex;
};

/// Pictures and names of the body parts of equipment.
class SOEquimentParts final : public Drovenix::SOEnumAssets<BodyPart> {
public:
    BodyPart Default() const override { return BodyPart::Armor; }
    const std::string& GetImage(BodyPart part) const { return images.at(GetIndex(part)); }
    const std::string& GetDot(BodyPart part) const { return dots.at(GetIndex(part)); }
    std::string GetName(BodyPart part) const;

    static void Describe(Schema<SOEquimentParts>& schema);

private:
    std::vector<std::string> images;
    std::vector<std::string> dots;
    std::vector<SOText*> names;
};

}  // namespace Brackenspire::Data
