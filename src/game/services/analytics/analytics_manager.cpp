/*
 * Passes the engine's life-cycle calls on to a list of analytics channels, skipping empty entries.
 * Awake lets one manager take the shared instance and initialises the channels before anything
 * subscribes them. Pause and quit gather the channels' tasks and leave them to WaitAll, which runs
 * on its own.
 */
#include "game/services/analytics/analytics_manager.h"

#include "engine/net/http_client.h"
#include "engine/scene/scene_object.h"
#include "game/ui/kit/analytics_events.h"

namespace Drovenix::Services::Analytics {

namespace {
const bool registered = RegisterClasses<AnalyticsManager>();
}  // namespace

bool SOAnalyticsService::ShouldSend() const { return eng::HttpClient::NetworkReachable(); }

void AnalyticsManager::Describe(Schema<AnalyticsManager>& schema) {
    schema.Field("services", &AnalyticsManager::services);
}

void AnalyticsManager::Awake() {
    if (instance && instance.Get() != this) {
        // Marks this copy so that callbacks still reaching it leave the channels alone; its
        // OnDisable would otherwise unsubscribe the handlers the first manager relies on.
        duplicate = true;
        LogInfo("Analytics: the channels are already running; this copy removes itself");
        Destroy(Object());
        return;
    }
    instance = this;
    Runtime::MarkPersistent(Object());
    for (SOAnalyticsService* service : services)
        if (service) service->Init();
}

void AnalyticsManager::OnEnable() {
    if (duplicate) return;
    for (SOAnalyticsService* service : services)
        if (service) service->Subscribe();
}

void AnalyticsManager::OnDisable() {
    if (duplicate) return;
    for (SOAnalyticsService* service : services)
        if (service) service->Unsubscribe();
}

void AnalyticsManager::Update() {
    if (duplicate) return;
    for (SOAnalyticsService* service : services)
        if (service && service->ShouldSend()) service->Send();
}

void AnalyticsManager::OnApplicationPause(bool pauseStatus) {
    if (duplicate) return;
    // False means the application is back in front: the channels resume and there is nothing to
    // wait for.
    if (!pauseStatus) {
        for (SOAnalyticsService* service : services)
            if (service) service->Resume();
        return;
    }
    std::vector<Task<void>> tasks;
    for (SOAnalyticsService* service : services)
        if (service) tasks.push_back(service->Pause());
    WaitAll(std::move(tasks), "pause");
}

void AnalyticsManager::OnApplicationQuit() {
    if (duplicate) return;
    std::vector<Task<void>> tasks;
    for (SOAnalyticsService* service : services)
        if (service) tasks.push_back(service->Close());
    WaitAll(std::move(tasks), "quit");
}

// Takes its arguments by value because the callers return without awaiting it, so the coroutine
// must own what it reads after it suspends. For the same reason a failure is logged here rather
// than passed on.
Task<void> AnalyticsManager::WaitAll(std::vector<Task<void>> tasks, std::string what) {
    try {
        co_await eng::WhenAll(std::move(tasks));
    } catch (const std::exception& failure) {
        LogWarning("Analytics: the channels' {} ended with a failure: {}", what, failure.what());
    }
}

}  // namespace Drovenix::Services::Analytics
