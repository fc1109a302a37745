#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/common/singleton.h"

namespace Drovenix::Services::Analytics {

/// A destination of analytics: a shared asset that listens to the game's
/// class-wide events and forwards what it hears. One instance per channel
/// for the whole process; nothing of it is saved with the profile.
class SOAnalyticsService : public DataAsset {
public:
    /// True while the device has any network at all.
    virtual bool ShouldSend() const;
    /// Prepares the channel's run-time state.
    virtual void Init() = 0;
    /// Attaches the channel's handlers; `Unsubscribe` detaches exactly those.
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
    /// Sends what is due.
    virtual Task<void> Send() = 0;
    /// The application goes to the background.
    virtual Task<void> Pause() = 0;
    /// The application has come back.
    virtual void Resume() = 0;
    /// The application quits.
    virtual Task<void> Close() = 0;

    static void Describe(Schema<SOAnalyticsService>&) {}
};

/// A channel that hands each event on as it hears it: it has nothing to
/// prepare, buffer or flush, and its handlers end together.
class SOUnbufferedAnalyticsService : public SOAnalyticsService {
public:
    void Init() override {}
    void Unsubscribe() override { subscriptions.Clear(); }
    Task<void> Send() override { co_return; }
    Task<void> Pause() override { co_return; }
    void Resume() override {}
    Task<void> Close() override { co_return; }

protected:
    Subscriptions subscriptions;
};

/// Owns the channels and drives their life from the first scene until the
/// process ends: initialises them once, keeps them subscribed while it is
/// enabled, polls them each frame for a send and passes on the background,
/// foreground and quit notices. The first one made lives across scene
/// loads; one made later (the first scene loaded again) removes itself and
/// touches no channel, so buffers survive and events are heard once.
class AnalyticsManager final : public SceneInstanceOf<AnalyticsManager> {
public:
    /// Every step is applied to the channels in this order.
    std::vector<SOAnalyticsService*> services;

    static void Describe(Schema<AnalyticsManager>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationQuit() override;
    /// Waits for every task; a failure ends the wait and is logged.
    static Task<void> WaitAll(std::vector<Task<void>> tasks, std::string what);

    /// This one came second and is on its way out.
    bool duplicate = false;
};

}  // namespace Drovenix::Services::Analytics
