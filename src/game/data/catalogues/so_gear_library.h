#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/data/catalogues/so_gear.h"

namespace Brackenspire::Data::Items {

/// A list of gear looked up by id. The map is built from the list on the
/// first look-up and kept; two entries with one id make that look-up fail.
template <class Gear, class IdType>
class GearLibrary {
public:
    Gear* Find(IdType id) const {
        if (!byId) {
            auto built = std::make_unique<std::map<IdType, Gear*>>();
            for (Gear* gear : entries)
                if (gear && !built->emplace(gear->Id(), gear).second)
                    throw ContentError("the gear library holds " + std::string(NameOf(gear->Id())) + " twice");
            byId = std::move(built);
        }
        auto it = byId->find(id);
        return it == byId->end() ? nullptr : it->second;
    }

protected:
    std::vector<Gear*> entries;
    mutable std::unique_ptr<std::map<IdType, Gear*>> byId;
};

class SOWeapons final : public DataAsset, public GearLibrary<SOWeapon, WeaponType> {
public:
    SOWeapon* GetWeapon(WeaponType id) const { return Find(id); }
    const std::vector<SOWeapon*>& Weapons() const { return entries; }
    static void Describe(Schema<SOWeapons>& schema);
};

class SOEquipments final : public DataAsset, public GearLibrary<SOEquipment, EquipmentType> {
public:
    SOEquipment* GetEquipment(EquipmentType id) const { return Find(id); }
    const std::vector<SOEquipment*>& Equipments() const { return entries; }
    static void Describe(Schema<SOEquipments>& schema);
};

}  // namespace Brackenspire::Data::Items
