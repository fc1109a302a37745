#pragma once

#include "engine/core/object.h"
#include "game/common/assets_fwd.h"

namespace Brackenspire::Data::User {

/// The neighbours the mission records read and listen to, set in content
/// on the missions asset and handed to its records.
struct MissionsWiring {
    eng::Ref<SOProgress> progress;
    eng::Ref<SOWallet> wallet;
    eng::Ref<SOEnergy> energy;
    eng::Ref<SOBenefits> benefits;
    eng::Ref<SOInventory> inventory;
    eng::Ref<Drovenix::Data::SOSystemData> systemData;
    /// The missions' ad placement and the reason it gives for the ad.
    eng::Ref<Drovenix::Services::Ads::SORewardedAd> rewardedAd;
    Brackenspire::Data::SOText* adReason = nullptr;
    /// The shop's daily deals and crates, whose purchases the missions count.
    eng::Ref<Brackenspire::Data::SOSales> daylies;
    eng::Ref<Brackenspire::Data::SOSales> crates;

    bool MissionsUnlocked() const;
    /// The neighbour if it is still there: the assets may be unloaded in
    /// any order, so the handle is tested before its object is touched.
    template <class T>
    T* Live(const eng::Ref<T>& asset) const {
        return asset.Get();
    }
};

}  // namespace Brackenspire::Data::User
