/*
 * Applies a won weapon to two places that must agree: the inventory, which holds the live weapons,
 * and the player data, which holds the run's entries. A held weapon takes the short path and gains
 * a level in both. Otherwise the recipe and the template are looked up first, and the exchange
 * starts only once both and a base weapon are found, so an early return leaves everything as it
 * was.
 */
#include "game/ui/run/weapon_reward.h"

#include <algorithm>

#include "game/data/user/owned_gear.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_user_data.h"
#include "game/run/so_ingame_gear.h"
#include "game/run/so_player_data.h"
#include "game/run/so_recipes.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::UI {

void GiveWeaponReward(Brackenspire::WeaponType id, Weapons::WeaponInventory& inventory,
                      Brackenspire::Data::Gameplay::SOPlayerData& playerData, Gameplay::SOIngameGears* library,
                      Gameplay::SORecipes* recipes, Brackenspire::Data::User::SOUserData* userData) {
    using Brackenspire::WeaponType;
    if (Weapons::Weapon* held = inventory.GetWeaponByName(id)) {
        if (auto* entry = playerData.GetWeapon(id)) ++entry->Level;
        held->SetLevel(held->Level() + 1);
        return;
    }
    const auto* prestige = library && library->PrestigeWeapons() ? library->PrestigeWeapons()->GetWeapon(id) : nullptr;
    const Gameplay::Recipe* recipe = recipes ? recipes->GetRecipeFromResult(id) : nullptr;
    Weapons::Weapon* evolved = prestige ? prestige->Template() : nullptr;
    if (!recipe || !evolved) return;
    const auto ingredients = recipe->GetIngredients();
    // The first weapon among the ingredients counts as the base. The IsWeapon test is also what
    // permits the static_cast below.
    const auto base = std::find_if(ingredients.begin(), ingredients.end(),
                                   [](const Gameplay::SORecipeElement* e) { return e && e->IsWeapon(); });
    if (base == ingredients.end()) return;
    const WeaponType from = static_cast<const Gameplay::SORecipeWeapon*>(*base)->Weapon;
    // Later sources win: the profile's rarity replaces the run entry's, which replaces Common.
    // This has to be read before RemoveWeapon drops the entry.
    Brackenspire::Data::Rarity rarity = Brackenspire::Data::Rarity::Common;
    if (const auto* entry = playerData.GetWeapon(from)) rarity = entry->Rarity;
    if (const auto* owned = userData ? userData->Inventory().GetWeapon(from) : nullptr) rarity = owned->Rarity();
    evolved->SetLevel(0);
    playerData.RemoveWeapon(from);
    inventory.BannedWeaponsByPrestige.push_back(from);
    // The weapon that evolves leaves, whatever the profile has equipped.
    inventory.UnEquipWeaponByName(from);
    inventory.EquipWeapon(*evolved, true);
    inventory.BannedWeaponsByPrestige.push_back(id);
    playerData.Weapons().push_back({id, rarity, 0});
}

}  // namespace Drovenix::UI
