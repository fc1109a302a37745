/*
 * Turns whole UTC seconds into day, week and month numbers, back into the second at which a day or
 * month begins, and into text. Both directions rest on floored division, so instants before 1970
 * follow the same path. The clock's state is three atomics, so one thread can fix or shift it
 * while others read it.
 */
#include "server/clock.h"

#include <cstdio>

namespace vantorel {

namespace {

using namespace std::chrono;

// Floor division, so that instants before 1970 still fall on the right day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

// A fixed time wins outright and ignores the shift, which stays in shift_ and counts again after
// Release.
int64_t ServerClock::Now() const {
    if (fixed_.load()) return fixedAt_.load();
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + shift_.load();
}

void ServerClock::Fix(int64_t seconds) {
    // The time is stored before the flag, so a thread that sees fixed_ set by this call also sees
    // its time.
    fixedAt_.store(seconds);
    fixed_.store(true);
}

void ServerClock::Release() { fixed_.store(false); }

void ServerClock::Shift(int64_t seconds) { shift_.fetch_add(seconds); }

int64_t DayOf(int64_t seconds) { return FloorDiv(seconds, 86400); }

int64_t WeekOf(int64_t seconds) {
    const sys_days day{days{DayOf(seconds)}};
    // c_encoding counts Sunday as 0, so adding 6 modulo 7 gives the days since Monday. Day 0 was a
    // Thursday: (4 + 6) % 7 = 3, so its week is -3, Monday 1969-12-29.
    const unsigned sinceMonday = (weekday{day}.c_encoding() + 6) % 7;
    return DayOf(seconds) - sinceMonday;
}

int64_t MonthOf(int64_t seconds) {
    const year_month_day ymd{sys_days{days{DayOf(seconds)}}};
    return static_cast<int64_t>(static_cast<int>(ymd.year())) * 12 + static_cast<unsigned>(ymd.month()) - 1;
}

int64_t StartOfDay(int64_t day) { return day * 86400; }

int64_t StartOfMonth(int64_t month) {
    // Undoes MonthOf: 24302 gives the year 2025 and the month 24302 - 24300 + 1 = 3, March.
    const year_month_day first{year{static_cast<int>(FloorDiv(month, 12))},
                               std::chrono::month{static_cast<unsigned>(month - FloorDiv(month, 12) * 12 + 1)},
                               std::chrono::day{1}};
    return sys_days{first}.time_since_epoch().count() * 86400;
}

std::string IsoTime(int64_t seconds) {
    const int64_t day = DayOf(seconds);
    // Because the day is floored, rest lies between 0 and 86399 for negative instants too.
    const int64_t rest = seconds - day * 86400;
    const year_month_day ymd{sys_days{days{day}}};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(rest / 3600),
                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return text;
}

std::string HttpDate(int64_t seconds) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int64_t day = DayOf(seconds);
    const int64_t rest = seconds - day * 86400;
    const sys_days date{days{day}};
    const year_month_day ymd{date};
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02u %s %04d %02d:%02d:%02d GMT", kDays[weekday{date}.c_encoding()],
                  static_cast<unsigned>(ymd.day()), kMonths[static_cast<unsigned>(ymd.month()) - 1],
                  static_cast<int>(ymd.year()), static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                  static_cast<int>(rest % 60));
    return text;
}

}  // namespace vantorel
