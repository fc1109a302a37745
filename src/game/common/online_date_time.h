#pragma once

#include "engine/core/date_time.h"
#include "engine/core/event.h"

namespace Drovenix {

/// The trusted clock: a reference instant taken from the network at
/// start-up, advanced by the time that has passed on the device's steady
/// clock since. Until the reference arrives, `Now` counts from the first
/// instant and `Fallback` is the device's own UTC time.
class OnlineDateTime final {
public:
    /// Raised on the main loop at each midnight of the trusted clock.
    static inline eng::Event<> OnDayEnds;

    static bool Ready() { return ready; }
    static eng::DateTime Now();
    static eng::DateTime Today() { return Now().Date(); }
    static eng::DateTime Tomorrow() { return Today().AddDays(1); }
    /// `Now` once the clock is ready, the device's UTC time before.
    static eng::DateTime Fallback() { return ready ? Now() : eng::DateTime::UtcNow(); }
    /// False while the clock is not ready.
    static bool IsToday(eng::DateTime date) { return ready && date.Date() == Today(); }

    /// The reference instant, from the start-up request or a test.
    static void SetReference(eng::DateTime now);
    /// Back to not ready (tests, sign-out).
    static void Forget();

private:
    static inline bool ready = false;
};

}  // namespace Drovenix
