#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/core/enum.h"
#include "engine/core/event.h"
#include "engine/core/task.h"

namespace Brackenspire {

/// The period of a recurring offer or task.
BRACKEN_ENUM(Periodicity, int, Daily, Weekly, Monthly)

}  // namespace Brackenspire

namespace Drovenix {

/// The trusted clock: a reference instant read once from the "date" header
/// of a web server's reply, advanced by the engine's running time since that
/// reply arrived. Days, weeks and months are those of UTC. Until the
/// reference arrives, `Now` counts from the first instant and `Fallback` is
/// the device's own UTC time.
///
/// Midnight is noticed on the main loop: once a step the clock compares its
/// day with the day it last saw and raises `OnDayEnds` for each midnight in
/// between. A developer's offset moves the whole clock forward, so day,
/// week and month turns can be played through without waiting.
class OnlineDateTime final {
public:
    /// Raised on the main loop at each midnight of the trusted clock.
    static inline eng::Event<> OnDayEnds;

    /// Reads the reference from `timePage` unless the clock is ready. A
    /// failed request, a reply without a usable "date" header or no reply
    /// within the time-out leaves the clock not ready and logs one error.
    static eng::Task<void> Initialize(std::string timePage, double timeoutSeconds = 10);

    static bool Ready();
    static eng::DateTime Start();
    static eng::DateTime Now();
    static eng::DateTime Today() { return Now().Date(); }
    static eng::DateTime Tomorrow() { return Today().AddDays(1); }
    /// The first Monday 00:00 after today.
    static eng::DateTime NextWeek();
    /// 00:00 of the first day of next month.
    static eng::DateTime NextMonth();
    /// `Now` in milliseconds since the Unix epoch.
    static std::int64_t TimeStamp();
    /// `Now` once the clock is ready, the device's UTC time before.
    static eng::DateTime Fallback() { return Ready() ? Now() : eng::DateTime::UtcNow(); }

    /// The end of the current period; `Now` for an unknown period.
    static eng::DateTime Next(Brackenspire::Periodicity periodicity);
    /// Whether the date lies in the current period; false while not ready.
    static bool Is(Brackenspire::Periodicity periodicity, eng::DateTime date);
    static bool IsToday(eng::DateTime date) { return Ready() && date.Date() == Today(); }
    /// Weeks run from Monday 00:00 to the end of Sunday.
    static bool IsThisWeek(eng::DateTime date);
    static bool IsThisMonth(eng::DateTime date);

    /// The reference instant, from the start-up request or a test.
    static void SetReference(eng::DateTime now);
    /// Moves the clock forward (or back) by a span; midnights passed are
    /// announced at the next step.
    static void Advance(eng::TimeSpan span);
    /// Raises `OnDayEnds` for every midnight passed since the last call.
    static void CheckDayEnds();
    /// Back to not ready, with no offset (tests, sign-out).
    static void Forget();

    /// "Sun, 14 Mar 2027 09:30:00 GMT", exactly; nothing for anything else.
    static std::optional<eng::DateTime> ParseHttpDate(std::string_view text);
};

}  // namespace Drovenix
