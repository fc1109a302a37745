#pragma once

#include <unordered_map>
#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/catalogues/table_index.h"
#include "game/run/legacy/legacy_ids.h"

namespace Drovenix::Weapons {
class SOWeaponProgression;
}

namespace Drovenix::Data {

/// The level tables of the run's weapons, the melee ones apart from those
/// that shoot, looked up by weapon. The lists are gathered from the run's
/// weapon catalogues when the table is read; the look-ups are built on the
/// first read.
class SOWeaponDataBase final : public DataAsset, IndexedOnFirstRead<SOWeaponDataBase> {
public:
    struct MeleeEntry {
        WeaponEnum ID = WeaponEnum::NotNeeded;
        Weapons::SOWeaponProgression* Data = nullptr;
    };
    struct ProjectileEntry {
        WeaponEnum ID = WeaponEnum::NotNeeded;
        Weapons::SOWeaponProgression* Data = nullptr;
    };

    std::vector<MeleeEntry> meleeWeapons;
    std::vector<ProjectileEntry> projectileWeapons;

    const std::unordered_map<WeaponEnum, MeleeEntry>& Melee() const;
    const std::unordered_map<WeaponEnum, ProjectileEntry>& Projectile() const;

    void Gather();
    void OnEnableAsset() override { Gather(); }

    static void Describe(Schema<SOWeaponDataBase>& schema);

private:
    friend IndexedOnFirstRead<SOWeaponDataBase>;
    void Initialize() const;

    Gameplay::SOIngameGears* gears = nullptr;
    mutable std::unordered_map<WeaponEnum, MeleeEntry> melee;
    mutable std::unordered_map<WeaponEnum, ProjectileEntry> projectile;
};

}  // namespace Drovenix::Data
