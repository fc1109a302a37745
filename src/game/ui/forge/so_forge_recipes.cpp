#include "game/ui/forge/so_forge_recipes.h"

#include "game/data/catalogues/so_gear.h"
#include "game/data/catalogues/so_gear_library.h"
#include "game/data/user/so_inventory.h"

namespace Brackenspire::UI {

namespace {
const auto registered = RegisterClass<SOForgeRecipes>("SOForgeRecipes");

template <class Record>
Record Stepped(const Record& piece) {
    Data::Rarity rarity = piece.Rarity();
    int range = piece.RarityRange();
    SOForgeRecipes::GetNextRarity(rarity, range);
    return Record(piece.Id(), piece.Level(), rarity, range, piece.Special(), 0);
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

const std::vector<SOForgeRecipes::ForgeRecipe>* SOForgeRecipes::Table(Rarity rarity) const {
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

const SOForgeRecipes::ForgeRecipe* SOForgeRecipes::RecipeAt(Rarity rarity, int rarityRange) const {
    const auto* table = Table(rarity);
    if (!table || rarityRange < 0 || rarityRange >= static_cast<int>(table->size())) return nullptr;
    return &(*table)[static_cast<std::size_t>(rarityRange)];
}

void SOForgeRecipes::GetNextRarity(Rarity& rarity, int& rarityLevel) {
    switch (rarity) {
        case Rarity::Common:
            rarity = Rarity::Uncommon;
            return;
        case Rarity::Uncommon:
            rarity = Rarity::Rare;
            return;
        case Rarity::Rare:
            rarity = Rarity::Epic;
            return;
        case Rarity::Epic:
            if (rarityLevel < 2) {
                ++rarityLevel;
            } else if (rarityLevel == 2) {
                rarity = Rarity::Legendary;
                rarityLevel = 0;
            }
            return;
        case Rarity::Legendary:
            if (rarityLevel < 3) {
                ++rarityLevel;
            } else if (rarityLevel == 3) {
                rarity = Rarity::Mythic;
                rarityLevel = 0;
            }
            return;
        case Rarity::Mythic:
            if (rarityLevel < 4) ++rarityLevel;
            return;
        default:
            return;
    }
}

SOForgeRecipes::WeaponUserData SOForgeRecipes::GetUpdateData(const WeaponUserData& weapon) const {
    return Stepped(weapon);
}
SOForgeRecipes::EquipmentUserData SOForgeRecipes::GetUpdateData(const EquipmentUserData& equipment) const {
    return Stepped(equipment);
}

const SOForgeRecipes::ForgeRecipe* SOForgeRecipes::GetRecipe(const WeaponUserData& weapon) const {
    return RecipeAt(weapon.Rarity(), weapon.RarityRange());
}
const SOForgeRecipes::ForgeRecipe* SOForgeRecipes::GetRecipe(const EquipmentUserData& equipment) const {
    return RecipeAt(equipment.Rarity(), equipment.RarityRange());
}

int SOForgeRecipes::GetIngredientCount(const WeaponUserData& weapon) const {
    const ForgeRecipe* recipe = GetRecipe(weapon);
    return recipe ? recipe->count : 0;
}
int SOForgeRecipes::GetIngredientCount(const EquipmentUserData& equipment) const {
    const ForgeRecipe* recipe = GetRecipe(equipment);
    return recipe ? recipe->count : 0;
}

bool SOForgeRecipes::HasIngredients(const WeaponUserData& weapon) const {
    const ForgeRecipe* recipe = GetRecipe(weapon);
    return recipe && inventory &&
           inventory->HasIngredients(weapon, recipe->sameGear, recipe->count, recipe->rarityRange);
}
bool SOForgeRecipes::HasIngredients(const EquipmentUserData& equipment) const {
    const ForgeRecipe* recipe = GetRecipe(equipment);
    return recipe && inventory &&
           inventory->HasIngredients(equipment, recipe->sameGear, recipe->count, recipe->rarityRange);
}

bool SOForgeRecipes::RarityRuleHolds(Rarity main, const ForgeRecipe& recipe, Rarity rarity, int rarityRange) const {
    if (rarity != recipe.rarity) return false;
    switch (main) {
        case Rarity::Common:
        case Rarity::Uncommon:
        case Rarity::Rare:
            return rarityRange == 0;
        case Rarity::Epic:
            return rarityRange >= recipe.rarityRange;
        default:
            return true;
    }
}

Data::BodyPart SOForgeRecipes::PartOf(const EquipmentUserData& piece) const {
    const auto* entry = equipmentLib ? equipmentLib->GetEquipment(piece.Id()) : nullptr;
    return entry ? entry->GetPart() : BodyPart::Necklace;
}

bool SOForgeRecipes::IsIngredient(const WeaponUserData& main, const WeaponUserData& ingredient) const {
    if (&main == &ingredient) return false;
    const ForgeRecipe* recipe = GetRecipe(main);
    if (!recipe) return false;
    if (recipe->sameGear && ingredient.Id() != main.Id()) return false;
    return RarityRuleHolds(main.Rarity(), *recipe, ingredient.Rarity(), ingredient.RarityRange());
}

bool SOForgeRecipes::IsIngredient(const EquipmentUserData& main, const EquipmentUserData& ingredient) const {
    if (&main == &ingredient) return false;
    const ForgeRecipe* recipe = GetRecipe(main);
    if (!recipe) return false;
    const bool sameKind = ingredient.Id() == main.Id() || (!recipe->sameGear && PartOf(ingredient) == PartOf(main));
    if (!sameKind) return false;
    return RarityRuleHolds(main.Rarity(), *recipe, ingredient.Rarity(), ingredient.RarityRange());
}

int SOForgeRecipes::RangeCount(const WeaponUserData& main) const {
    const auto* gear = weaponLib ? weaponLib->GetWeapon(main.Id()) : nullptr;
    const auto* entry = gear ? gear->GetRarity(main.Rarity()) : nullptr;
    return entry ? entry->GetRarityRangeLevelCount() : 0;
}

int SOForgeRecipes::RangeCount(const EquipmentUserData& main) const {
    const auto* gear = equipmentLib ? equipmentLib->GetEquipment(main.Id()) : nullptr;
    const auto* entry = gear ? gear->GetRarity(main.Rarity()) : nullptr;
    return entry ? entry->GetRarityRangeLevelCount() : 0;
}

// A wildcard stands in for the piece's own rarity, and never for the step out of a rarity's last range.
bool SOForgeRecipes::IsIngredient(const WeaponUserData& main, const WildcardUserData& ingredient) const {
    return ingredient.Part() == BodyPart::Weapon && ingredient.Rarity() == main.Rarity() &&
           main.RarityRange() < RangeCount(main) - 1;
}

bool SOForgeRecipes::IsIngredient(const EquipmentUserData& main, const WildcardUserData& ingredient) const {
    return ingredient.Part() == PartOf(main) && ingredient.Rarity() == main.Rarity() &&
           main.RarityRange() < RangeCount(main) - 1;
}

std::vector<SOForgeRecipes::WildcardUserData> SOForgeRecipes::GetRarityResetWilcards(Rarity rarity, BodyPart part,
                                                                                     int range) const {
    std::map<Rarity, std::map<BodyPart, int>> refund;
    const auto* table = Table(rarity);
    if (table && rarity != Rarity::Common && range >= 1)
        for (int i = range - 1; i >= 0; --i)
            if (const ForgeRecipe* recipe = RecipeAt(rarity, i))
                AddWildcardToDictionary(refund, rarity, part, recipe->count);
    std::vector<WildcardUserData> stacks;
    for (const auto& [ofRarity, parts] : refund)
        for (const auto& [ofPart, count] : parts) stacks.emplace_back(ofRarity, ofPart, count);
    return stacks;
}

void SOForgeRecipes::AddWildcardToDictionary(std::map<Rarity, std::map<BodyPart, int>>& wildcards, Rarity rarity,
                                             BodyPart part, int count) {
    wildcards[rarity][part] += count;
}

}  // namespace Brackenspire::UI
