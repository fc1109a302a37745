#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/common/gear_fwd.h"
#include "game/data/catalogues/table_index.h"
#include "game/run/legacy/legacy_ids.h"

namespace Drovenix::Data {

/// Stands for no item or no power-up in the object tables.
inline constexpr ItemEnum NoItem = static_cast<ItemEnum>(1000);
inline constexpr PowerUpEnum NoPowerUp = static_cast<PowerUpEnum>(1000);

/// Every weapon, item and power-up a run knows, each with its template,
/// portrait, texts and what it evolves with, looked up by its identifier.
///
/// The lists are gathered from the run's catalogues and recipes when the
/// table is read, so a piece brought by its own content folder is in it;
/// the look-ups are built from the lists on the first read and kept.
class SOObjectsDataBase final : public DataAsset, IndexedOnFirstRead<SOObjectsDataBase> {
public:
    struct WeaponEntry {
        WeaponEnum WeaponType = WeaponEnum::NotNeeded;
        Ref<Weapons::Weapon> WeaponPrefab;
        Brackenspire::Data::Rarity WeaponRarity = Brackenspire::Data::Rarity::Common;
        std::string WeaponPortrait;
        std::string name;
        /// One line per card level.
        std::vector<std::string> description;
        std::string effectsDescription;
        /// The power-up that evolves it, and what it evolves into.
        PowerUpEnum MakePresigeWithPowerup = NoPowerUp;
        WeaponEnum prestigeVersion = WeaponEnum::NotNeeded;
        /// An evolved weapon, and the weapon and power-up it is made of.
        bool Prestige = false;
        WeaponEnum weaponComponent = WeaponEnum::NotNeeded;
        PowerUpEnum PowerUpComponent = NoPowerUp;
    };
    struct ItemEntry {
        ItemEnum ItemType = NoItem;
        Ref<Items::Item> ItemPrefab;
        std::string ItemPortrait;
        std::string name;
        std::vector<std::string> description;
        /// The item or power-up that, held beside it, evolves it.
        ItemEnum MakePrestigeWithItem = NoItem;
        PowerUpEnum MakePresigeWithPowerup = NoPowerUp;
        /// An evolved item, and what it is made of.
        bool Prestige = false;
        std::vector<ItemEnum> ItemComponents;
        std::vector<PowerUpEnum> PowerUpComponents;
    };
    struct PowerUpEntry {
        PowerUpEnum PowerUpType = NoPowerUp;
        Ref<PowerUps::PowerUp> PowerUpPrefab;
        std::string PowerUpPortrait;
        std::string name;
        std::vector<std::string> description;
        /// What it evolves with: an item, or a weapon.
        ItemEnum OtherPrestigeComponent = NoItem;
        bool OtherPrestigeWeapon = false;
    };

    using WeaponTable = std::unordered_map<WeaponEnum, WeaponEntry>;
    using ItemTable = std::unordered_map<ItemEnum, ItemEntry>;
    using PowerUpTable = std::unordered_map<PowerUpEnum, PowerUpEntry>;

    std::vector<WeaponEntry> weapons;
    std::vector<ItemEntry> items;
    std::vector<PowerUpEntry> powerups;

    /// Each builds all three look-ups on the first read of any of them.
    const WeaponTable& Weapons() const;
    const ItemTable& Items() const;
    const PowerUpTable& PowerUps() const;
    void SetWeapons(WeaponTable table);
    void SetItems(ItemTable table);
    void SetPowerUps(PowerUpTable table);

    /// Fills the lists from the catalogues, base pieces before evolved ones.
    void Gather();
    void OnEnableAsset() override { Gather(); }

    static void Describe(Schema<SOObjectsDataBase>& schema);

private:
    friend IndexedOnFirstRead<SOObjectsDataBase>;
    void Initialize() const;

    Gameplay::SOIngameGears* gears = nullptr;
    Gameplay::SORecipes* recipes = nullptr;
    mutable WeaponTable weaponTable;
    mutable ItemTable itemTable;
    mutable PowerUpTable powerUpTable;
};

}  // namespace Drovenix::Data
