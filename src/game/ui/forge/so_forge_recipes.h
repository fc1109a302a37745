#pragma once

#include <map>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/data/user/owned_gear.h"

namespace Brackenspire::Data::Items {
class SOEquipments;
class SOWeapons;
}  // namespace Brackenspire::Data::Items
namespace Brackenspire::Data::User {
class SOInventory;
}

namespace Brackenspire::UI {

/// The forge's rules: one recipe table per rarity of the main piece, indexed
/// by its rarity range; the rarity ladder one merge climbs; which owned
/// pieces and wildcards may go in with a main piece; and the wildcards paid
/// back when a piece's rarity range is reset. It answers and changes nothing.
class SOForgeRecipes final : public DataAsset {
public:
    using Rarity = Data::Rarity;
    using BodyPart = Data::BodyPart;
    using WeaponUserData = Data::User::WeaponUserData;
    using EquipmentUserData = Data::User::EquipmentUserData;
    using WildcardUserData = Data::User::WildcardUserData;

    /// One step of the ladder: what the ingredients must be, and how many.
    struct ForgeRecipe {
        bool sameGear = false;
        Rarity rarity = Rarity::Common;
        int rarityRange = 0;
        int count = 0;
        static void Describe(Schema<ForgeRecipe>& schema);
    };

    static void Describe(Schema<SOForgeRecipes>& schema);

    WeaponUserData GetUpdateData(const WeaponUserData& weapon) const;
    EquipmentUserData GetUpdateData(const EquipmentUserData& equipment) const;
    static void GetNextRarity(Rarity& rarity, int& rarityLevel);
    const ForgeRecipe* GetRecipe(const WeaponUserData& weapon) const;
    const ForgeRecipe* GetRecipe(const EquipmentUserData& equipment) const;
    int GetIngredientCount(const WeaponUserData& weapon) const;
    int GetIngredientCount(const EquipmentUserData& equipment) const;
    bool HasIngredients(const WeaponUserData& weapon) const;
    bool HasIngredients(const EquipmentUserData& equipment) const;
    bool IsIngredient(const WeaponUserData& main, const WeaponUserData& ingredient) const;
    bool IsIngredient(const EquipmentUserData& main, const EquipmentUserData& ingredient) const;
    bool IsIngredient(const WeaponUserData& main, const WildcardUserData& ingredient) const;
    bool IsIngredient(const EquipmentUserData& main, const WildcardUserData& ingredient) const;
    /// One stack of the piece's rarity and part: the ingredients of every step from range 0 up to `range`.
    std::vector<WildcardUserData> GetRarityResetWilcards(Rarity rarity, BodyPart part, int range) const;
    static void AddWildcardToDictionary(std::map<Rarity, std::map<BodyPart, int>>& wildcards, Rarity rarity,
                                        BodyPart part, int count);

    Data::Items::SOWeapons* weaponLib = nullptr;
    Data::Items::SOEquipments* equipmentLib = nullptr;
    Data::User::SOInventory* inventory = nullptr;
    std::vector<ForgeRecipe> commonRecipes, uncommonRecipes, rareRecipes, epicRecipes, legendaryRecipes, mythicRecipes;

private:
    /// None for a rarity without a table (`Unique`).
    const std::vector<ForgeRecipe>* Table(Rarity rarity) const;
    const ForgeRecipe* RecipeAt(Rarity rarity, int rarityRange) const;
    bool RarityRuleHolds(Rarity main, const ForgeRecipe& recipe, Rarity rarity, int rarityRange) const;
    int RangeCount(const WeaponUserData& main) const;
    int RangeCount(const EquipmentUserData& main) const;
    BodyPart PartOf(const EquipmentUserData& piece) const;
};

}  // namespace Brackenspire::UI
