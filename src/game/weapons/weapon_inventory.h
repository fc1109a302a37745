#pragma once

#include <utility>
#include <vector>

#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

/// One character's weapons during a run: copies of weapon templates under
/// its own object, listed in equip order and keyed by their targeting body
/// (or the owner's body for a weapon without one). Unequipped weapons keep
/// working until the end of the frame, then go.
class WeaponInventory final : public Component {
public:
    static void Describe(Schema<WeaponInventory>& schema);

    Event<Weapon&> OnWeaponEquiped;

    void Initialize(Character& character, const std::vector<Ref<Weapon>>& templates);
    Weapon* EquipWeapon(const Weapon& weapon, bool setLevel);
    void UnEquipWeapon(Weapon& weapon);
    /// The first weapon of exactly this class.
    void UnEquipWeaponByType(const ClassInfo& weaponType);
    void UnEquipWeaponByName(WeaponType weaponType);
    Weapon* GetWeaponByName(WeaponType weaponName) const;
    /// The weapon held under this key, or null.
    Weapon* WeaponUnder(const Body2D& key) const;

    const std::vector<Ref<Weapon>>& WeaponsList() const { return weapons; }
    const std::vector<std::pair<Ref<Body2D>, Ref<Weapon>>>& Weapons() const { return table; }
    std::vector<WeaponType> BannedWeaponsByPrestige;
    /// Destroys every weapon at once and empties the tables (pooling).
    void ClearForPooling();

private:
    void LateUpdate() override;
    Body2D* KeyOf(const Weapon& weapon) const;
    void Queue(std::size_t index);

    std::vector<std::pair<Ref<Body2D>, Ref<Weapon>>> table;
    std::vector<Ref<Weapon>> weapons;
    std::vector<Ref<Weapon>> weaponsToDestroy;
    Ref<Character> character;
};

}  // namespace Drovenix::Weapons
