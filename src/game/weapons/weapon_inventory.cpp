/*
 * Holds a character's weapons as clones of templates and finds them by body, class or name. The
 * weapons list and the table of keys change together: EquipWeapon adds to both, and Queue takes a
 * weapon out of both and defers its destruction to LateUpdate. Initialize must come first, because
 * it sets the character that owners and fallback keys are taken from.
 */
#include "game/weapons/weapon_inventory.h"

#include "game/characters/character.h"
#include "game/common/code_tools.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<WeaponInventory>();
constexpr const char* NotFound = "Unequip weapon error, weapon not found";
}  // namespace

void WeaponInventory::Describe(Schema<WeaponInventory>&) {}

void WeaponInventory::Initialize(Character& owner, const std::vector<Ref<Weapon>>& templates) {
    // Set before the loop below, since EquipWeapon gives each clone this character as its owner.
    character = owner;
    weaponsToDestroy.clear();
    table.clear();
    BannedWeaponsByPrestige.clear();
    weapons.clear();
    for (const auto& weaponTemplate : templates)
        if (weaponTemplate) EquipWeapon(*weaponTemplate, true);
}

Body2D* WeaponInventory::KeyOf(const Weapon& weapon) const {
    if (Body2D* own = weapon.Trigger()) return own;
    // Weapons without a trigger share the owner's body as their key, so a character with a body
    // can hold only one of them at a time.
    return character ? character->Body() : nullptr;
}

Weapon* WeaponInventory::EquipWeapon(const Weapon& weaponTemplate, bool setLevel) {
    Weapon& clone = Instantiate(weaponTemplate, &Object());
    clone.SetOwner(character.Get());
    if (setLevel) clone.SetLevel(weaponTemplate.Level());
    Body2D* key = KeyOf(clone);
    // The clone has to exist before this test because its key may be its own trigger; when the key
    // is taken, the clone is destroyed and the caller gets null.
    if (key && WeaponUnder(*key)) {
        LogError("Two weapons under one key on " + Object().Path());
        eng::Destroy(clone.Object());
        return nullptr;
    }
    weapons.emplace_back(clone);
    table.emplace_back(key, &clone);
    if (OnWeaponEquiped.HasSubscribers()) OnWeaponEquiped(clone);
    return &clone;
}

Weapon* WeaponInventory::WeaponUnder(const Body2D& key) const {
    for (const auto& [body, weapon] : table)
        if (body.Id() == key.Id()) return weapon.Get();
    return nullptr;
}

void WeaponInventory::Queue(std::size_t index) {
    // A copy of the Ref, not a reference into the list, because the slot is erased below while the
    // weapon is still needed for the table.
    Ref<Weapon> weapon = weapons[index];
    weaponsToDestroy.push_back(weapon);
    // The late step may be resting, and without this call the queued weapon would wait there.
    WakeLateUpdate();
    std::erase_if(table, [&](const auto& entry) { return entry.second == weapon; });
    weapons.erase(weapons.begin() + static_cast<std::ptrdiff_t>(index));
}

void WeaponInventory::UnEquipWeapon(Weapon& weapon) {
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i] == &weapon) return Queue(i);
    CodeTools::LogError(NotFound);
}

void WeaponInventory::UnEquipWeaponByType(const ClassInfo& weaponType) {
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i] && &weapons[i]->Class() == &weaponType) return Queue(i);
    CodeTools::LogError(NotFound);
}

void WeaponInventory::UnEquipWeaponByName(WeaponType weaponType) {
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i] && weapons[i]->Name == weaponType) return Queue(i);
    CodeTools::LogError(NotFound);
}

Weapon* WeaponInventory::GetWeaponByName(WeaponType weaponName) const {
    for (const auto& weapon : weapons)
        if (weapon && weapon->Name == weaponName) return weapon.Get();
    return nullptr;
}

void WeaponInventory::ClearForPooling() {
    // Destroys at once instead of queueing, so pooling does not depend on a later LateUpdate.
    for (const auto& [body, weapon] : table)
        if (weapon) eng::Destroy(weapon->Object());
    table.clear();
    weapons.clear();
}

// An enemy's weapons stay for its life: its inventory waits off the late
// step until one is dropped.
void WeaponInventory::LateUpdate() {
    // Rest comes only on a step that starts with an empty queue: the step that destroys weapons
    // leaves the inventory awake, and the next one puts it to rest if nothing was added.
    if (weaponsToDestroy.empty()) RestLateUpdate();
    while (!weaponsToDestroy.empty()) {
        Ref<Weapon> weapon = weaponsToDestroy.back();
        weaponsToDestroy.pop_back();
        // A queued weapon may already have been destroyed elsewhere, which leaves its Ref empty.
        if (weapon) eng::Destroy(weapon->Object());
    }
}

}  // namespace Drovenix::Weapons
