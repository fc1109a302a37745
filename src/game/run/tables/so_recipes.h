#pragma once

#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/common/gear_fwd.h"
#include "game/data/records/gear_types.h"
#include "game/items/item_type.h"
#include "game/power_ups/power_up_type.h"

namespace Drovenix::Gameplay {

/// One ingredient or result of a prestige recipe: a weapon, an item or a power-up.
class SORecipeElement : public DataAsset {
public:
    virtual bool IsSameWeapon(WeaponType) const { return false; }
    virtual bool IsSameItem(ItemType) const { return false; }
    virtual bool IsSamePowerUp(PowerUpType) const { return false; }
    bool IsWeapon() const;
    bool IsItem() const;
    bool IsPowerUp() const;

    static void Describe(Schema<SORecipeElement>&) {}
};

class SORecipeWeapon final : public SORecipeElement {
public:
    WeaponType Weapon = WeaponType::NotNeeded;
    bool IsSameWeapon(WeaponType weapon) const override { return weapon == Weapon; }
    static void Describe(Schema<SORecipeWeapon>& schema);
};

class SORecipeItem final : public SORecipeElement {
public:
    ItemType Item = ItemType::HeatShield;
    bool IsSameItem(ItemType item) const override { return item == Item; }
    static void Describe(Schema<SORecipeItem>& schema);
};

class SORecipePowerUp final : public SORecipeElement {
public:
    PowerUpType PowerUp = PowerUpType::BulletAmplifier;
    bool IsSamePowerUp(PowerUpType powerUp) const override { return powerUp == PowerUp; }
    static void Describe(Schema<SORecipePowerUp>& schema);
};

/// What evolves into a prestige piece: weapons and items at the top card
/// level, power-ups merely held.
class Recipe {
public:
    const std::vector<SORecipeElement*>& Ingredients() const { return ingredients; }
    SORecipeElement* Result() const { return result; }
    std::vector<SORecipeElement*> GetIngredients() const { return ingredients; }
    SORecipeElement* GetResult() const { return result; }

    bool IsIngredient(WeaponType weapon) const;
    bool IsIngredient(ItemType item) const;
    bool IsIngredient(PowerUpType powerUp) const;
    bool IsResult(WeaponType weapon) const { return result && result->IsSameWeapon(weapon); }
    bool IsResult(ItemType item) const { return result && result->IsSameItem(item); }
    bool IsResult(PowerUpType powerUp) const { return result && result->IsSamePowerUp(powerUp); }
    /// Every ingredient is in the run: weapons and items at `maxLevel` or
    /// above, power-ups at any level. A recipe of nothing is ready.
    bool IsReady(Brackenspire::Data::Gameplay::SOPlayerData& playerData, int maxLevel) const;

    static void Describe(Schema<Recipe>& schema);

private:
    std::vector<SORecipeElement*> ingredients;
    SORecipeElement* result = nullptr;
};

/// Every prestige recipe of the game.
class SORecipes final : public DataAsset {
public:
    std::vector<Recipe> Recipes;

    template <class Id>
    std::vector<const Recipe*> GetRecipesFromIngredient(Id id) const {
        std::vector<const Recipe*> found;
        for (const Recipe& recipe : Recipes)
            if (recipe.IsIngredient(id)) found.push_back(&recipe);
        return found;
    }
    /// The first recipe that yields `id`, or null.
    template <class Id>
    const Recipe* GetRecipeFromResult(Id id) const {
        for (const Recipe& recipe : Recipes)
            if (recipe.IsResult(id)) return &recipe;
        return nullptr;
    }

    void OnEnableAsset() override;
    static void Describe(Schema<SORecipes>& schema);
};

}  // namespace Drovenix::Gameplay
