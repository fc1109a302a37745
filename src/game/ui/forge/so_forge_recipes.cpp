/*
 * Works out what a main piece needs by using its rarity to choose a table and its rarity range as
 * the index into it. TableOf and RecipeOf do that lookup, and the count, stock and
 * piece-as-ingredient answers start from it; wildcards are checked against the gear catalogue
 * instead. GetNextRarity is the separate ladder behind GetUpdateData and reads no table. Where a
 * recipe, library or inventory that a question needs is missing, the answer is empty, zero or
 * false.
 */
#include "game/ui/forge/so_forge_recipes.h"

#include "game/data/catalogues/so_gear.h"
#include "game/data/catalogues/so_gear_library.h"
#include "game/data/user/so_inventory.h"

namespace Brackenspire::UI {

namespace {
const bool registered = RegisterClasses<SOForgeRecipes>();
using Data::Items::SOGear;

// Steps local copies, because GetNextRarity writes through its references, and builds a new piece
// from them, leaving the owned record as it was. Id, level and special mark carry over: Epic range
// 2 at level 10 becomes Legendary range 0 at level 10.
template <class Gear>
Gear Stepped(const Gear& piece) {
    Data::Rarity rarity = piece.Rarity();
    int range = piece.RarityRange();
    SOForgeRecipes::GetNextRarity(rarity, range);
    return Gear(piece.Id(), piece.Level(), rarity, range, piece.Special(), 0);
}
}  // namespace

void SOForgeRecipes::ForgeRecipe::Describe(Schema<ForgeRecipe>& schema) {
    schema.Field("sameGear", &ForgeRecipe::sameGear)
        .Field("rarity", &ForgeRecipe::rarity)
        .Field("rarityRange", &ForgeRecipe::rarityRange)
        .Field("count", &ForgeRecipe::count);
}

void SOForgeRecipes::Describe(Schema<SOForgeRecipes>& schema) {
    schema.Field("weaponLib", &SOForgeRecipes::weaponLib)
        .Field("equipmentLib", &SOForgeRecipes::equipmentLib)
        .Field("inventory", &SOForgeRecipes::inventory)
        .Field("commonRecipes", &SOForgeRecipes::commonRecipes)
        .Field("uncommonRecipes", &SOForgeRecipes::uncommonRecipes)
        .Field("rareRecipes", &SOForgeRecipes::rareRecipes)
        .Field("epicRecipes", &SOForgeRecipes::epicRecipes)
        .Field("legendaryRecipes", &SOForgeRecipes::legendaryRecipes)
        .Field("mythicRecipes", &SOForgeRecipes::mythicRecipes);
}

// Climbs one step in place. The first three steps change the rarity and leave the range alone;
// after that the range climbs first: Epic 0 to 2, Legendary 0 to 3, Mythic 0 to 4, where the
// ladder ends. A range outside those bounds, such as Epic 3, comes back unchanged.
void SOForgeRecipes::GetNextRarity(Rarity& rarity, int& rarityLevel) {
    switch (rarity) {
        case Rarity::Common:
            rarity = Rarity::Uncommon;
            break;
        case Rarity::Uncommon:
            rarity = Rarity::Rare;
            break;
        case Rarity::Rare:
            rarity = Rarity::Epic;
            break;
        case Rarity::Epic:
            if (rarityLevel == 0 || rarityLevel == 1) {
                ++rarityLevel;
            } else if (rarityLevel == 2) {
                rarity = Rarity::Legendary;
                // Without the reset, Epic 2 would land on Legendary 2 and skip two steps.
                rarityLevel = 0;
            }
            break;
        case Rarity::Legendary:
            if (rarityLevel >= 0 && rarityLevel <= 2) {
                ++rarityLevel;
            } else if (rarityLevel == 3) {
                rarity = Rarity::Mythic;
                rarityLevel = 0;
            }
            break;
        case Rarity::Mythic:
            if (rarityLevel >= 0 && rarityLevel <= 3) ++rarityLevel;
            break;
        default:
            break;
    }
}

SOForgeRecipes::WeaponUserData SOForgeRecipes::GetUpdateData(const WeaponUserData& weapon) const {
    return Stepped(weapon);
}

SOForgeRecipes::EquipmentUserData SOForgeRecipes::GetUpdateData(const EquipmentUserData& equipment) const {
    return Stepped(equipment);
}

const std::vector<SOForgeRecipes::ForgeRecipe>* SOForgeRecipes::TableOf(Rarity rarity) const {
    switch (rarity) {
        case Rarity::Common:
            return &commonRecipes;
        case Rarity::Uncommon:
            return &uncommonRecipes;
        case Rarity::Rare:
            return &rareRecipes;
        case Rarity::Epic:
            return &epicRecipes;
        case Rarity::Legendary:
            return &legendaryRecipes;
        case Rarity::Mythic:
            return &mythicRecipes;
        default:
            return nullptr;
    }
}

// A range past the end of its table has no recipe either: such a piece is
// treated as one that cannot be forged.
std::optional<SOForgeRecipes::ForgeRecipe> SOForgeRecipes::RecipeOf(Rarity rarity, int range) const {
    const auto* table = TableOf(rarity);
    // The sign is tested before the cast, since -1 as size_t would be a huge index. With three
    // entries in the table, ranges 0 to 2 have a recipe and 3 has none.
    if (!table || range < 0 || range >= static_cast<int>(table->size())) return std::nullopt;
    return (*table)[static_cast<std::size_t>(range)];
}

std::optional<SOForgeRecipes::ForgeRecipe> SOForgeRecipes::GetRecipe(const WeaponUserData& piece) const {
    return RecipeOf(piece.Rarity(), piece.RarityRange());
}

std::optional<SOForgeRecipes::ForgeRecipe> SOForgeRecipes::GetRecipe(const EquipmentUserData& piece) const {
    return RecipeOf(piece.Rarity(), piece.RarityRange());
}

int SOForgeRecipes::GetIngredientCount(const WeaponUserData& weapon) const {
    const auto recipe = GetRecipe(weapon);
    return recipe ? recipe->count : 0;
}

int SOForgeRecipes::GetIngredientCount(const EquipmentUserData& equipment) const {
    const auto recipe = GetRecipe(equipment);
    return recipe ? recipe->count : 0;
}

bool SOForgeRecipes::HasIngredients(const WeaponUserData& weapon) const {
    const auto recipe = GetRecipe(weapon);
    return recipe && inventory &&
           inventory->HasIngredients(weapon, recipe->sameGear, recipe->count, recipe->rarityRange);
}

bool SOForgeRecipes::HasIngredients(const EquipmentUserData& equipment) const {
    const auto recipe = GetRecipe(equipment);
    return recipe && inventory &&
           inventory->HasIngredients(equipment, recipe->sameGear, recipe->count, recipe->rarityRange);
}

std::optional<Data::BodyPart> SOForgeRecipes::PartOf(const EquipmentUserData& equipment) const {
    const auto* entry = equipmentLib ? equipmentLib->GetEquipment(equipment.Id()) : nullptr;
    if (!entry) return std::nullopt;
    return entry->GetPart();
}

// The ingredient must have the recipe's rarity; the main piece's rarity then picks how its range
// is judged. Up to Rare it must be 0, for Epic it must reach the recipe's range, above that it is
// free. With an Epic main and a recipe asking for range 1, an ingredient of range 0 fails and one
// of range 2 passes.
template <class Gear>
bool SOForgeRecipes::PassesRarityRule(const Gear& main, const ForgeRecipe& recipe, const Gear& ingredient) const {
    if (ingredient.Rarity() != recipe.rarity) return false;
    switch (main.Rarity()) {
        case Rarity::Common:
        case Rarity::Uncommon:
        case Rarity::Rare:
            return ingredient.RarityRange() == 0;
        case Rarity::Epic:
            return ingredient.RarityRange() >= recipe.rarityRange;
        default:
            return true;
    }
}

bool SOForgeRecipes::IsIngredient(const WeaponUserData& main, const WeaponUserData& ingredient) const {
    // Compares addresses, not contents: a second piece with the same id and rarity can still be an
    // ingredient, but a copy of the main piece would not be recognised as itself.
    if (&main == &ingredient) return false;
    const auto recipe = GetRecipe(main);
    if (!recipe) return false;
    if (recipe->sameGear && ingredient.Id() != main.Id()) return false;
    return PassesRarityRule(main, *recipe, ingredient);
}

bool SOForgeRecipes::IsIngredient(const EquipmentUserData& main, const EquipmentUserData& ingredient) const {
    if (&main == &ingredient) return false;
    const auto recipe = GetRecipe(main);
    if (!recipe) return false;
    const bool sameId = ingredient.Id() == main.Id();
    if (!sameId) {
        const auto mainPart = PartOf(main);
        // The test of mainPart is needed because two empty optionals compare equal: without it,
        // two pieces unknown to the catalogue would count as the same part.
        if (recipe->sameGear || !mainPart || PartOf(ingredient) != mainPart) return false;
    }
    return PassesRarityRule(main, *recipe, ingredient);
}

bool SOForgeRecipes::WildcardFits(const SOGear* entry, Rarity rarity, int range, BodyPart part,
                                  const WildcardUserData& ingredient) const {
    if (!entry || ingredient.Part() != part || ingredient.Rarity() != rarity) return false;
    const auto* data = entry->GetRarity(rarity);
    // The last range of a rarity takes no wildcard: with 3 range levels, ranges 0 and 1 pass and 2
    // fails.
    return data && range < data->GetRarityRangeLevelCount() - 1;
}

bool SOForgeRecipes::IsIngredient(const WeaponUserData& main, const WildcardUserData& ingredient) const {
    const SOGear* entry = weaponLib ? weaponLib->GetWeapon(main.Id()) : nullptr;
    return WildcardFits(entry, main.Rarity(), main.RarityRange(), BodyPart::Weapon, ingredient);
}

bool SOForgeRecipes::IsIngredient(const EquipmentUserData& main, const WildcardUserData& ingredient) const {
    const SOGear* entry = equipmentLib ? equipmentLib->GetEquipment(main.Id()) : nullptr;
    // The entry is tested first because GetPart is called on it while the arguments are built,
    // before WildcardFits makes its own null check.
    return entry && WildcardFits(entry, main.Rarity(), main.RarityRange(), entry->GetPart(), ingredient);
}

void SOForgeRecipes::AddWildcardToDictionary(Wildcards& wildcards, Rarity rarity, BodyPart part, int count) {
    wildcards[rarity][part] += count;
}

// Adds up the recipe counts of the ranges below the given one: with counts 2, 3, 4 and range 2 the
// refund is 3 + 2 = 5 wildcards, in a single entry because rarity and part are fixed. Common,
// range 0 or an empty table give an empty list.
std::vector<Data::User::WildcardUserData> SOForgeRecipes::GetRarityResetWilcards(Rarity rarity, BodyPart part,
                                                                                 int range) const {
    Wildcards wildcards;
    const auto* table = TableOf(rarity);
    if (table && rarity >= Rarity::Uncommon && range >= 1)
        for (int i = range - 1; i >= 0; --i)
            if (i < static_cast<int>(table->size()))
                AddWildcardToDictionary(wildcards, rarity, part, (*table)[static_cast<std::size_t>(i)].count);
    std::vector<WildcardUserData> refund;
    for (const auto& [kind, parts] : wildcards)
        for (const auto& [where, count] : parts) refund.emplace_back(kind, where, count);
    return refund;
}

}  // namespace Brackenspire::UI
