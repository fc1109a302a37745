#pragma once

#include <string>

#include "engine/core/task.h"

namespace Drovenix {

/// Where the device is: its address and two-letter country. The game asks no
/// outside host, so the answer is the loopback address and the country of
/// the device's locale ("en_GB.UTF-8" gives "GB"); "Unknown" until then.
class OnlineLocalization final {
public:
    static eng::Task<void> Initialize();
    static bool Ready() { return ready; }
    static const std::string& Country() { return country; }
    static const std::string& Ip() { return ip; }
    /// Back to not ready (tests).
    static void Forget();

private:
    static inline bool ready = false;
    static inline std::string country = "Unknown";
    static inline std::string ip;
};

}  // namespace Drovenix
