/*
 * Tells which recipes a piece of gear takes part in and whether the run holds enough to complete
 * one. Each ingredient is an asset whose class says what kind of gear it names, and a recipe asks
 * it through virtual comparisons or casts. Readiness is read from the player's run data, while the
 * recipe list is checked for gaps when its asset is enabled.
 */
#include "game/run/tables/so_recipes.h"

#include <algorithm>

#include "game/run/tables/so_player_data.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<SORecipeWeapon, SORecipeItem, SORecipePowerUp, SORecipes>();

// Empty slots are passed over, so the predicate can take a reference.
template <class Pred>
bool AnyIngredient(const std::vector<SORecipeElement*>& ingredients, Pred pred) {
    return std::any_of(ingredients.begin(), ingredients.end(), [&](const SORecipeElement* e) { return e && pred(*e); });
}
}  // namespace

bool SORecipeElement::IsWeapon() const { return dynamic_cast<const SORecipeWeapon*>(this) != nullptr; }
bool SORecipeElement::IsItem() const { return dynamic_cast<const SORecipeItem*>(this) != nullptr; }
bool SORecipeElement::IsPowerUp() const { return dynamic_cast<const SORecipePowerUp*>(this) != nullptr; }

void SORecipeWeapon::Describe(Schema<SORecipeWeapon>& schema) { schema.Field("Weapon", &SORecipeWeapon::Weapon); }
void SORecipeItem::Describe(Schema<SORecipeItem>& schema) { schema.Field("Item", &SORecipeItem::Item); }
void SORecipePowerUp::Describe(Schema<SORecipePowerUp>& schema) { schema.Field("PowerUp", &SORecipePowerUp::PowerUp); }

// Ingredients of another kind answer false through the base class, so the mixed list needs no
// sorting by kind first.
bool Recipe::IsIngredient(WeaponType weapon) const {
    return AnyIngredient(ingredients, [weapon](const SORecipeElement& e) { return e.IsSameWeapon(weapon); });
}
bool Recipe::IsIngredient(ItemType item) const {
    return AnyIngredient(ingredients, [item](const SORecipeElement& e) { return e.IsSameItem(item); });
}
bool Recipe::IsIngredient(PowerUpType powerUp) const {
    return AnyIngredient(ingredients, [powerUp](const SORecipeElement& e) { return e.IsSamePowerUp(powerUp); });
}

// With a maxLevel of 5, a weapon at level 4 makes the recipe unready and one at 5 or 6 passes. A
// power-up passes by being in the list, whatever its level. The player data is taken as non-const
// because its look-ups are non-const; nothing is changed here.
bool Recipe::IsReady(Brackenspire::Data::Gameplay::SOPlayerData& playerData, int maxLevel) const {
    for (const SORecipeElement* element : ingredients) {
        if (const auto* weapon = dynamic_cast<const SORecipeWeapon*>(element)) {
            const auto* entry = playerData.GetWeapon(weapon->Weapon);
            if (!entry || entry->Level < maxLevel) return false;
        } else if (const auto* item = dynamic_cast<const SORecipeItem*>(element)) {
            const auto* entry = playerData.GetItem(item->Item);
            if (!entry || entry->Level < maxLevel) return false;
        } else if (const auto* powerUp = dynamic_cast<const SORecipePowerUp*>(element)) {
            if (!playerData.GetPowerUp(powerUp->PowerUp)) return false;
        } else {
            // A null slot ends here too, since a cast of null gives null; so does an element of
            // the bare base class.
            return false;
        }
    }
    return true;
}

void Recipe::Describe(Schema<Recipe>& schema) {
    schema.Field("ingredients", &Recipe::ingredients).Field("result", &Recipe::result);
}

// An empty slot would only fail when the recipe is first tested, mid-run.
void SORecipes::OnEnableAsset() {
    for (std::size_t i = 0; i < Recipes.size(); ++i) {
        const Recipe& recipe = Recipes[i];
        const auto& parts = recipe.Ingredients();
        // The number in the message counts from 0, and the first incomplete recipe ends the check.
        // A recipe with a result but no ingredients passes.
        if (!recipe.Result() || std::find(parts.begin(), parts.end(), nullptr) != parts.end())
            throw ContentError("recipe " + std::to_string(i) + " has an empty slot");
    }
}

void SORecipes::Describe(Schema<SORecipes>& schema) { schema.Field("Recipes", &SORecipes::Recipes); }

}  // namespace Drovenix::Gameplay
