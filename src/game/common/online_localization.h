#pragma once

#include <optional>
#include <string>

#include "engine/core/task.h"
#include "game/common/app_state.h"

namespace Drovenix {

/// Finds the device's public address and country code from two geo-address
/// services asked at once. One of the two, drawn at random, is waited for
/// first; the other serves only when the first gave nothing usable. A reply
/// without an address or a country counts as no reply. With neither, the
/// address is the loopback one and the country the device's region setting.
class OnlineLocalization final {
public:
    /// Two services that answer a GET with {"ip", "country"} and with
    /// {"ip", "cc"}. Completes once the data is set.
    static eng::Task<void> Initialize(std::string countryService, std::string addressService);

    static bool Ready() { return AppState::Get().localization.has_value(); }
    static std::string Ip() { return Ready() ? AppState::Get().localization->ip : "127.0.0.1"; }
    static std::string Country() { return Ready() ? AppState::Get().localization->country : "Unknown"; }

    /// One service: the address and the country from the named member.
    static eng::Task<std::optional<LocalizationData>> Ask(std::string url, std::string countryMember);
    /// The two-letter region of the device's locale ("GB" from en_GB.UTF-8).
    static std::string DeviceRegion();
    /// Back to nothing found (tests).
    static void Forget() { AppState::Get().localization.reset(); }
};

}  // namespace Drovenix
