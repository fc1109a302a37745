#pragma once

#include <optional>
#include <string>

#include "engine/core/task.h"

namespace Drovenix {

/// The device's public address and country, as found once at start-up.
struct LocalizationData {
    std::string ip;
    std::string country;

    bool operator==(const LocalizationData&) const = default;
    std::string ToString() const;
};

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

    static bool Ready() { return data.has_value(); }
    static std::string Ip() { return data ? data->ip : "127.0.0.1"; }
    static std::string Country() { return data ? data->country : "Unknown"; }

    /// One service: the address and the country from the named member.
    static eng::Task<std::optional<LocalizationData>> Ask(std::string url, std::string countryMember);
    /// The two-letter region of the device's locale ("GB" from en_GB.UTF-8).
    static std::string DeviceRegion();
    /// Back to nothing found (tests).
    static void Forget() { data.reset(); }

private:
    static inline std::optional<LocalizationData> data;
};

}  // namespace Drovenix
