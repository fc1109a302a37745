#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/schema.h"

namespace eng {

/// A signed length of time in 100 ns ticks.
class TimeSpan final {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    /// Rounded to the nearest tick; saturates instead of overflowing.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr std::int64_t Ticks() const { return ticks_; }

    /// Components; all carry the sign of the span.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    /// "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;

private:
    std::int64_t ticks_ = 0;
};

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// Whether a date was read or made as universal time; only the text form
/// shows it ("Z"). Comparisons look at the ticks alone.
enum class DateTimeKind { Unspecified, Utc };

/// An instant of the proleptic Gregorian calendar from 0001-01-01 to the
/// last tick of 9999-12-31, in 100 ns ticks. The game has no time zones: its
/// days are those of UTC. Arithmetic saturates at both ends of the range
/// rather than failing, so a far-off expiry can be written as the largest date.
class DateTime final {
public:
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    /// Throws `std::out_of_range` for a date that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    /// Ticks outside the range are clamped to it.
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(MaxTicks); }
    /// The device's clock, as UTC, moved by the clock offset.
    static DateTime UtcNow();
    /// Moves the clock that `UtcNow` reads, for tools that test what the game
    /// does when hours or days pass.
    static void SetClockOffset(TimeSpan offset);
    static TimeSpan ClockOffset();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    DateTime WithKind(DateTimeKind kind) const { return FromTicks(ticks_, kind); }
    std::int64_t ToUnixMilliseconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    eng::DayOfWeek DayOfWeek() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    /// The same day at 00:00.
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    /// Keeps the time of day; the day is cut to the length of the new month.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    constexpr auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    /// "2026-12-28T19:34:41.1234567", with a trailing "Z" for UTC.
    std::string ToIsoString() const;
    /// "2026-12-28 19:34:41".
    std::string ToString() const;
    /// "Mon, 28 Dec 2026 19:34:41 GMT".
    std::string ToHttpDate() const;

    /// Reads "yyyy-MM-dd", optionally followed by "T" or a space and
    /// "HH:mm[:ss[.f...]]" (up to seven fractional digits), then optionally "Z"
    /// or an offset "+hh:mm" that is taken off to give UTC.
    static std::optional<DateTime> Parse(std::string_view text);
    /// Reads exactly "ddd, dd MMM yyyy HH:mm:ss GMT" as UTC; the day name
    /// must match the date.
    static std::optional<DateTime> ParseHttpDate(std::string_view text);

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

/// Dates are stored as their ISO text.
template <>
struct Codec<DateTime> {
    static void Read(const JsonIn& in, DateTime& v, LoadContext&);
    static void Write(JsonOut out, const DateTime& v) { out.String(v.ToIsoString()); }
    static void Copy(const DateTime& from, DateTime& to, const CopyContext&) { to = from; }
    static void JsonSchema(JsonOut out, SchemaDefinitions&) { out.Member("type").String("string"); }
};

}  // namespace eng
