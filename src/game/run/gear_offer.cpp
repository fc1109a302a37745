/*
 * Works out which weapons, items and power-ups a run can still be given, and then gives them.
 * ForCards and ForWheel compare the levels in the run's player data with the library's top card
 * level and fill pools of ids; a capped weapon or item makes way for the results of its ready
 * recipes. The grant methods carry out a pick and change both the inventory and the run's player
 * data, which have to agree because ForCards reads the two side by side. The item bans that
 * GrantItem writes are read back by ForCards, so an ingredient used up by an evolution is not
 * dealt as a new item.
 */
#include "game/run/gear_offer.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/data/user/owned_gear.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_user_data.h"
#include "game/items/item_inventory.h"
#include "game/power_ups/power_up.h"
#include "game/run/player.h"
#include "game/run/tables/so_ingame_gear.h"
#include "game/run/tables/so_player_data.h"
#include "game/run/tables/so_recipes.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {

namespace {
template <class Id>
bool Contains(const std::vector<Id>& list, Id id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Repeats the id once per missing level, so a draw from the pool is weighted towards pieces with
// more left to gain: level 2 under a cap of 5 gives three copies. The guard also keeps a negative
// difference from turning into a huge unsigned count.
template <class Id>
void AddMissingLevels(std::vector<Id>& pool, Id id, int level, int cap) {
    if (level < cap) pool.insert(pool.end(), static_cast<std::size_t>(cap - level), id);
}
}  // namespace

GearOffer::GearOffer(SOPlayerData& playerData, const SOIngameGears& library, const SORecipes* recipes)
    : playerData(playerData), library(library), recipes(recipes) {}

int GearOffer::MaxCardLevel() const { return library.MaxCardLevel(); }

// The catalogue pointer may be null, in which case nothing counts as prestige; otherwise finding
// an entry for the id is the whole test.
bool GearOffer::IsPrestige(WeaponType weapon) const {
    return library.PrestigeWeapons() && library.PrestigeWeapons()->GetWeapon(weapon);
}

bool GearOffer::IsPrestige(ItemType item) const {
    return library.PrestigeItems() && library.PrestigeItems()->GetItem(item);
}

// A piece may go into several recipes, and the first ready one settles the answer. Without a
// recipe table nothing can evolve.
template <class Id>
bool GearOffer::IngredientReady(Id piece) const {
    if (!recipes) return false;
    for (const Recipe* recipe : recipes->GetRecipesFromIngredient(piece))
        if (recipe->IsReady(playerData, MaxCardLevel())) return true;
    return false;
}

template <class Id>
bool GearOffer::ResultReady(Id piece) const {
    const Recipe* recipe = recipes ? recipes->GetRecipeFromResult(piece) : nullptr;
    return recipe && recipe->IsReady(playerData, MaxCardLevel());
}

// The template bodies live in this source file, so other sources can link only against the
// instantiations listed here. A further id type needs its own pair of lines.
template bool GearOffer::IngredientReady(WeaponType) const;
template bool GearOffer::IngredientReady(ItemType) const;
template bool GearOffer::ResultReady(WeaponType) const;
template bool GearOffer::ResultReady(ItemType) const;

// The ready recipes of a capped piece put their results in the pools; an
// item result is not doubled when `weaponRecipes` is off (a held item's
// evolutions), as the same evolution may be reached through two pieces. A
// capped main weapon whose recipe is not ready counts as maxed.
void GearOffer::OfferCardRecipes(CardPools& pools, bool weaponRecipes, int id) const {
    if (!recipes) return;
    // The id arrives as a plain int and the flag says which enum it came from, so a caller must
    // pass the two in step.
    const auto found = weaponRecipes ? recipes->GetRecipesFromIngredient(static_cast<WeaponType>(id))
                                     : recipes->GetRecipesFromIngredient(static_cast<ItemType>(id));
    for (const Recipe* recipe : found) {
        if (!recipe->IsReady(playerData, MaxCardLevel())) {
            // Set to 1 rather than counted up, so a main weapon with several unready recipes still
            // stands for one maxed weapon.
            if (weaponRecipes) pools.maxedEquipedWeapon = 1;
            continue;
        }
        const SORecipeElement* result = recipe->Result();
        if (const auto* item = dynamic_cast<const SORecipeItem*>(result)) {
            if (weaponRecipes || !Contains(pools.items, item->Item)) pools.items.push_back(item->Item);
        } else if (const auto* weapon = dynamic_cast<const SORecipeWeapon*>(result)) {
            pools.weapons.push_back(weapon->Weapon);
        }
    }
}

// With a free slot, every item the survivor may be offered that is not
// capped (nor kept off by an evolution) and every ready item evolution; with
// the slots full, only the held items. Power-ups likewise, from the run's
// second level (at once in beacon mode). The main weapon last.
GearOffer::CardPools GearOffer::ForCards(const Player& player, const CardRules& rules) const {
    CardPools pools;
    const int cap = MaxCardLevel();
    const Items::ItemInventory* itemInventory = player.ItemsInventory.Get();
    // A player without an item inventory counts as holding nothing, which leads to the free-slot
    // branch.
    const int heldItems = itemInventory ? static_cast<int>(itemInventory->Items().size()) : 0;
    // With the default maxSlots of 6, zero to four held items leave a slot free and the fifth
    // closes the pool to new ones. The power-ups further down compare with maxSlots itself, so
    // they close at six.
    if (heldItems < rules.maxSlots - 1) {
        if (library.Items())
            for (const SOIngameItem* entry : library.Items()->Items()) {
                if (!entry || !entry->Offered(rules.chapter, rules.survivor)) continue;
                const auto* held = playerData.GetItem(entry->Id());
                if (held && held->Level >= cap) {
                    // A capped item is not dealt again. It counts as maxed only if no recipe that
                    // takes it is ready; otherwise its evolution comes in through the prestige
                    // items below.
                    if (!IngredientReady(entry->Id())) ++pools.maxedEquipedItems;
                } else if (held || !itemInventory || !Contains(itemInventory->BannedItemsByPrestige, entry->Id())) {
                    pools.items.push_back(entry->Id());
                }
            }
        // Evolutions are looked up by their result here, one test per catalogue entry, so an item
        // reachable through two ingredients is not pushed once for each of them.
        if (library.PrestigeItems())
            for (const SOIngamePrestigeItem* entry : library.PrestigeItems()->PrestigeItems())
                if (entry && !playerData.GetItem(entry->Id()) && ResultReady(entry->Id()))
                    pools.items.push_back(entry->Id());
    } else {
        for (const auto& held : playerData.Items()) {
            // A held evolution is left out whatever its level, as the cards do not raise prestige
            // items.
            if (IsPrestige(held.Id)) continue;
            if (held.Level < cap)
                pools.items.push_back(held.Id);
            else
                OfferCardRecipes(pools, false, static_cast<int>(held.Id));
        }
    }

    const PowerUps::PowerUpInventory* powerUpInventory = player.PowerUpInventory.Get();
    const int heldPowerUps = powerUpInventory ? static_cast<int>(powerUpInventory->PowerUps().size()) : 0;
    if (heldPowerUps >= rules.maxSlots) {
        // With the slots full neither the run level nor the catalogue's offer rules matter: what
        // is held and under the cap can still grow.
        for (const auto& held : playerData.PowerUps())
            if (held.Level < cap) pools.powerUps.push_back(held.Id);
    } else if ((playerData.Level() >= rules.minLevelForPowerUps || rules.beacon) && library.PowerUps()) {
        for (const SOIngamePowerUp* entry : library.PowerUps()->PowerUps()) {
            if (!entry || !entry->Offered(rules.chapter, rules.survivor)) continue;
            const auto* held = playerData.GetPowerUp(entry->Id());
            if (held && held->Level >= cap)
                ++pools.maxedEquipedPowerUps;
            else if (!powerUpInventory || !Contains(powerUpInventory->BannedPowerUpsByPrestige, entry->Id()))
                pools.powerUps.push_back(entry->Id());
        }
    }

    if (!playerData.Weapons().empty()) {
        // The first entry of the run's weapon list is taken as the main weapon; later entries are
        // not looked at.
        const auto& main = playerData.Weapons().front();
        if (IsPrestige(main.Id))
            pools.maxedEquipedWeapon = 1;
        else if (main.Level < cap)
            pools.weapons.push_back(main.Id);
        else
            OfferCardRecipes(pools, true, static_cast<int>(main.Id));
    }
    return pools;
}

// Wheel counterpart of OfferCardRecipes: recipes that are not ready are skipped without a mark,
// and a result reached through two capped pieces is entered twice.
void GearOffer::OfferWheelRecipes(WheelPools& pools, bool weaponRecipes, int id, float prestigeFirstProb) const {
    if (!recipes) return;
    const auto found = weaponRecipes ? recipes->GetRecipesFromIngredient(static_cast<WeaponType>(id))
                                     : recipes->GetRecipesFromIngredient(static_cast<ItemType>(id));
    for (const Recipe* recipe : found) {
        if (!recipe->IsReady(playerData, MaxCardLevel())) continue;
        // Drawn once per ready recipe, so evolutions are placed independently of each other. With
        // a probability of 0 the comparison fails for every draw and they all stay in the ordinary
        // pools.
        const bool first = Random::Range(0.f, 1.f) < prestigeFirstProb;
        if (const auto* item = dynamic_cast<const SORecipeItem*>(recipe->Result())) {
            if (first)
                pools.first.push_back({Piece::Kind::Item, static_cast<int>(item->Item)});
            else
                pools.items.push_back(item->Item);
        } else if (const auto* result = dynamic_cast<const SORecipeWeapon*>(recipe->Result())) {
            if (first)
                pools.first.push_back({Piece::Kind::Weapon, static_cast<int>(result->Weapon)});
            else
                pools.weapons.push_back(result->Weapon);
        }
    }
}

// Only what the run holds: held items (their evolutions once capped), held
// power-ups, and the main weapon (its evolution once capped).
GearOffer::WheelPools GearOffer::ForWheel(float prestigeFirstProb) const {
    // Held pieces enter with one copy per missing level, an evolution with a single entry per
    // ready recipe. With a cap of 5, an item at level 1 fills four entries.
    WheelPools pools;
    const int cap = MaxCardLevel();
    for (const auto& held : playerData.Items()) {
        if (IsPrestige(held.Id)) continue;
        if (held.Level < cap)
            AddMissingLevels(pools.items, held.Id, held.Level, cap);
        else
            OfferWheelRecipes(pools, false, static_cast<int>(held.Id), prestigeFirstProb);
    }
    // Power-ups have no recipes here, so a capped one simply adds nothing.
    for (const auto& held : playerData.PowerUps()) AddMissingLevels(pools.powerUps, held.Id, held.Level, cap);
    if (!playerData.Weapons().empty()) {
        const auto& main = playerData.Weapons().front();
        // The weapon is the last thing looked at, so returning here drops none of the pools
        // already filled.
        if (IsPrestige(main.Id)) return pools;
        if (main.Level < cap)
            AddMissingLevels(pools.weapons, main.Id, main.Level, cap);
        else
            OfferWheelRecipes(pools, true, static_cast<int>(main.Id), prestigeFirstProb);
    }
    return pools;
}

void GearOffer::GrantWeapon(WeaponType id, Weapons::WeaponInventory& inventory,
                            const Brackenspire::Data::User::SOUserData* userData) const {
    if (Weapons::Weapon* held = inventory.GetWeaponByName(id)) {
        // The level is kept twice, in the run's data and on the equipped weapon, and both go up by
        // one to stay in step.
        if (auto* entry = playerData.GetWeapon(id)) ++entry->Level;
        held->SetLevel(held->Level() + 1);
        return;
    }
    const auto* prestige = library.PrestigeWeapons() ? library.PrestigeWeapons()->GetWeapon(id) : nullptr;
    const Recipe* recipe = recipes ? recipes->GetRecipeFromResult(id) : nullptr;
    Weapons::Weapon* evolved = prestige ? prestige->Template() : nullptr;
    // Everything that can be missing is checked before the first change, here and at the
    // ingredient search below, so a refused grant leaves the run as it was.
    if (!recipe || !evolved) return;
    const auto ingredients = recipe->GetIngredients();
    // The first weapon among the ingredients is the one that gives way; item ingredients are not
    // consumed by a weapon evolution.
    const auto base = std::find_if(ingredients.begin(), ingredients.end(),
                                   [](const SORecipeElement* e) { return e && e->IsWeapon(); });
    if (base == ingredients.end()) return;
    const WeaponType from = static_cast<const SORecipeWeapon*>(*base)->Weapon;
    // The rarity falls back in steps: the profile's own weapon decides if there is one, then the
    // run's entry, then Common. It has to be read before RemoveWeapon below takes the run's entry
    // away.
    Brackenspire::Data::Rarity rarity = Brackenspire::Data::Rarity::Common;
    if (const auto* entry = playerData.GetWeapon(from)) rarity = entry->Rarity;
    if (const auto* owned = userData ? userData->Inventory().GetWeapon(from) : nullptr) rarity = owned->Rarity();
    // The template itself is handed to EquipWeapon, so its level is reset first.
    evolved->SetLevel(0);
    playerData.RemoveWeapon(from);
    inventory.BannedWeaponsByPrestige.push_back(from);
    // The weapon that evolves leaves, whatever the profile has equipped.
    inventory.UnEquipWeaponByName(from);
    inventory.EquipWeapon(*evolved, true);
    inventory.BannedWeaponsByPrestige.push_back(id);
    // The new record starts at level 0 like the equipped weapon, so later grants raise both from
    // the same base.
    playerData.Weapons().push_back({id, rarity, 0});
}

// Null comes back in two cases: the item was already held and has just gained a level, or no
// template exists for it. A caller that needs to tell them apart has to check the inventory
// beforehand.
Items::Item* GearOffer::GrantItem(ItemType id, Items::ItemInventory& inventory) const {
    if (Items::Item* held = inventory.GetItemByName(id)) {
        held->SetLevel(held->Level() + 1);
        if (auto* entry = playerData.GetItem(id)) ++entry->Level;
        return nullptr;
    }
    const auto* prestige = library.PrestigeItems() ? library.PrestigeItems()->GetItem(id) : nullptr;
    const auto* entry = library.Items() ? library.Items()->GetItem(id) : nullptr;
    // A prestige entry takes precedence over an ordinary one of the same id. If it has no template
    // the result is null, without falling back to the ordinary entry.
    Items::Item* model = prestige ? prestige->Template() : entry ? entry->Template() : nullptr;
    if (!model) return nullptr;
    playerData.Items().push_back({id, 0});
    model->SetLevel(0);
    inventory.EquipItem(*model);
    // The ternary covers the whole condition: the recipe is looked up only for a prestige item and
    // with a recipe table present. An ordinary item therefore removes nothing.
    if (const Recipe* recipe = prestige && recipes ? recipes->GetRecipeFromResult(id) : nullptr)
        for (const SORecipeElement* element : recipe->GetIngredients())
            if (const auto* part = dynamic_cast<const SORecipeItem*>(element)) {
                // Each item ingredient is banned, unequipped and struck from the run's data, so
                // that neither the inventory nor the next deal still shows it. Weapon ingredients
                // fail the cast and stay.
                inventory.BannedItemsByPrestige.push_back(part->Item);
                inventory.UnEquipItemByName(part->Item);
                playerData.RemoveItem(part->Item);
            }
    return model;
}

PowerUps::PowerUp* GearOffer::GrantPowerUp(PowerUpType id, PowerUps::PowerUpInventory& inventory) const {
    if (PowerUps::PowerUp* held = inventory.GetPowerUpByName(id)) {
        held->SetLevel(held->Level() + 1);
        // The record takes over the level the inventory reports after the raise instead of adding
        // one itself, so the two agree even if they had differed before.
        playerData.SetPowerUpLevel(id, held->Level());
        return nullptr;
    }
    const auto* entry = library.PowerUps() ? library.PowerUps()->GetPowerUp(id) : nullptr;
    PowerUps::PowerUp* model = entry ? entry->Template() : nullptr;
    // Checked before the run's data is touched, so an unknown id leaves no record behind.
    if (!model) return nullptr;
    playerData.PowerUps().push_back({id, 0});
    model->SetLevel(0);
    inventory.EquipPowerUp(*model);
    return model;
}

}  // namespace Drovenix::Gameplay
