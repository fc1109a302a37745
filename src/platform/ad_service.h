#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/task.h"

namespace Platform {

/// The platform's rewarded videos. Every answer is an event on the main loop;
/// a watched video reports its reward before it reports being closed.
class AdService {
public:
    virtual ~AdService() = default;
    virtual bool IsRewardedVideoAvailable() const = 0;
    /// Answers with `OnAvailable` or `OnLoadFailed`.
    virtual void LoadRewardedVideo() = 0;
    /// Answers with `OnRewarded` and `OnClosed`, `OnClosed` alone, or `OnShowFailed`.
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    /// What the service is, in plain words, for the screen.
    virtual std::string Describe() const = 0;

    eng::Event<> OnAvailable;
    eng::Event<const std::string&> OnLoadFailed;
    eng::Event<> OnClosed;
    eng::Event<const std::string&> OnShowFailed;
    /// The placement whose video was watched to its end.
    eng::Event<const std::string&> OnRewarded;

    /// The program's service; the local one unless another was installed.
    static AdService& Get();
    static void Install(std::unique_ptr<AdService> service);
};

/// Videos on this device alone: a short placeholder panel ("AdPanel") that
/// says it is no real advertisement, counts down and rewards when it runs to
/// its end; its close button ends it early without a reward. A test can
/// leave it without videos, make showing fail, or watch without the panel.
class LocalAdService final : public AdService {
public:
    static constexpr float LoadSeconds = 0.3f;

    bool IsRewardedVideoAvailable() const override { return ready_; }
    void LoadRewardedVideo() override;
    void ShowRewardedVideo(const std::string& placement) override;
    std::string Describe() const override { return "Test ads: a placeholder panel, no real advertisement"; }

    /// Without videos, every load fails.
    void SetAvailable(bool available) { available_ = available; }
    void FailShowWith(std::optional<std::string> reason) { showFailure_ = std::move(reason); }
    /// Watches every video at once, without the panel: to its end (true) or closed early.
    void WatchWith(std::optional<bool> toEnd) { watch_ = toEnd; }

    /// The panel's report: watched to its end or closed early.
    void Finish(const std::string& placement, bool toEnd);

private:
    eng::Task<void> Loaded(bool available);

    bool available_ = true;
    bool ready_ = false;
    bool loading_ = false;
    std::optional<std::string> showFailure_;
    std::optional<bool> watch_;
};

}  // namespace Platform
