#pragma once

#include <string>

#include "engine/ui/popup.h"
#include "game/common/engine.h"
#include "game/data/ad_placement.h"
#include "game/data/so_text.h"

namespace Drovenix::Services::Ads {

/// A placement served by the platform's ad service. Showing opens "Loading"
/// and, without a ready ad, loads one first; a finished ad rewards once and
/// closes the popup, and with `loadAfterShown` the next ad starts loading.
/// An ad that cannot be loaded or shown closes the popup and raises
/// `OnShowError`. A reward that arrives after an early close still counts,
/// once.
class SOMediationRewardedAd final : public SORewardedAd {
public:
    std::string placementName;
    bool loadBeforeShow = true;
    bool loadAfterShown = true;

    std::string Block() const override { return placementName; }
    bool IsReady() const override;
    bool IsVisible() const override { return static_cast<bool>(loading); }
    void Load() override;
    void Show() override;
    /// Raises `OnShowError` and shows the error popup.
    void ShowError(const AdError& error);

    static void Describe(Schema<SOMediationRewardedAd>& schema);

private:
    void OpenLoading();
    void CloseLoading(bool reload = true);
    void ShowRewarded();
    void DetachShowHandlers();
    void OnLoadFailed(const std::string& message);

    Brackenspire::Data::SOText* loadingMessage = nullptr;
    Brackenspire::Data::SOText* errorTitle = nullptr;
    Ref<Popup> loading;
    bool waitingToShow = false;
    Subscriptions loadHandlers;  ///< On the service, from a load to its answer.
    Subscriptions showHandlers;  ///< On the service, from a show to its end.
    Subscription showOnLoad;     ///< A show waiting for the load it asked for.
};

}  // namespace Drovenix::Services::Ads
