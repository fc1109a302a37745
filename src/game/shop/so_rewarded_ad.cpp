/*
 * Plays a rewarded ad through the platform's ad service, with a "Loading" popup around it. A show
 * either starts at once or waits on `OnLoaded` for the load it asked for. Each load or show first
 * clears the handlers of the one before, so one answer from the service is not handled twice.
 * `waitingToShow` separates a failed show from a failed background load, which stays silent.
 */
#include "game/shop/so_rewarded_ad.h"

#include "game/common/notices.h"
#include "platform/ad_service.h"

namespace Drovenix::Services::Ads {

using Brackenspire::Data::SOText;

namespace {
const bool registered = RegisterClasses<SOMediationRewardedAd>();
}  // namespace

bool SOMediationRewardedAd::IsReady() const { return Platform::AdService::Get().IsRewardedVideoAvailable(); }

void SOMediationRewardedAd::Load() {
    Platform::AdService& service = Platform::AdService::Get();
    loadHandlers.Clear();
    // The handlers go before `OnLoaded` is raised: a listener that starts another load would
    // otherwise lose its new subscriptions to this clear.
    loadHandlers += service.OnAvailable.Subscribe([this] {
        loadHandlers.Clear();
        OnLoaded();
    });
    loadHandlers += service.OnLoadFailed.Subscribe([this](const std::string& message) { OnLoadFailed(message); });
    service.LoadRewardedVideo();
}

void SOMediationRewardedAd::OnLoadFailed(const std::string& message) {
    loadHandlers.Clear();
    if (!waitingToShow) return;
    waitingToShow = false;
    showOnLoad.Reset();
    // Loading again at once would only fail again.
    CloseLoading(false);
    OnShowError(AdError{Block(), message});
}

void SOMediationRewardedAd::Show() {
    if (IsReady()) {
        OpenLoading();
        ShowRewarded();
    } else if (loadBeforeShow) {
        OpenLoading();
        // Subscribed and flagged before `Load`, so an answer arriving during that call still finds
        // the waiting show.
        showOnLoad = OnLoaded.Subscribe(this, &SOMediationRewardedAd::ShowRewarded);
        waitingToShow = true;
        Load();
    }
}

void SOMediationRewardedAd::OpenLoading() {
    // Only one popup is tracked, so an older one is hidden before its reference is overwritten.
    if (loading) CloseLoading();
    Popup& popup = Drovenix::Notices::Waiting("Loading", SOText::Of(loadingMessage));
    loading = Ref<Popup>(&popup);
    Drovenix::Notices::Queue(popup);
}

void SOMediationRewardedAd::CloseLoading(bool reload) {
    // Hiding also takes a popup that still waits out of the queue.
    if (Popup* popup = loading.Get()) popup->Hide();
    loading = {};
    if (reload && loadAfterShown) Load();
}

void SOMediationRewardedAd::DetachShowHandlers() { showHandlers.Clear(); }

void SOMediationRewardedAd::ShowRewarded() {
    showOnLoad.Reset();
    waitingToShow = false;
    Platform::AdService& service = Platform::AdService::Get();
    // Attached once: handlers left from an ad closed early are replaced, not doubled.
    DetachShowHandlers();
    // Closing leaves the reward handler attached, because the reward may arrive after it. The
    // popup is gone by then, so the reward handler skips its own `CloseLoading` and no second
    // reload starts.
    showHandlers += service.OnClosed.Subscribe([this] {
        if (loading) CloseLoading();
    });
    showHandlers += service.OnShowFailed.Subscribe([this](const std::string& message) {
        DetachShowHandlers();
        if (loading) CloseLoading();
        OnShowError(AdError{Block(), message});
    });
    showHandlers += service.OnRewarded.Subscribe([this](const std::string& placement) {
        // Answers for another placement leave this show's handlers in place.
        if (placement != Block()) return;
        DetachShowHandlers();
        // The reward first, while the popup still counts as shown.
        OnRewarded(AdReward{Block(), 1});
        if (loading) CloseLoading();
    });
    // Raised before the service is asked, so listeners also hear it for an ad that then fails to
    // show.
    OnShown();
    service.ShowRewardedVideo(Block());
}

// The load and show failures above raise only the event; the error notice appears only through
// this call.
void SOMediationRewardedAd::ShowError(const AdError& error) {
    OnShowError(error);
    Drovenix::Notices::Show({.title = SOText::Of(errorTitle),
                             .content = error.ToString(),
                             .buttons = {{nullptr, Drovenix::UI::GenericButtonColor::yellow, "OK"}}},
                            Drovenix::NoticeWay::Queued);
}

void SOMediationRewardedAd::Describe(Schema<SOMediationRewardedAd>& schema) {
    schema.Base<SORewardedAd>()
        .Field("placementName", &SOMediationRewardedAd::placementName)
        .Field("loadBeforeShow", &SOMediationRewardedAd::loadBeforeShow)
        .Field("loadAfterShown", &SOMediationRewardedAd::loadAfterShown)
        .Field("loadingMessage", &SOMediationRewardedAd::loadingMessage)
        .Field("errorTitle", &SOMediationRewardedAd::errorTitle);
}

}  // namespace Drovenix::Services::Ads
