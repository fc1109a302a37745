#pragma once

#include <utility>
#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/common/gear_fwd.h"
#include "game/data/records/gear_types.h"
#include "game/items/item_type.h"
#include "game/run/run_context.h"

namespace Drovenix::Gameplay {

/// The damage the player's weapons and items have dealt this run, one total
/// per piece in the order they were gained. An evolution takes over the
/// totals of what it evolved from, so it shows the damage of its whole line.
/// Damage by pieces the player does not hold is not counted.
class DamageMatchStats final : public Component {
public:
    static void Describe(Schema<DamageMatchStats>& schema);
    /// The damage of the run `from` plays in; null outside one.
    static DamageMatchStats* In(const Component& from) { return RunContext::PieceOf(from, &RunContext::DamageStats); }

    const std::vector<std::pair<WeaponType, int>>& WeaponStats() const { return weaponStats; }
    const std::vector<std::pair<ItemType, float>>& ItemStats() const { return itemStats; }
    int GetWeaponTotalDamage() const;
    float GetItemTotalDamage() const;
    float TotalDamage() const { return static_cast<float>(GetWeaponTotalDamage()) + GetItemTotalDamage(); }

    void OnPlayerSpawned(Player& player);
    void OnNewWeapon(Weapons::Weapon& weapon);
    void OnNewItem(Items::Item& item);

    SOIngameGears* dataBase = nullptr;
    SORecipes* recipes = nullptr;

private:
    void Awake() override;
    void OnDestroy() override;
    void OnWeaponDamage(WeaponType weapon, int value);
    void OnItemDamage(ItemType item, float value);
    void Detach();

    std::vector<std::pair<WeaponType, int>> weaponStats;
    std::vector<std::pair<ItemType, float>> itemStats;
    Ref<Player> player;
    Subscriptions subscriptions;
    Subscriptions playerHooks;
};

}  // namespace Drovenix::Gameplay
