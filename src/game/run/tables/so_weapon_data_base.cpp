/*
 * Splits the run's weapons into a melee and a shooting table by the class of their template, then
 * indexes both by weapon id. Gather has to fill the lists before the first look-up, because the
 * maps are built from the rows as they stand at that moment.
 */
#include "game/run/tables/so_weapon_data_base.h"

#include "game/data/catalogues/table_index.h"
#include "game/run/tables/so_ingame_gear.h"
#include "game/weapons/melee_weapons.h"

namespace Drovenix::Data {

namespace {
const bool registered = RegisterClasses<SOWeaponDataBase>();
}  // namespace

void SOWeaponDataBase::Describe(Schema<SOWeaponDataBase>& schema) { schema.Field("gears", &SOWeaponDataBase::gears); }

void SOWeaponDataBase::Gather() {
    // Emptied first, so that enabling the asset again does not add each weapon twice.
    meleeWeapons.clear();
    projectileWeapons.clear();
    if (!gears) return;
    auto add = [this](WeaponEnum id, const Weapons::Weapon* weapon) {
        if (!weapon) return;
        // The template's class decides, whichever catalogue it came from: whatever is not a
        // MeleeWeapon lands among the shooting ones.
        if (dynamic_cast<const Weapons::MeleeWeapon*>(weapon))
            meleeWeapons.push_back({id, weapon->Progresion()});
        else
            projectileWeapons.push_back({id, weapon->Progresion()});
    };
    if (const auto* list = gears->Weapons())
        for (const auto* weapon : list->Weapons())
            if (weapon) add(weapon->Id(), weapon->Template());
    if (const auto* list = gears->PrestigeWeapons())
        for (const auto* weapon : list->PrestigeWeapons())
            if (weapon) add(weapon->Id(), weapon->Template());
}

void SOWeaponDataBase::Initialize() const {
    // Both maps are built together, whichever of the two look-ups asks first.
    melee = IndexRows<WeaponEnum>(
        meleeWeapons, [](const MeleeEntry& row) { return row.ID; }, "the melee weapons' table");
    projectile = IndexRows<WeaponEnum>(
        projectileWeapons, [](const ProjectileEntry& row) { return row.ID; }, "the shooting weapons' table");
}

const std::unordered_map<WeaponEnum, SOWeaponDataBase::MeleeEntry>& SOWeaponDataBase::Melee() const {
    return Indexed(melee);
}

const std::unordered_map<WeaponEnum, SOWeaponDataBase::ProjectileEntry>& SOWeaponDataBase::Projectile() const {
    return Indexed(projectile);
}

}  // namespace Drovenix::Data
