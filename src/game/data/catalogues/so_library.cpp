/*
 * Resolves a reward to its picture and name by switching on the product type. Equipment and
 * weapons go through their catalogue and then the rarity row, parts and wildcards through their
 * own tables, and the remaining types first through the views held here and then through the
 * currencies. GetImage and GetName follow the same branches, so a new type with a rule of its own
 * needs a case in both, or an entry in ViewOf, which they share.
 */
#include "game/data/catalogues/so_library.h"

#include "game/data/catalogues/presentation_tables.h"
#include "game/data/catalogues/so_body_parts.h"
#include "game/data/catalogues/so_gear_library.h"
#include "game/data/so_text.h"

namespace Brackenspire::Data {

namespace {
const bool registered = RegisterClasses<SOLibrary>();

// Folds two misses into one null: gear the catalogue does not hold, and a rarity outside the
// gear's table.
const Items::RarityData* GearLook(const Items::SOGear* gear, Rarity rarity) {
    return gear ? gear->GetRarity(rarity) : nullptr;
}
}  // namespace

void SOLibrary::View::Describe(Schema<View>& schema) { schema.Field("image", &View::image).Field("name", &View::name); }

// Null here is not a failure; it sends the callers on to the currency table.
const SOLibrary::View* SOLibrary::ViewOf(Product::Type type) const {
    switch (type) {
        case Product::Type::Exp:
            return &exp;
        case Product::Type::QuickPatrol:
            return &quickPatrol;
        case Product::Type::RandomEpic:
            return &randomEpic;
        case Product::Type::RandomEquipmentPart:
            return &randomPart;
        case Product::Type::RandomUncommon:
            return &randomUncommon;
        case Product::Type::RandomRare:
            return &randomRare;
        default:
            return nullptr;
    }
}

std::optional<std::string> SOLibrary::GetImage(const Product& product) const {
    switch (product.type) {
        case Product::Type::Equipment:
            // The first look-up builds the catalogue's id map, so duplicate ids in the content
            // surface here as a ContentError.
            if (auto* look = GearLook(equipment ? equipment->GetEquipment(product.equipment) : nullptr, product.rarity))
                return look->image;
            // A missing piece ends here and is not looked for among the currencies.
            return std::nullopt;
        case Product::Type::Weapon:
            if (auto* look = GearLook(weapons ? weapons->GetWeapon(product.weapon) : nullptr, product.rarity))
                return look->image;
            return std::nullopt;
        case Product::Type::EquipmentPart:
            if (auto* part = parts ? parts->Get(product.part) : nullptr) return part->Image();
            return std::nullopt;
        case Product::Type::Wildcard:
            if (!wildcards) return std::nullopt;
            return wildcards->GetWildcard(product.part)->GetImage(product.rarity);
        default:
            // An existing view wins even when its image is empty, so the currencies are asked only
            // for types ViewOf does not know.
            if (const View* view = ViewOf(product.type)) return view->image;
            return currencies ? currencies->GetImage(product.type) : std::nullopt;
    }
}

std::optional<std::string> SOLibrary::GetName(const Product& product) const {
    switch (product.type) {
        case Product::Type::Equipment:
            if (auto* look = GearLook(equipment ? equipment->GetEquipment(product.equipment) : nullptr, product.rarity))
                return SOText::Of(look->name);
            return std::nullopt;
        case Product::Type::Weapon:
            if (auto* look = GearLook(weapons ? weapons->GetWeapon(product.weapon) : nullptr, product.rarity))
                return SOText::Of(look->name);
            return std::nullopt;
        case Product::Type::EquipmentPart:
            if (auto* part = parts ? parts->Get(product.part) : nullptr) return part->Name();
            return std::nullopt;
        case Product::Type::Wildcard:
            // A wildcard shows its own name at its rarity.
            if (!wildcards) return std::nullopt;
            return SOText::Of(wildcards->GetWildcard(product.part)->Getname(product.rarity));
        default:
            // Same order as in GetImage, which keeps picture and name from one source.
            if (const View* view = ViewOf(product.type)) return SOText::Of(view->name);
            return currencies ? currencies->GetName(product.type) : std::nullopt;
    }
}

// Needs the rarity table to be set: a returned reference leaves no way to report that it is
// absent.
const std::string& SOLibrary::GetRarity(const Product& product) const { return rarities->GetImage(product.rarity); }

void SOLibrary::Describe(Schema<SOLibrary>& schema) {
    schema.Field("equipment", &SOLibrary::equipment)
        .Field("weapons", &SOLibrary::weapons)
        .Field("rarities", &SOLibrary::rarities)
        .Field("currencies", &SOLibrary::currencies)
        .Field("parts", &SOLibrary::parts)
        .Field("wildcards", &SOLibrary::wildcards)
        .Field("exp", &SOLibrary::exp)
        .Field("randomPart", &SOLibrary::randomPart)
        .Field("randomUncommon", &SOLibrary::randomUncommon)
        .Field("randomRare", &SOLibrary::randomRare)
        .Field("randomEpic", &SOLibrary::randomEpic)
        .Field("quickPatrol", &SOLibrary::quickPatrol);
}

}  // namespace Brackenspire::Data
