#pragma once

#include <functional>
#include <string>

#include "game/common/engine.h"

namespace Drovenix::Services::Ads {

/// What a watched ad reports: the placement and the amount (always 1 here).
struct AdReward {
    std::string Block;
    float Amount = 0;
    std::string ToString() const;
};

/// What a failed ad reports.
struct AdError {
    std::string Block;
    std::string Message;
    std::string ToString() const { return Block + ": " + Message; }
};

/// The offer to remove ads ("AdViewRemove") as a placement fills it: what
/// watching the ad does, and why the ad is asked for.
class AdRemovalOffer {
public:
    virtual void Setup(std::function<void()> watchAction, const std::string& description) = 0;

protected:
    ~AdRemovalOffer() = default;
};

/// An ad placement. Callers ask `ShowOrRemove` with the reason for the ad.
/// Every fifth request of a run offers removing ads ("AdViewRemove")
/// instead; the count moves on only when an ad is watched from there.
class SOAdvertisement : public DataAsset {
public:
    static constexpr int REMOVE = 5;

    Event<> OnLoaded;
    Event<const AdError&> OnLoadError;
    Event<> OnShown;
    Event<const AdError&> OnShowError;

    virtual std::string Block() const = 0;
    virtual bool IsReady() const = 0;
    /// A loading popup is held: an ad is being loaded or shown.
    virtual bool IsVisible() const = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;

    void ShowOrRemove(const std::string& text);

    static void Describe(Schema<SOAdvertisement>&) {}
};

/// A placement that pays for the watching: callers grant their reward on
/// `OnRewarded`, raised once for each ad watched to its end.
class SORewardedAd : public SOAdvertisement {
public:
    Event<const AdReward&> OnRewarded;

    static void Describe(Schema<SORewardedAd>& schema) { schema.Base<SOAdvertisement>(); }
};

}  // namespace Drovenix::Services::Ads
