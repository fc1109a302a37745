/*
 * Keeps a running damage total for each weapon and item the player gains. Announcing a player
 * rebuilds both lists from the gear it holds and adds the saved totals; equip events then add rows
 * or fold old ones into an evolved piece, and damage events add only to rows that exist. The
 * class-wide subscriptions last from Awake to destruction, while the inventory hooks belong to one
 * player and are replaced with it. Row order matters, because an evolved weapon takes over the
 * front row.
 */
#include "game/run/damage_match_stats.h"

#include <algorithm>

#include "game/items/item.h"
#include "game/items/item_inventory.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_ingame_gear.h"
#include "game/run/tables/so_recipes.h"
#include "game/run/tables/so_resume_gameplay_data.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<DamageMatchStats>();

// Gives the end iterator when the id has no row, so callers compare before they dereference.
// Adding or erasing rows can invalidate the result.
template <class Stats, class Id>
auto Find(Stats& stats, Id id) {
    return std::find_if(stats.begin(), stats.end(), [id](const auto& entry) { return entry.first == id; });
}

template <class Stats, class Id>
void AddUnlessPresent(Stats& stats, Id id) {
    if (Find(stats, id) == stats.end()) stats.emplace_back(id, 0);
}
}  // namespace

void DamageMatchStats::Describe(Schema<DamageMatchStats>& schema) {
    schema.Field("dataBase", &DamageMatchStats::dataBase).Field("recipes", &DamageMatchStats::recipes);
}

void DamageMatchStats::Awake() {
    // This registration is what lets In find the component from elsewhere in the run.
    if (RunContext* run = RunContext::Of(*this)) run->DamageStats = this;
    subscriptions += GameManager::OnPlayerSpawned.Subscribe(this, &DamageMatchStats::OnPlayerSpawned);
    subscriptions += Weapons::Weapon::OnWeaponDamage.Subscribe(this, &DamageMatchStats::OnWeaponDamage);
    subscriptions += Items::Item::OnItemDamage.Subscribe(this, &DamageMatchStats::OnItemDamage);
}

void DamageMatchStats::OnDestroy() {
    subscriptions.Clear();
    Detach();
}

void DamageMatchStats::Detach() {
    // Hooks go along with the reference, so the inventories of a former player can no longer add
    // rows here.
    playerHooks.Clear();
    player = nullptr;
}

// A second announcement of the same player starts the tables again from
// what it holds; attaching once keeps each gain from being counted twice.
void DamageMatchStats::OnPlayerSpawned(Player& spawned) {
    weaponStats.clear();
    itemStats.clear();
    if (player.Get() != &spawned) {
        Detach();
        player = spawned;
        if (spawned.WeaponsInventory)
            playerHooks += spawned.WeaponsInventory->OnWeaponEquiped.Subscribe(this, &DamageMatchStats::OnNewWeapon);
        if (spawned.ItemsInventory)
            playerHooks += spawned.ItemsInventory->OnItemEquiped.Subscribe(this, &DamageMatchStats::OnNewItem);
    }
    if (spawned.WeaponsInventory)
        for (const auto& weapon : spawned.WeaponsInventory->WeaponsList())
            if (weapon) AddUnlessPresent(weaponStats, weapon->Name);
    if (spawned.ItemsInventory)
        for (const auto& item : spawned.ItemsInventory->ItemsList())
            if (item) AddUnlessPresent(itemStats, item->Name);
    if (const SOResumeGameplayData* snapshot = RunContext::SnapshotOf(*this)) {
        for (const auto& saved : snapshot->weaponsDamageStats) {
            // Guarantees that the lookup on the next line finds a row, also for saved pieces the
            // player does not hold now. Held pieces start at 0, so a saved total of 1200 gives
            // 1200.
            AddUnlessPresent(weaponStats, saved.Weapon);
            Find(weaponStats, saved.Weapon)->second += saved.Damage;
        }
        for (const auto& saved : snapshot->itemsDamageStats) {
            AddUnlessPresent(itemStats, saved.Item);
            Find(itemStats, saved.Item)->second += saved.Damage;
        }
    }
}

// An evolved weapon takes over the main weapon, the first one counted.
void DamageMatchStats::OnNewWeapon(Weapons::Weapon& weapon) {
    // A weapon that already has a row keeps its total and its place.
    if (Find(weaponStats, weapon.Name) != weaponStats.end()) return;
    // Without the database or its prestige table, a new weapon counts as a plain one and starts at
    // 0.
    const bool evolved = dataBase && dataBase->PrestigeWeapons() && dataBase->PrestigeWeapons()->GetWeapon(weapon.Name);
    if (evolved && !weaponStats.empty()) {
        // Copied before the erase destroys the row. With totals of 500 and 200, an evolved weapon
        // takes the 500 and goes to the back, leaving 200 and 500.
        const int carried = weaponStats.front().second;
        weaponStats.erase(weaponStats.begin());
        weaponStats.emplace_back(weapon.Name, carried);
        return;
    }
    weaponStats.emplace_back(weapon.Name, 0);
}

// An evolved item takes over the items of its recipe.
void DamageMatchStats::OnNewItem(Items::Item& item) {
    if (Find(itemStats, item.Name) != itemStats.end()) return;
    float carried = 0;
    const bool evolved = dataBase && dataBase->PrestigeItems() && dataBase->PrestigeItems()->GetItem(item.Name);
    // The condition reads as (evolved && recipes): a plain item, or an evolved one without a
    // recipe, skips the loop and starts at 0.
    if (const Recipe* recipe = evolved && recipes ? recipes->GetRecipeFromResult(item.Name) : nullptr)
        for (const SORecipeElement* element : recipe->Ingredients())
            if (const auto* part = dynamic_cast<const SORecipeItem*>(element)) {
                // Looked up afresh for each ingredient, since the erase below invalidates earlier
                // iterators. Ingredients with totals of 300 and 150 leave one row of 450;
                // ingredients that are not items add nothing.
                auto found = Find(itemStats, part->Item);
                if (found == itemStats.end()) continue;
                carried += found->second;
                itemStats.erase(found);
            }
    itemStats.emplace_back(item.Name, carried);
}

// Damage by a weapon without a row is dropped rather than given a new row, so only gained or saved
// pieces appear in the totals.
void DamageMatchStats::OnWeaponDamage(WeaponType weapon, int value) {
    auto found = Find(weaponStats, weapon);
    if (found != weaponStats.end()) found->second += value;
}

void DamageMatchStats::OnItemDamage(ItemType item, float value) {
    auto found = Find(itemStats, item);
    if (found != itemStats.end()) found->second += value;
}

// Summed on each call, so the result follows the rows through evolutions with no separate counter
// to maintain; an empty list gives 0.
int DamageMatchStats::GetWeaponTotalDamage() const {
    int total = 0;
    for (const auto& [id, damage] : weaponStats) total += damage;
    return total;
}

float DamageMatchStats::GetItemTotalDamage() const {
    float total = 0;
    for (const auto& [id, damage] : itemStats) total += damage;
    return total;
}

}  // namespace Drovenix::Gameplay
