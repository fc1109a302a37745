/*
 * Equips and puts away the weapons of the state-machine bosses and binds the content keys of a
 * state's timing.
 */
#include "game/enemies/bosses/pool_boss.h"

#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {

Weapons::Weapon* StateMachineBoss::Hold(const Ref<Weapons::Weapon>& model) {
    return weaponInventory && model ? weaponInventory->EquipWeapon(*model, true) : nullptr;
}

void StateMachineBoss::PutAway(Ref<Weapons::Weapon>& held) {
    // Unequips by class, so `held` is read here before it is cleared. It is cleared even without
    // an inventory.
    if (weaponInventory && held) weaponInventory->UnEquipWeaponByType(held->Class());
    held = nullptr;
}

void PoolStateData::Describe(Schema<PoolStateData>& schema) {
    schema.Field("ExecutionCount", &PoolStateData::ExecutionCount)
        .Field("PreStateTime", &PoolStateData::PreStateTime)
        .Field("StateTime", &PoolStateData::StateTime)
        .Field("PostStateTime", &PoolStateData::PostStateTime);
}

}  // namespace Drovenix::Gameplay
