#pragma once

#include "engine/core/object.h"

namespace Drovenix::Data {
class SOSystemData;
}

namespace Brackenspire::Data::User {

class SOProgress;
class SOWallet;
class SOEnergy;
class SOBenefits;
class SOInventory;

/// The neighbours the mission records read and listen to, set in content
/// on the missions asset and handed to its records.
struct MissionsWiring {
    SOProgress* progress = nullptr;
    SOWallet* wallet = nullptr;
    SOEnergy* energy = nullptr;
    SOBenefits* benefits = nullptr;
    SOInventory* inventory = nullptr;
    Drovenix::Data::SOSystemData* systemData = nullptr;

    bool MissionsUnlocked() const;
    /// The neighbour if it is still there: records outlive nothing, but the
    /// assets may be unloaded in any order.
    template <class T>
    T* Live(T* asset) const {
        return asset && eng::ObjectTable::Find(asset->Id()) == asset ? asset : nullptr;
    }
};

}  // namespace Brackenspire::Data::User
