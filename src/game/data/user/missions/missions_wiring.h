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
    eng::Ref<SOProgress> progress;
    eng::Ref<SOWallet> wallet;
    eng::Ref<SOEnergy> energy;
    eng::Ref<SOBenefits> benefits;
    eng::Ref<SOInventory> inventory;
    eng::Ref<Drovenix::Data::SOSystemData> systemData;

    bool MissionsUnlocked() const;
    /// The neighbour if it is still there: the assets may be unloaded in
    /// any order, so the handle is tested before its object is touched.
    template <class T>
    T* Live(const eng::Ref<T>& asset) const {
        return asset.Get();
    }
};

}  // namespace Brackenspire::Data::User
