#include "game/services/tools/gear_selectors.h"

#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/characters/character.h"
#include "game/common/shown.h"
#include "game/items/item_inventory.h"
#include "game/power_ups/power_up.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Tools {

namespace {
const auto registeredItems = RegisterClass<ItemSelector>("ItemSelector");
const auto registeredPowerUps = RegisterClass<PowerUpSelector>("PowerUpSelector");
const auto registeredWeapons = RegisterClass<WeaponSelector>("WeaponSelector");
}  // namespace

template <class Gear>
const Gear* SlotGearOf(const std::string& path) {
    return path.empty() ? nullptr : Templates::Get(path).Get<Gear>();
}

template const Items::Item* SlotGearOf<Items::Item>(const std::string&);
template const PowerUps::PowerUp* SlotGearOf<PowerUps::PowerUp>(const std::string&);
template const Weapons::Weapon* SlotGearOf<Weapons::Weapon>(const std::string&);

void ItemSlot::Describe(Schema<ItemSlot>& schema) {
    schema.Field("portrait", &ItemSlot::portrait).Field("item", &ItemSlot::item);
}

void PowerUpSlot::Describe(Schema<PowerUpSlot>& schema) {
    schema.Field("portrait", &PowerUpSlot::portrait).Field("powerUp", &PowerUpSlot::powerUp);
}

void WeaponSlot::Describe(Schema<WeaponSlot>& schema) {
    schema.Field("portrait", &WeaponSlot::portrait).Field("weapon", &WeaponSlot::weapon);
}

// How each kind of gear is held.

ItemKind::Inventory* ItemKind::Of(Gameplay::Character& character) { return character.ItemsInventory.Get(); }
void ItemKind::Remove(Inventory& inventory, const Gear& gear) { inventory.UnEquipItemByType(gear.Class()); }
void ItemKind::Equip(Inventory& inventory, const Gear& gear) { inventory.EquipItem(gear); }
ItemKind::Gear* ItemKind::Held(const Inventory& inventory, const Gear& gear) {
    return inventory.GetItemByName(gear.Name);
}
int ItemKind::LevelOf(const Gear& gear) { return gear.Level(); }
void ItemKind::SetLevel(Gear& gear, int value) { gear.SetLevel(value); }

PowerUpKind::Inventory* PowerUpKind::Of(Gameplay::Character& character) { return character.PowerUpInventory.Get(); }
void PowerUpKind::Remove(Inventory& inventory, const Gear& gear) { inventory.UnequipPowerUpByType(gear.Class()); }
void PowerUpKind::Equip(Inventory& inventory, const Gear& gear) { inventory.EquipPowerUp(gear); }
PowerUpKind::Gear* PowerUpKind::Held(const Inventory& inventory, const Gear& gear) {
    return inventory.GetPowerUpByName(gear.Name);
}
int PowerUpKind::LevelOf(const Gear& gear) { return gear.Level(); }
void PowerUpKind::SetLevel(Gear& gear, int value) { gear.SetLevel(value); }

WeaponKind::Inventory* WeaponKind::Of(Gameplay::Character& character) { return character.WeaponsInventory.Get(); }
void WeaponKind::Remove(Inventory& inventory, const Gear& gear) { inventory.UnEquipWeaponByType(gear.Class()); }
void WeaponKind::Equip(Inventory& inventory, const Gear& gear) { inventory.EquipWeapon(gear, true); }
WeaponKind::Gear* WeaponKind::Held(const Inventory& inventory, const Gear& gear) {
    return inventory.GetWeaponByName(gear.Name);
}
int WeaponKind::LevelOf(const Gear& gear) { return gear.Level(); }
void WeaponKind::SetLevel(Gear& gear, int value) { gear.SetLevel(value); }

// The selector.

template <class Kind>
void GearSelectorOf<Kind>::OnEnable() {
    Gameplay::GameManager::OnPlayerSpawned.Add(this, &GearSelectorOf::ShowSelector);
    Gameplay::GameManager::OnGameEnded.Add(this, &GearSelectorOf::OnGameEnded);
}

template <class Kind>
void GearSelectorOf<Kind>::OnDisable() {
    Gameplay::GameManager::OnPlayerSpawned.RemoveAll(this);
    Gameplay::GameManager::OnGameEnded.RemoveAll(this);
}

template <class Kind>
typename Kind::Inventory* GearSelectorOf<Kind>::Inventory() const {
    auto* manager = Gameplay::GameManager::Instance();
    Gameplay::Player* player = manager ? manager->GetPlayer() : nullptr;
    return player ? Kind::Of(*player) : nullptr;
}

template <class Kind>
void GearSelectorOf<Kind>::ShowPortrait() {
    if (eng::Image* image = portrait.Get(); image && index < static_cast<int>(slots.size()))
        image->sprite = slots[static_cast<std::size_t>(index)].portrait;
}

template <class Kind>
void GearSelectorOf<Kind>::ShowLevel(int value) {
    if (eng::Text* text = level.Get()) text->SetText(std::to_string(value));
}

template <class Kind>
void GearSelectorOf<Kind>::ShowSelector(Gameplay::Player&) {
    SetShown(selector, true);
    index = 0;
    ShowPortrait();
    if constexpr (Kind::levelOnChange) {
        const Gear* gear = slots.empty() ? nullptr : slots.front().Gear();
        auto* inventory = Inventory();
        if (const Gear* held = gear && inventory ? Kind::Held(*inventory, *gear) : nullptr)
            ShowLevel(Kind::LevelOf(*held));
    }
}

template <class Kind>
void GearSelectorOf<Kind>::HideSelector() {
    SetShown(selector, false);
}

template <class Kind>
void GearSelectorOf<Kind>::Change() {
    if (slots.empty()) return;
    auto* inventory = Inventory();
    if (!inventory) return;
    // Gear of the slot left that the survivor no longer holds (or never did) has nothing to take away.
    if (const Gear* leaving = slots[static_cast<std::size_t>(index)].Gear();
        leaving && Kind::Held(*inventory, *leaving))
        Kind::Remove(*inventory, *leaving);
    index = (index + 1) % static_cast<int>(slots.size());
    ShowPortrait();
    const Gear* coming = slots[static_cast<std::size_t>(index)].Gear();
    if (!coming) return;
    // The new weapon takes its template's level, whatever one of its kind held before.
    if constexpr (Kind::levelOnChange) ShowLevel(Kind::LevelOf(*coming));
    Kind::Equip(*inventory, *coming);
}

template <class Kind>
void GearSelectorOf<Kind>::Upgrade(int step) {
    if (slots.empty()) return;
    const Gear* gear = slots[static_cast<std::size_t>(index)].Gear();
    auto* inventory = Inventory();
    if (!gear || !inventory) return;
    Gear* held = Kind::Held(*inventory, *gear);
    if (!held) return;
    Kind::SetLevel(*held, Kind::LevelOf(*held) + step);
    ShowLevel(Kind::LevelOf(*held));
}

template class GearSelectorOf<ItemKind>;
template class GearSelectorOf<PowerUpKind>;
template class GearSelectorOf<WeaponKind>;

void ItemSelector::Describe(Schema<ItemSelector>& schema) {
    DescribeSelector(schema, "items", "itemIndex");
    schema.Method("ChangeItem", &ItemSelector::ChangeItem)
        .Method("UpgradeItem", &ItemSelector::UpgradeItem)
        .Method("DowngradeItem", &ItemSelector::DowngradeItem);
}

void PowerUpSelector::Describe(Schema<PowerUpSelector>& schema) {
    DescribeSelector(schema, "powerUps", "powerUpIndex");
    schema.Method("ChangePowerUp", &PowerUpSelector::ChangePowerUp)
        .Method("UpgradePowerUp", &PowerUpSelector::UpgradePowerUp)
        .Method("DowngradePowerUp", &PowerUpSelector::DowngradePowerUp);
}

void WeaponSelector::Describe(Schema<WeaponSelector>& schema) {
    DescribeSelector(schema, "weapons", "weaponIndex");
    schema.Method("ChangeWeapon", &WeaponSelector::ChangeWeapon)
        .Method("UpgradeWeapon", &WeaponSelector::UpgradeWeapon)
        .Method("DowngradeWeapon", &WeaponSelector::DowngradeWeapon);
}

}  // namespace Drovenix::Tools
