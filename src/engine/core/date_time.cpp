/*
 * Converts between calendar dates and counts of 100 ns ticks since 0001-01-01, and reads and
 * writes their text forms. A date becomes a day number through DaysFromCivil and comes back
 * through CivilFromDays; the time of day is what remains of the ticks within a day. The private
 * DateTime constructor takes ticks unchecked, so code here either validates the parts first or
 * goes through FromTicks, which clamps. The clock offset is shared by the whole process and is
 * added in UtcNow.
 */
#include "engine/core/date_time.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

namespace eng {

namespace {

constexpr std::int64_t TicksPerDay = TimeSpan::TicksPerDay;

struct CivilDate {
    int year, month, day;
};

// Days since 1970-01-01 of a proleptic Gregorian date; the era arithmetic
// keeps it exact over the whole range without a table.
constexpr std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    year -= month <= 2;
    // Integer division rounds toward zero, so negative years are shifted to get the floor: year -1
    // gives era -1, not 0.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 0 for March,
    // 155 / 5 = 31 for April, 308 / 5 = 61 for May.
    const unsigned dayOfYear =
        (153 * static_cast<unsigned>(month > 2 ? month - 3 : month + 9) + 2) / 5 + static_cast<unsigned>(day) - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 400 * 365 + 97 = 146097 days. For 1970-01-01 the year is 1969, the
    // era 4 and the day of the era 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years and the same floor for negative
// days.
constexpr CivilDate CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Leap days are taken out before dividing by 365. The last term holds the final day of an era
    // in year 399: 146096 - 100 + 4 - 1 = 145999, which is just under 400 * 365.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Undoes the month formula: day 30 gives 152 / 153 = 0, still March, and day 31 gives 157 /
    // 153 = 1, April.
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February get back the year that the March-based count took from them.
    const auto year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2));
    return {year, month, day};
}

// Day 0 is 0001-01-01.
constexpr std::int64_t DayZero = DaysFromCivil(1, 1, 1);
// These checks tie the header's constants to the arithmetic above, so a slip in either fails to
// compile.
static_assert(-DayZero * TicksPerDay == DateTime::UnixEpochTicks);
static_assert((DaysFromCivil(10000, 1, 1) - DayZero) * TicksPerDay - 1 == DateTime::MaxTicks);

std::int64_t DayNumber(int year, int month, int day) { return DaysFromCivil(year, month, day) - DayZero; }

std::int64_t Clamp(std::int64_t ticks) {
    return ticks < DateTime::MinTicks ? DateTime::MinTicks : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum;
    // A sum overflows only when both numbers have the same sign, so the sign of b tells which end
    // was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

std::int64_t ScaledTicks(double value, std::int64_t ticksPerUnit) {
    if (std::isnan(value)) return 0;
    // Rounding keeps a product that falls just short of a whole tick from losing that tick. 1.5
    // seconds becomes 15,000,000 ticks.
    return SaturateToInt64(std::round(value * static_cast<double>(ticksPerUnit)));
}

// In the order of the DayOfWeek enum, whose values serve as indices here.
constexpr std::array<std::string_view, 7> dayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> monthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

/// Reads a fixed number of decimal digits and moves past them.
bool Digits(std::string_view& text, std::size_t count, int& out) {
    // On failure neither text nor out is changed.
    if (text.size() < count) return false;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    text.remove_prefix(count);
    return true;
}

// Moves past c only when it is there, so a failed call also serves as the test for an optional
// part.
bool Literal(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

bool ValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month);
}

// Second 60 is refused, so a leap second cannot be expressed.
bool ValidTime(int hour, int minute, int second) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second) {
    // The tick constants are 64-bit, which widens each product: 23 hours are already
    // 828,000,000,000 ticks, too many for an int.
    return DayNumber(year, month, day) * TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

}  // namespace

// NaN gives an empty span in all of these, through ScaledTicks.
TimeSpan TimeSpan::FromDays(double days) { return TimeSpan(ScaledTicks(days, TicksPerDay)); }
TimeSpan TimeSpan::FromHours(double hours) { return TimeSpan(ScaledTicks(hours, TicksPerHour)); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return TimeSpan(ScaledTicks(minutes, TicksPerMinute)); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan(ScaledTicks(seconds, TicksPerSecond)); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return TimeSpan(ScaledTicks(milliseconds, TicksPerMillisecond));
}

std::string TimeSpan::ToString() const {
    // The magnitude of the smallest tick count has no positive counterpart.
    std::uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    const auto perDay = static_cast<std::uint64_t>(TicksPerDay);
    std::uint64_t days = magnitude / perDay;
    std::uint64_t rest = magnitude % perDay;
    std::string text = ticks_ < 0 ? "-" : "";
    if (days > 0) text += fmt::format("{}.", days);
    text +=
        fmt::format("{:02}:{:02}:{:02}", rest / TicksPerHour, rest / TicksPerMinute % 60, rest / TicksPerSecond % 60);
    // A whole second shows no fraction; otherwise it is padded to seven digits, so 5,000 ticks
    // read ".0005000".
    if (std::uint64_t fraction = rest % TicksPerSecond) text += fmt::format(".{:07}", fraction);
    return text;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
    if (!ValidDate(year, month, day) || !ValidTime(hour, minute, second) || millisecond < 0 || millisecond > 999)
        throw std::out_of_range(
            fmt::format("no such date: {}-{}-{} {}:{}:{}.{}", year, month, day, hour, minute, second, millisecond));
    ticks_ = TicksOf(year, month, day, hour, minute, second) + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) { return DateTime(Clamp(ticks), kind); }

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    std::int64_t ticks;
    if (__builtin_mul_overflow(milliseconds, TimeSpan::TicksPerMillisecond, &ticks))
        ticks = milliseconds > 0 ? MaxTicks : MinTicks;
    return FromTicks(SaturatingAdd(ticks, UnixEpochTicks), DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    std::int64_t sinceEpoch = ticks_ - UnixEpochTicks;
    // Floor, so instants before 1970 round toward the past like later ones.
    std::int64_t milliseconds = sinceEpoch / TimeSpan::TicksPerMillisecond;
    // One tick before 1970 divides to 0 with remainder -1, and so becomes millisecond -1.
    if (sinceEpoch % TimeSpan::TicksPerMillisecond < 0) --milliseconds;
    return milliseconds;
}

namespace {
// Atomic, so one thread may set the offset while another reads the clock.
std::atomic<std::int64_t> clockOffsetTicks{0};
}

DateTime DateTime::UtcNow() {
    auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
    // A tick is 100 ns. The offset goes through AddTicks, so a huge one stops at the end of the
    // calendar instead of wrapping.
    return FromTicks(UnixEpochTicks + sinceEpoch.count() / 100, DateTimeKind::Utc).AddTicks(clockOffsetTicks);
}

void DateTime::SetClockOffset(TimeSpan offset) { clockOffsetTicks = offset.Ticks(); }
TimeSpan DateTime::ClockOffset() { return TimeSpan(clockOffsetTicks); }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returns 0 rather than reading outside the table, so no day is valid in such a month.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : lengths[month - 1];
}

// Ticks are never negative, so the division gives the whole days passed. Each of these three
// getters works out the full date again.
int DateTime::Year() const { return CivilFromDays(ticks_ / TicksPerDay + DayZero).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TicksPerDay + DayZero).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TicksPerDay + DayZero).day; }

int DateTime::DayOfYear() const {
    std::int64_t day = ticks_ / TicksPerDay;
    return static_cast<int>(day - DayNumber(Year(), 1, 1)) + 1;
}

eng::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<eng::DayOfWeek>((ticks_ / TicksPerDay + 1) % 7);
}

// The division counts all hours since 0001-01-01 and the remainder keeps those of the current day;
// the smaller units work alike.
int DateTime::Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }

// Cutting off the time of day cannot leave the range, so no clamp is needed.
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TicksPerDay); }

// The adders of fixed-length units end here: the sum is first held within 64 bits, then within the
// calendar.
DateTime DateTime::AddTicks(std::int64_t ticks) const { return FromTicks(SaturatingAdd(ticks_, ticks), kind_); }
DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddTicks(ScaledTicks(milliseconds, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double seconds) const { return AddTicks(ScaledTicks(seconds, TimeSpan::TicksPerSecond)); }
DateTime DateTime::AddMinutes(double minutes) const { return AddTicks(ScaledTicks(minutes, TimeSpan::TicksPerMinute)); }
DateTime DateTime::AddHours(double hours) const { return AddTicks(ScaledTicks(hours, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddDays(double days) const { return AddTicks(ScaledTicks(days, TicksPerDay)); }

DateTime DateTime::AddMonths(int months) const {
    CivilDate date = CivilFromDays(ticks_ / TicksPerDay + DayZero);
    // Months are counted from year 0 in 64 bits, so no int argument can overflow. 2024-01-31 plus
    // one month is 24289, which splits into year 2024 and index 1, February, and the day is cut to
    // 29.
    std::int64_t monthIndex = static_cast<std::int64_t>(date.year) * 12 + (date.month - 1) + months;
    // Index 12 is January of year 1 and 120,000 that of year 10000. Beyond these the result is the
    // very first or last tick, without the original time of day.
    if (monthIndex < 12) return FromTicks(MinTicks, kind_);
    if (monthIndex >= 10000 * 12) return FromTicks(MaxTicks, kind_);
    int year = static_cast<int>(monthIndex / 12);
    int month = static_cast<int>(monthIndex % 12) + 1;
    int day = std::min(date.day, DaysInMonth(year, month));
    // A cut day is not remembered: going one month on from January 31 and one back does not return
    // to the 31st.
    return DateTime(DayNumber(year, month, day) * TicksPerDay + ticks_ % TicksPerDay, kind_);
}

// All seven fractional digits are written, so Parse gets back the same ticks and kind; the JSON
// codec depends on this.
std::string DateTime::ToIsoString() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}", Year(), Month(), Day(), Hour(), Minute(),
                       Second(), ticks_ % TimeSpan::TicksPerSecond, kind_ == DateTimeKind::Utc ? "Z" : "");
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
}

// The ticks are written as they stand, with "GMT" whatever the kind. The names come from the
// tables above, not from a locale.
std::string DateTime::ToHttpDate() const {
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", dayNames[static_cast<int>(DayOfWeek())], Day(),
                       monthNames[Month() - 1], Year(), Hour(), Minute(), Second());
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    int year, month, day, hour = 0, minute = 0, second = 0;
    // The order matters: ValidDate runs only after all three numbers have been read.
    if (!Digits(text, 4, year) || !Literal(text, '-') || !Digits(text, 2, month) || !Literal(text, '-') ||
        !Digits(text, 2, day) || !ValidDate(year, month, day))
        return std::nullopt;
    std::int64_t fraction = 0;
    if (Literal(text, 'T') || Literal(text, ' ')) {
        if (!Digits(text, 2, hour) || !Literal(text, ':') || !Digits(text, 2, minute)) return std::nullopt;
        if (Literal(text, ':') && !Digits(text, 2, second)) return std::nullopt;
        if (Literal(text, '.')) {
            std::int64_t scale = TimeSpan::TicksPerSecond;
            int digits = 0;
            while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
                // An eighth digit would be finer than a tick, so the text is refused rather than
                // rounded.
                if (++digits > 7) return std::nullopt;
                // Each digit is worth a tenth of the one before: ".25" adds 2 * 1,000,000 and 5 *
                // 100,000, which is 2,500,000 ticks.
                scale /= 10;
                fraction += (text.front() - '0') * scale;
                text.remove_prefix(1);
            }
            if (digits == 0) return std::nullopt;
        }
        if (!ValidTime(hour, minute, second)) return std::nullopt;
    }
    std::int64_t ticks = TicksOf(year, month, day, hour, minute, second) + fraction;
    if (text.empty()) return DateTime(ticks, DateTimeKind::Unspecified);
    if (text == "Z") return DateTime(ticks, DateTimeKind::Utc);
    // The text cannot be empty here, since that case has returned above.
    char sign = text.front();
    int offsetHours, offsetMinutes;
    text.remove_prefix(1);
    if ((sign != '+' && sign != '-') || !Digits(text, 2, offsetHours) || !Literal(text, ':') ||
        !Digits(text, 2, offsetMinutes) || !text.empty() || offsetHours > 14 || offsetMinutes > 59)
        return std::nullopt;
    std::int64_t offset = offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute;
    // 12:00 at +02:00 is 10:00 UTC, so a plus is subtracted. An offset can push a date past either
    // end of the calendar, hence the clamp in FromTicks.
    return FromTicks(sign == '+' ? ticks - offset : ticks + offset, DateTimeKind::Utc);
}

std::optional<DateTime> DateTime::ParseHttpDate(std::string_view text) {
    // The exact length makes the fixed positions used below valid.
    if (text.size() != 29) return std::nullopt;
    auto find = [](const auto& names, std::string_view name) -> int {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return -1;
    };
    int weekday = find(dayNames, text.substr(0, 3));
    // An unknown name gives -1 + 1 = 0, which the check for month > 0 turns down.
    int month = find(monthNames, text.substr(8, 3)) + 1;
    std::string_view rest = text.substr(3);
    int day, year, hour, minute, second;
    // Reads strictly from left to right and stops at the first mismatch. The three characters of
    // the month are skipped, as they were looked up by position above.
    bool shaped = weekday >= 0 && month > 0 && Literal(rest, ',') && Literal(rest, ' ') && Digits(rest, 2, day) &&
                  Literal(rest, ' ') && (rest.remove_prefix(3), Literal(rest, ' ')) && Digits(rest, 4, year) &&
                  Literal(rest, ' ') && Digits(rest, 2, hour) && Literal(rest, ':') && Digits(rest, 2, minute) &&
                  Literal(rest, ':') && Digits(rest, 2, second) && rest == " GMT";
    // The numbers may be unset when the shape is wrong, so shaped has to be tested first.
    if (!shaped || !ValidDate(year, month, day) || !ValidTime(hour, minute, second)) return std::nullopt;
    DateTime date(TicksOf(year, month, day, hour, minute, second), DateTimeKind::Utc);
    // The weekday follows from the date, so a text whose day name disagrees is refused.
    if (static_cast<int>(date.DayOfWeek()) != weekday) return std::nullopt;
    return date;
}

void Codec<DateTime>::Read(const JsonIn& in, DateTime& v, LoadContext&) {
    // A null leaves the value as it was.
    if (in.IsNull()) return;
    auto parsed = DateTime::Parse(in.String());
    // Fail has to leave by throwing, because the next line reads the result without another check.
    if (!parsed) in.Fail("not a date: \"" + std::string(in.String()) + "\"");
    v = *parsed;
}

}  // namespace eng
