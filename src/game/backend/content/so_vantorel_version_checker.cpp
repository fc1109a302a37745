/*
 * Compares a version with the minimum read from the back-end and answers whether the program may
 * go on. The overload with a callback announces the check, parses the program's own version and
 * passes it to Check(Version), which fetches, compares and reports. A failure in either raises
 * OnVersionCheckFailed and shows the error popup, while a version that is too old brings up the
 * update popup instead; both give false. OnVersionChecked is raised only once a minimum has been
 * obtained.
 */
#include "game/backend/content/so_vantorel_version_checker.h"

#include "engine/net/http_client.h"
#include "game/backend/names.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/notices.h"
#include "platform/device_services.h"

namespace Brackenspire::Vantorel {

namespace {
const bool registered = RegisterClasses<SOVantorelVersionChecker>();
}

void VantorelVersions::Describe(Schema<VantorelVersions>& schema) {
    schema.Field("android", &VantorelVersions::android).Field("ios", &VantorelVersions::ios);
}

// Throws when the chosen text is no version. Check(Version) calls this inside its try block, so a
// malformed minimum ends as a failed check and not as an exception for the caller.
Version VantorelVersions::GetPlatformVersion() const {
    switch (SOVantorelVersionChecker::Platform()) {
        case DevicePlatform::Android:
            return Version(android);
        case DevicePlatform::IOS:
            return Version(ios);
        case DevicePlatform::Other:
            break;
    }
    return Version(SOVantorelVersionChecker::ApplicationVersion());
}

void SOVantorelVersionChecker::Describe(Schema<SOVantorelVersionChecker>& schema) {
    schema.Field("vantorelEntities", &SOVantorelVersionChecker::vantorelEntities)
        .Field("entityName", &SOVantorelVersionChecker::entityName)
        .Field("checking", &SOVantorelVersionChecker::checking)
        .Field("notConnectedError", &SOVantorelVersionChecker::notConnectedError)
        .Field("errorTitle", &SOVantorelVersionChecker::errorTitle)
        .Field("errorAction", &SOVantorelVersionChecker::errorAction)
        .Field("update", &SOVantorelVersionChecker::update)
        .Field("googlePlay", &SOVantorelVersionChecker::googlePlay)
        .Field("iTunnes", &SOVantorelVersionChecker::iTunnes)
        .Field("fallback", &SOVantorelVersionChecker::fallback)
        .Field("failureTexts", &SOVantorelVersionChecker::failureTexts);
}

// ApplicationVersion() is a string, so this picks the overload below; Version's constructor is
// explicit and offers no implicit conversion.
eng::Task<bool> SOVersionChecker::Check() { return Check(ApplicationVersion()); }

// A name that is no version (letters, a number too long) fails as the check
// itself would, with the gate's own report.
eng::Task<bool> SOVersionChecker::Check(std::string version) {
    std::optional<Version> parsed;
    std::string failure;
    // The try block covers the parsing alone, so an exception from the awaited check further down
    // is not reported as a bad version name.
    try {
        parsed = Version(version);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!parsed) {
        LogError("{}", failure);
        OnVersionCheckFailed(failure);
        co_return false;
    }
    co_return co_await Check(*parsed);
}

eng::Task<bool> SOVantorelVersionChecker::Check(std::function<void(const std::string&)> onChecking) {
    if (onChecking) onChecking(SOText::Of(checking));
    Version current;
    try {
        current = Version(ApplicationVersion());
    } catch (const std::exception& failure) {
        LogError("{}", failure.what());
        OnVersionCheckFailed(failure.what());
        ShowError(failure.what());
        co_return false;
    }
    co_return co_await Check(current);
}

eng::Task<bool> SOVantorelVersionChecker::Check(Version current) {
    // Declared outside the try block because the handler needs it to choose the offline words.
    bool offline = false;
    try {
        if (!eng::HttpClient::NetworkReachable()) {
            offline = true;
            // Caught by the handler below, so being offline takes the same path of log, event and
            // popup as the other failures.
            throw Drovenix::Server::NotConnectedException();
        }
        auto row = co_await vantorelEntities->GetFirst(entityName);
        if (!row) throw std::runtime_error("Entity " + entityName + " lists no versions.");
        // A phone's own minimum must be there: a missing one is no reason to let any build through.
        if (const char* member = Platform() == DevicePlatform::Android ? "android"
                                 : Platform() == DevicePlatform::IOS   ? "ios"
                                                                       : nullptr) {
            // Only Android and iOS get here; on other platforms `member` is null and the row needs
            // no version for them.
            const auto given = row->Root().Find(member);
            if (!given || !given->IsString())
                throw std::runtime_error("Entity " + entityName + " gives no " + member + " version.");
        }
        VantorelVersions versions;
        LoadContext context;
        Codec<VantorelVersions>::Read(row->Root(), versions, context);
        const Version required = versions.GetPlatformVersion();
        OnVersionChecked(required, current);
        // The comparison goes by number: 1.8.2 is 18200000 and a minimum of 1.9.0 is 19000000, so
        // that build is refused, while 1.9.0 itself passes.
        if (current < required) {
            ShowInvalidVersion();
            co_return false;
        }
        co_return true;
    } catch (const std::exception& failure) {
        LogError("{}", failure.what());
        OnVersionCheckFailed(failure.what());
        ShowError(TextFor(failure, offline));
    }
    // Reached only through the handler, since the try block returns on its own paths.
    co_return false;
}

const std::string& SOVantorelVersionChecker::GetUrl() const {
    switch (Platform()) {
        case DevicePlatform::Android:
            return googlePlay;
        case DevicePlatform::IOS:
            return iTunnes;
        case DevicePlatform::Other:
            break;
    }
    return fallback;
}

void SOVantorelVersionChecker::ShowInvalidVersion() const {
    // The button's action holds its own copy of the address, so a press long after this call needs
    // nothing from this object.
    const std::string url = GetUrl();
    // The page opens in the desktop's browser and this build ends: it may not play on.
    auto openStore = [url] {
        LogInfo("Update from {}", url);
        Platform::DeviceServices::OpenLink(url);
        // The hook is tested first because calling it while it is empty would fail; the link has
        // been opened by then.
        if (SOVantorelPlayer::QuitApplication) SOVantorelPlayer::QuitApplication();
    };
    Drovenix::Notices::Show(
        {.title = SOText::Of(update.title),
         .content = SOText::Of(update.body),
         .buttons = {{openStore, Drovenix::UI::GenericButtonColor::blue, SOText::Of(update.action)}}},
        Drovenix::NoticeWay::Queued);
}

}  // namespace Brackenspire::Vantorel
