/*
 * Holds the program's one ad service and plays out rewarded videos locally. A load makes a video
 * ready after a delay, a show uses it up, and the outcome returns through Finish as events.
 */
#include "platform/ad_service.h"

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "platform/ad_panel.h"

namespace Platform {

namespace {

std::unique_ptr<AdService>& Installed() {
    static std::unique_ptr<AdService> service;
    return service;
}

}  // namespace

AdService& AdService::Get() {
    if (!Installed()) Installed() = std::make_unique<LocalAdService>();
    return *Installed();
}

void AdService::Install(std::unique_ptr<AdService> service) { Installed() = std::move(service); }

void LocalAdService::LoadRewardedVideo() {
    if (ready_ || loading_) {
        // A video already loaded is announced again at once; a load under way answers by itself
        // when it ends.
        if (ready_) OnAvailable();
        return;
    }
    loading_ = true;
    Loaded(available_);
}

// Takes availability by value, so SetAvailable during the delay affects only later loads.
eng::Task<void> LocalAdService::Loaded(bool available) {
    co_await eng::Delay(LoadSeconds);
    loading_ = false;
    ready_ = available;
    if (available)
        OnAvailable();
    else
        OnLoadFailed("No test video is available");
}

void LocalAdService::ShowRewardedVideo(const std::string& placement) {
    if (showFailure_) {
        OnShowFailed(*showFailure_);
        return;
    }
    if (!ready_) {
        OnShowFailed("No test video is loaded");
        return;
    }
    // Used up before the outcome is known: even a video closed early needs a new load.
    ready_ = false;
    eng::LogInfo("Test ads: showing a placeholder for {}", placement);
    if (watch_) {
        Finish(placement, *watch_);
        return;
    }
    AdPanel::Open(*this, placement);
}

void LocalAdService::Finish(const std::string& placement, bool toEnd) {
    if (toEnd) OnRewarded(placement);
    OnClosed();
}

}  // namespace Platform
