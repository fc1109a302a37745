/*
 * Runs four start-up downloads that share one shape: show a caption, require a network, await the
 * request, then give true. A std::exception thrown inside the try goes to Fail, which turns it
 * into a log entry, an event, a popup and false, so the caller can decide by the result alone
 * whether to go on.
 */
#include "game/backend/so_vantorel_download_manager.h"

#include "game/backend/names.h"

namespace Brackenspire::Vantorel {

namespace {
const bool registered = RegisterClasses<SOVantorelDownloadManager>();
}  // namespace

// The false result is constant, so that a handler can report and return in one statement.
// Listeners are told before the popup is shown.
bool SOVantorelDownloadManager::Fail(const std::exception& failure,
                                     const std::function<void(const std::string&)>& event) {
    LogError("{}", failure.what());
    event(failure.what());
    // The cast tells being offline from other failures, and TextFor receives that as its second
    // argument.
    ShowError(TextFor(failure, dynamic_cast<const NotConnectedException*>(&failure) != nullptr));
    return false;
}

eng::Task<bool> SOVantorelDownloadManager::DownloadTexts(Loading onLoading, Progress) {
    if (onLoading) onLoading(SOText::Of(downloadingTexts));
    // Read once, outside the try, so that the success and the failure event both carry the
    // language that was requested.
    const DeviceLanguage language = SystemLanguage();
    try {
        RequireNetwork();
        co_await vantorelLocalization->DownloadTexts(language);
        LogInfo("Texts: {} from the back-end", vantorelLocalization->Texts().size());
        OnLocalize(language);
        co_return true;
    } catch (const std::exception& failure) {
        co_return Fail(failure, [&](const std::string& message) { OnLocalizeFailed(language, message); });
    }
}

eng::Task<bool> SOVantorelDownloadManager::DownloadScriptables(Loading onLoading, Progress onProgress) {
    if (onLoading) onLoading(SOText::Of(downloadingData));
    try {
        RequireNetwork();
        // Both callbacks are passed on by copy, so the object list can replace the caption and
        // report progress itself.
        co_await vantorelDataObjects->DownloadAll(onLoading, onProgress);
        OnDownloadScriptables();
        co_return true;
    } catch (const std::exception& failure) {
        co_return Fail(failure, [&](const std::string& message) { OnDownloadScriptablesFailed(message); });
    }
}

eng::Task<bool> SOVantorelDownloadManager::DownloadDataObjects(Loading onLoading, Progress onProgress) {
    if (onLoading) onLoading(SOText::Of(downloadingOverrides));
    try {
        RequireNetwork();
        co_await vantorelScriptables->DownloadAll(onLoading, onProgress);
        // Raised only after the whole awaited download; a failure skips it and raises the failed
        // event instead.
        OnDownloadDataObjects();
        co_return true;
    } catch (const std::exception& failure) {
        co_return Fail(failure, [&](const std::string& message) { OnDownloadDataObjectsFailed(message); });
    }
}

eng::Task<bool> SOVantorelDownloadManager::InitStore(Loading onLoading, Progress onProgress) {
    if (onLoading) onLoading(SOText::Of(initStore));
    try {
        RequireNetwork();
        // One request with a limit of 100 is sent, so `offers` counts what this answer holds and
        // not necessarily the full catalogue.
        auto deals = co_await connector->Env().Get().Send("shops/deals?limit=100&filter[type]=REAL_", onProgress);
        auto data = deals->Root().Find("data");
        // A missing or non-array "data" counts as 0 offers and still succeeds. If the request
        // throws, the previous count stays.
        offers = data && data->IsArray() ? static_cast<int>(data->Size()) : 0;
        LogInfo("Store: {} priced offers", offers);
        co_return true;
    } catch (const std::exception& failure) {
        co_return Fail(failure, [&](const std::string& message) { OnInitStoreFailed(message); });
    }
}

void SOVantorelDownloadManager::Describe(Schema<SOVantorelDownloadManager>& schema) {
    // The error texts and `failureTexts` are inherited members, listed here with the class's own;
    // `offers` is left out as a run-time result.
    schema.Field("connector", &SOVantorelDownloadManager::connector)
        .Field("vantorelLocalization", &SOVantorelDownloadManager::vantorelLocalization)
        .Field("vantorelScriptables", &SOVantorelDownloadManager::vantorelScriptables)
        .Field("vantorelDataObjects", &SOVantorelDownloadManager::vantorelDataObjects)
        .Field("downloadingTexts", &SOVantorelDownloadManager::downloadingTexts)
        .Field("downloadingData", &SOVantorelDownloadManager::downloadingData)
        .Field("downloadingOverrides", &SOVantorelDownloadManager::downloadingOverrides)
        .Field("initStore", &SOVantorelDownloadManager::initStore)
        .Field("errorTitle", &SOVantorelDownloadManager::errorTitle)
        .Field("errorAction", &SOVantorelDownloadManager::errorAction)
        .Field("notConnectedError", &SOVantorelDownloadManager::notConnectedError)
        .Field("failureTexts", &SOVantorelDownloadManager::failureTexts);
}

}  // namespace Brackenspire::Vantorel
