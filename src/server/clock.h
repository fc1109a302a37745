#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace vantorel {

// The server's clock in whole seconds of UTC. Days turn at 00:00, weeks on Monday and months on the 1st.
// It follows the system clock, or runs a developer's shift ahead of it, unless it has been fixed; fixing and
// shifting it are hooks of the library API for tests and the playtest tool.
class ServerClock final {
public:
    int64_t Now() const;  // seconds since 1970-01-01 00:00:00 UTC
    void Fix(int64_t seconds);
    void Release();
    void Shift(int64_t seconds);  // moves the running clock forward (or back) by that much more

private:
    std::atomic<bool> fixed_{false};
    std::atomic<int64_t> fixedAt_{0};
    std::atomic<int64_t> shift_{0};
};

// Calendar keys of an instant: the day number since 1970-01-01, the day number of the Monday that starts
// its week, and year * 12 + month - 1.
int64_t DayOf(int64_t seconds);
int64_t WeekOf(int64_t seconds);
int64_t MonthOf(int64_t seconds);
int64_t StartOfDay(int64_t day);
int64_t StartOfMonth(int64_t month);

// "2025-03-07T09:05:02Z".
std::string IsoTime(int64_t seconds);
// "Fri, 07 Mar 2025 09:05:02 GMT", the form of the HTTP Date header.
std::string HttpDate(int64_t seconds);

}  // namespace vantorel
