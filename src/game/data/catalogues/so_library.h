#pragma once

#include <optional>
#include <string>

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/records/product.h"

namespace Brackenspire::Data {

/// Turns any reward into what the player sees: a picture, a name and a
/// rarity plate, from the gear catalogues and the presentation tables.
class SOLibrary final : public DataAsset {
public:
    struct View {
        std::string image;
        SOText* name = nullptr;
        static void Describe(Schema<View>& schema);
    };

    /// None for a type with neither a rule nor a currency.
    std::optional<std::string> GetImage(const Product& product) const;
    std::optional<std::string> GetName(const Product& product) const;
    /// The plate of the product's rarity, whatever the product is.
    const std::string& GetRarity(const Product& product) const;

    Items::SOEquipments* Equipment() const { return equipment; }
    Items::SOWeapons* Weapons() const { return weapons; }
    SORarities* Rarities() const { return rarities; }
    SOCurrencies* Currencies() const { return currencies; }
    Items::SOBodyParts* Parts() const { return parts; }
    Items::SOWildcards* Wildcards() const { return wildcards; }

    static void Describe(Schema<SOLibrary>& schema);

private:
    const View* ViewOf(Product::Type type) const;

    Items::SOEquipments* equipment = nullptr;
    Items::SOWeapons* weapons = nullptr;
    SORarities* rarities = nullptr;
    SOCurrencies* currencies = nullptr;
    Items::SOBodyParts* parts = nullptr;
    Items::SOWildcards* wildcards = nullptr;
    View exp, randomPart, randomUncommon, randomRare, randomEpic, quickPatrol;
};

}  // namespace Brackenspire::Data
