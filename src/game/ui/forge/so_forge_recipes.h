#pragma once

#include <map>
#include <optional>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/data/user/owned_gear.h"
#include "game/ui/kit/forward.h"

namespace Brackenspire::UI {

/// The forge's rules: one recipe table per rarity, indexed by the main
/// piece's rarity range, the ladder a forged piece climbs, which owned
/// pieces and wildcards may go into the forge beside a main piece, and the
/// wildcards paid back when a piece's rarity range is set back to 0. It
/// answers questions and changes nothing.
class SOForgeRecipes final : public DataAsset {
public:
    using Rarity = Data::Rarity;
    using BodyPart = Data::BodyPart;
    using WeaponUserData = Data::User::WeaponUserData;
    using EquipmentUserData = Data::User::EquipmentUserData;
    using WildcardUserData = Data::User::WildcardUserData;
    using Wildcards = std::map<Rarity, std::map<BodyPart, int>>;

    struct ForgeRecipe {
        bool sameGear = false;
        Rarity rarity = Rarity::Common;
        int rarityRange = 0;
        int count = 0;

        static void Describe(Schema<ForgeRecipe>& schema);
    };

    WeaponUserData GetUpdateData(const WeaponUserData& weapon) const;
    EquipmentUserData GetUpdateData(const EquipmentUserData& equipment) const;
    static void GetNextRarity(Rarity& rarity, int& rarityLevel);

    std::optional<ForgeRecipe> GetRecipe(const WeaponUserData& equipmentUserData) const;
    std::optional<ForgeRecipe> GetRecipe(const EquipmentUserData& equipmentUserData) const;
    int GetIngredientCount(const WeaponUserData& weapon) const;
    int GetIngredientCount(const EquipmentUserData& equipment) const;
    bool HasIngredients(const WeaponUserData& weaponUserData) const;
    bool HasIngredients(const EquipmentUserData& equipmentUserData) const;
    bool IsIngredient(const WeaponUserData& main, const WeaponUserData& ingredient) const;
    bool IsIngredient(const EquipmentUserData& main, const EquipmentUserData& ingredient) const;
    bool IsIngredient(const WeaponUserData& main, const WildcardUserData& ingredient) const;
    bool IsIngredient(const EquipmentUserData& main, const WildcardUserData& ingredient) const;

    std::vector<WildcardUserData> GetRarityResetWilcards(Rarity rarity, BodyPart part, int range) const;
    static void AddWildcardToDictionary(Wildcards& wildcards, Rarity rarity, BodyPart part, int count);

    /// The catalogue body part of a piece (`Weapon` for every weapon); none for an unknown piece.
    std::optional<BodyPart> PartOf(const EquipmentUserData& equipment) const;

    Data::Items::SOWeapons* WeaponLib() const { return weaponLib; }
    Data::Items::SOEquipments* EquipmentLib() const { return equipmentLib; }
    Data::User::SOInventory* Inventory() const { return inventory; }
    void SetInventory(Data::User::SOInventory* value) { inventory = value; }

    static void Describe(Schema<SOForgeRecipes>& schema);

private:
    /// The table of a main piece of that rarity; none for a rarity without one.
    const std::vector<ForgeRecipe>* TableOf(Rarity rarity) const;
    std::optional<ForgeRecipe> RecipeOf(Rarity rarity, int range) const;
    template <class Gear>
    bool PassesRarityRule(const Gear& main, const ForgeRecipe& recipe, const Gear& ingredient) const;
    bool WildcardFits(const Data::Items::SOGear* entry, Rarity rarity, int range, BodyPart part,
                      const WildcardUserData& ingredient) const;

    Data::Items::SOWeapons* weaponLib = nullptr;
    Data::Items::SOEquipments* equipmentLib = nullptr;
    Data::User::SOInventory* inventory = nullptr;
    std::vector<ForgeRecipe> commonRecipes, uncommonRecipes, rareRecipes, epicRecipes, legendaryRecipes, mythicRecipes;
};

}  // namespace Brackenspire::UI
