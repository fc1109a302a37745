/*
 * Swaps and levels the survivor's gear from a list of slots, with one template serving items,
 * power-ups and weapons. What differs between the kinds sits in two sets of specialisations:
 * Holding reaches the inventory and namesOf gives the layout names. A button runs Change or
 * Upgrade, which ask the current slot for its template, look up the player's inventory and act on
 * the piece held there. The index ties the panel to that inventory, and ShowSelector sets it back
 * to 0 when a player spawns.
 */
#include "game/services/tools/gear_selectors.h"

#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/characters/character.h"
#include "game/common/shown.h"
#include "game/items/item_inventory.h"
#include "game/power_ups/power_up.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/run/run.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Tools {

namespace {

// How each kind of gear is held: its inventory on the survivor and how a piece
// is taken away, given and found there.
template <class Inventory, auto inventoryOf>
struct HeldIn {
    using In = Inventory;
    // When true, the level label is also written as the selector shows and as the gear changes;
    // kinds that leave it false write the label from Upgrade alone.
    static constexpr bool levelOnChange = false;
    static Inventory* Of(Gameplay::Character& character) { return (character.*inventoryOf).Get(); }
};

// Declared without a body, so a kind that lacks a specialisation fails to compile instead of
// running on some default.
template <class Gear>
struct Holding;

template <>
struct Holding<Items::Item> : HeldIn<Items::ItemInventory, &Gameplay::Character::ItemsInventory> {
    // Removal goes by class and the lookup below by Name, so the template serves as a key and need
    // not be the very object the inventory holds.
    static void Remove(In& inventory, const Items::Item& gear) { inventory.UnEquipItemByType(gear.Class()); }
    static void Equip(In& inventory, const Items::Item& gear) { inventory.EquipItem(gear); }
    static Items::Item* Held(const In& inventory, const Items::Item& gear) {
        return inventory.GetItemByName(gear.Name);
    }
};

template <>
struct Holding<PowerUps::PowerUp> : HeldIn<PowerUps::PowerUpInventory, &Gameplay::Character::PowerUpInventory> {
    static void Remove(In& inventory, const PowerUps::PowerUp& gear) { inventory.UnequipPowerUpByType(gear.Class()); }
    static void Equip(In& inventory, const PowerUps::PowerUp& gear) { inventory.EquipPowerUp(gear); }
    static PowerUps::PowerUp* Held(const In& inventory, const PowerUps::PowerUp& gear) {
        return inventory.GetPowerUpByName(gear.Name);
    }
};

/// A weapon slot always holds a weapon; a new held weapon takes its template's level.
template <>
struct Holding<Weapons::Weapon> : HeldIn<Weapons::WeaponInventory, &Gameplay::Character::WeaponsInventory> {
    static constexpr bool levelOnChange = true;
    static void Remove(In& inventory, const Weapons::Weapon& gear) { inventory.UnEquipWeaponByType(gear.Class()); }
    static void Equip(In& inventory, const Weapons::Weapon& gear) { inventory.EquipWeapon(gear, true); }
    static Weapons::Weapon* Held(const In& inventory, const Weapons::Weapon& gear) {
        return inventory.GetWeaponByName(gear.Name);
    }
};

// The names a kind goes by in layouts: its component, its list and index,
// a slot's template, and the buttons' methods.
struct SelectorNames {
    const char* component;
    const char* slots;
    const char* index;
    const char* slotGear;
    const char* change;
    const char* up;
    const char* down;
};

// The general case holds null pointers and compiles for any kind. A new kind therefore needs its
// own names here, besides a Holding, a registration and the instantiations at the end.
template <class Gear>
constexpr SelectorNames namesOf{};
template <>
constexpr SelectorNames namesOf<Items::Item>{"ItemSelector", "items",       "itemIndex",    "item",
                                             "ChangeItem",   "UpgradeItem", "DowngradeItem"};
template <>
constexpr SelectorNames namesOf<PowerUps::PowerUp>{"PowerUpSelector", "powerUps",       "powerUpIndex",    "powerUp",
                                                   "ChangePowerUp",   "UpgradePowerUp", "DowngradePowerUp"};
template <>
constexpr SelectorNames namesOf<Weapons::Weapon>{"WeaponSelector", "weapons",       "weaponIndex",    "weapon",
                                                 "ChangeWeapon",   "UpgradeWeapon", "DowngradeWeapon"};

template <class Gear>
typename Holding<Gear>::In* HeldInventory() {
    // Asked for on each call rather than kept, so the result belongs to the current player. It is
    // null when there is no player, and callers check for that.
    Gameplay::Player* player = Gameplay::Run::ThePlayer();
    return player ? Holding<Gear>::Of(*player) : nullptr;
}

// Registration happens as these constants are initialised. The names are constexpr, so they are
// ready by then whatever the order of initialisation.
const auto registeredItems = RegisterClass<ItemSelector>(namesOf<Items::Item>.component);
const auto registeredPowerUps = RegisterClass<PowerUpSelector>(namesOf<PowerUps::PowerUp>.component);
const auto registeredWeapons = RegisterClass<WeaponSelector>(namesOf<Weapons::Weapon>.component);
}  // namespace

template <class GearT>
const GearT* GearSlotOf<GearT>::Gear() const {
    return gear.empty() ? nullptr : Templates::Get(gear).Get<GearT>();
}

template <class GearT>
void GearSlotOf<GearT>::Describe(Schema<GearSlotOf>& schema) {
    schema.Field("portrait", &GearSlotOf::portrait).Field(namesOf<GearT>.slotGear, &GearSlotOf::gear);
}

template <class GearT>
void GearSelectorOf<GearT>::Describe(Schema<GearSelectorOf>& schema) {
    constexpr SelectorNames names = namesOf<GearT>;
    // The kind's own strings decide what a layout binds to: for weapons the list is read from
    // "weapons", and "UpgradeWeapon" runs LevelUp, which is Upgrade(1).
    schema.Field("selector", &GearSelectorOf::selector)
        .Field("portrait", &GearSelectorOf::portrait)
        .Field("level", &GearSelectorOf::level)
        .Field(names.slots, &GearSelectorOf::slots)
        .Field(names.index, &GearSelectorOf::index)
        .Method("HideSelector", &GearSelectorOf::HideSelector)
        .Method(names.change, &GearSelectorOf::Change)
        .Method(names.up, &GearSelectorOf::LevelUp)
        .Method(names.down, &GearSelectorOf::LevelDown);
}

template <class GearT>
void GearSelectorOf<GearT>::OnEnable() {
    run += Gameplay::GameManager::OnPlayerSpawned.Subscribe(this, &GearSelectorOf::ShowSelector);
    run += Gameplay::GameManager::OnGameEnded.Subscribe(this, &GearSelectorOf::OnGameEnded);
}

template <class GearT>
void GearSelectorOf<GearT>::OnDisable() {
    run.Clear();
}

template <class GearT>
void GearSelectorOf<GearT>::ShowPortrait() {
    // An index past the end, as with an empty list, leaves the old sprite in place.
    if (eng::Image* image = portrait.Get(); image && index < static_cast<int>(slots.size()))
        image->sprite = slots[static_cast<std::size_t>(index)].portrait;
}

template <class GearT>
void GearSelectorOf<GearT>::ShowLevel(int value) {
    if (eng::Text* text = level.Get()) text->SetText(std::to_string(value));
}

template <class GearT>
void GearSelectorOf<GearT>::ShowSelector(Gameplay::Player&) {
    // Showing gives the survivor nothing: the panel returns to the first slot and, for weapons,
    // reads the level of the piece already held under that slot's name.
    SetShown(selector, true);
    index = 0;
    ShowPortrait();
    if constexpr (Holding<Gear>::levelOnChange) {
        const Gear* gear = slots.empty() ? nullptr : slots.front().Gear();
        auto* inventory = HeldInventory<Gear>();
        if (const Gear* held = gear && inventory ? Holding<Gear>::Held(*inventory, *gear) : nullptr)
            ShowLevel(held->Level());
    }
}

template <class GearT>
void GearSelectorOf<GearT>::HideSelector() {
    SetShown(selector, false);
}

template <class GearT>
void GearSelectorOf<GearT>::Change() {
    if (slots.empty()) return;
    auto* inventory = HeldInventory<Gear>();
    // Leaving before the index moves keeps the portrait from advancing to gear that could not be
    // given.
    if (!inventory) return;
    // Gear of the slot left that the survivor no longer holds (or never did) has nothing to take away.
    if (const Gear* leaving = slots[static_cast<std::size_t>(index)].Gear();
        leaving && Holding<Gear>::Held(*inventory, *leaving))
        Holding<Gear>::Remove(*inventory, *leaving);
    // Wraps at the end: with three slots, 2 becomes (2 + 1) % 3 = 0. The step must follow the
    // removal, which needs the old index.
    index = (index + 1) % static_cast<int>(slots.size());
    ShowPortrait();
    const Gear* coming = slots[static_cast<std::size_t>(index)].Gear();
    // A slot without a template ends here: the old gear is gone, the portrait has moved on and
    // nothing is given.
    if (!coming) return;
    // The new weapon takes its template's level, whatever one of its kind held before.
    if constexpr (Holding<Gear>::levelOnChange) ShowLevel(coming->Level());
    Holding<Gear>::Equip(*inventory, *coming);
}

template <class GearT>
void GearSelectorOf<GearT>::Upgrade(int step) {
    if (slots.empty()) return;
    const Gear* gear = slots[static_cast<std::size_t>(index)].Gear();
    auto* inventory = HeldInventory<Gear>();
    if (!gear || !inventory) return;
    // The slot's template is const; the piece to level is the one the inventory holds under the
    // same name. If it holds none, level and label stay as they are.
    Gear* held = Holding<Gear>::Held(*inventory, *gear);
    if (!held) return;
    held->SetLevel(held->Level() + step);
    // Read back from the piece rather than computed, so the label shows the level it really has
    // after SetLevel.
    ShowLevel(held->Level());
}

// The members are defined in this source file, so other files can link only against the kinds
// instantiated here.
template struct GearSlotOf<Items::Item>;
template struct GearSlotOf<PowerUps::PowerUp>;
template struct GearSlotOf<Weapons::Weapon>;
template class GearSelectorOf<Items::Item>;
template class GearSelectorOf<PowerUps::PowerUp>;
template class GearSelectorOf<Weapons::Weapon>;

}  // namespace Drovenix::Tools
