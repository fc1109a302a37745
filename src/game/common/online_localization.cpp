/*
 * Finds the player's address and country by asking two web services, and falls back to the region
 * in the device's locale settings. Ask turns each kind of failed reply into a logged warning and
 * an empty result, so Initialize simply moves on to the other service. The result is kept in
 * AppState, and later calls to Initialize return at once when it is there.
 */
#include "game/common/online_localization.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/json_io.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/net/web.h"

namespace Drovenix {

std::string LocalizationData::ToString() const {
    return "LocalizationData { ip = " + ip + ", country = " + country + " }";
}

eng::Task<std::optional<LocalizationData>> OnlineLocalization::Ask(std::string url, std::string countryMember) {
    eng::HttpRequest request;
    request.url = std::move(url);
    request.headers.push_back({"Accept", "application/json"});
    request.timeoutSeconds = 10;
    auto transfer = eng::Web::Client().Send(std::move(request));
    eng::TaskCompletionSource<void> arrived;
    transfer->OnComplete([arrived](const eng::HttpResponse&) mutable { arrived.SetResult(); });
    co_await arrived.GetTask();
    const eng::HttpResponse& response = transfer->Response();
    std::string failure;
    if (!response.error.empty())
        failure = response.error;
    else if (!response.Succeeded())
        failure = "status " + std::to_string(response.status);
    else
        try {
            // The url was moved into the request, so the transfer's copy is used to name the
            // source. A body that does not parse raises ContentError, which is caught below and
            // becomes the failure text.
            eng::JsonDocument reply = eng::JsonDocument::Parse(response.body, transfer->Request().url);
            eng::JsonIn root = reply.Root();
            // Gives an empty text for a missing member, for one that is not a string, and for a
            // root that is not an object, so one test for emptiness covers them all.
            auto text = [&](const char* name) -> std::string {
                auto member = root.IsObject() ? root.Find(name) : std::nullopt;
                return member && member->IsString() ? std::string(member->String()) : std::string();
            };
            LocalizationData found{text("ip"), text(countryMember.c_str())};
            // A reply with only one of the two members counts as a failure.
            if (!found.ip.empty() && !found.country.empty()) co_return found;
            failure = "the reply has no address or no country";
        } catch (const eng::ContentError& error) {
            failure = error.what();
        }
    eng::LogWarning("Localization Error: {}", failure);
    co_return std::nullopt;
}

eng::Task<void> OnlineLocalization::Initialize(std::string countryService, std::string addressService) {
    if (AppState::Get().localization) co_return;
    std::vector<eng::Task<std::optional<LocalizationData>>> asked;
    // The services name the country differently, hence the member name passed with each.
    asked.push_back(Ask(std::move(countryService), "country"));
    asked.push_back(Ask(std::move(addressService), "cc"));
    int first = eng::Random::Range(0, 2);
    for (int i = 0; i < 2 && !AppState::Get().localization; ++i) {
        // The modulo visits each task once whichever comes first: starting at 1, the order is 1,
        // then 0. The second is awaited only if no localization is set after the first.
        std::optional<LocalizationData> found = co_await asked[static_cast<std::size_t>((first + i) % 2)];
        if (found) AppState::Get().localization = std::move(found);
    }
    // From here on a localization is present, even if both services failed.
    if (!AppState::Get().localization) AppState::Get().localization = LocalizationData{"127.0.0.1", DeviceRegion()};
}

std::string OnlineLocalization::DeviceRegion() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value) continue;
        std::string locale = value;
        auto underscore = locale.find('_');
        // "en_GB.UTF-8" has its underscore at 2 and yields "GB". A locale without a region, such
        // as "C", lets the loop try the next variable. The casts are needed because isalpha is
        // undefined for negative char values.
        if (underscore != std::string::npos && locale.size() >= underscore + 3 &&
            std::isalpha(static_cast<unsigned char>(locale[underscore + 1])) &&
            std::isalpha(static_cast<unsigned char>(locale[underscore + 2])))
            return locale.substr(underscore + 1, 2);
    }
    return "Unknown";
}

}  // namespace Drovenix
