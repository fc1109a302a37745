/*
 * Pins down the calendar arithmetic, text formats and JSON codec of DateTime, along with the
 * TimeSpan it works with. Values are mostly built from calendar fields, passed through ticks, Unix
 * milliseconds or text, and compared with the original or with a known date. Two policies run
 * through the tests: arithmetic that leaves the range saturates at MinValue or MaxValue, while
 * invalid constructor fields throw. Parsing reports bad text with an empty result, which the codec
 * turns into a ContentError.
 */
#include "engine/core/date_time.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/json_io.h"

namespace eng {
namespace {

TEST(DateTime, CalendarFieldsMatchTicksAcrossTheRange) {
    struct Case {
        int year, month, day;
        eng::DayOfWeek weekday;
        int dayOfYear;
    };
    // The rows cover both ends of the range, the Unix epoch and leap years. 29 February 2000 is
    // day 31 + 29 = 60, 31 December is day 366 in 2024, and 28 December 2026 is 365 - 3 = 362.
    const Case cases[] = {
        {1, 1, 1, DayOfWeek::Monday, 1},        {1970, 1, 1, DayOfWeek::Thursday, 1},
        {2000, 2, 29, DayOfWeek::Tuesday, 60},  {2024, 12, 31, DayOfWeek::Tuesday, 366},
        {2026, 12, 28, DayOfWeek::Monday, 362}, {9999, 12, 31, DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        // The same time of day goes with every date, so a slip between the day and time parts of
        // the tick count shows up in the fields read back.
        DateTime date(c.year, c.month, c.day, 19, 34, 41, 123);
        SCOPED_TRACE(date.ToString());
        DateTime back = DateTime::FromTicks(date.Ticks());
        EXPECT_EQ(back.Year(), c.year);
        EXPECT_EQ(back.Month(), c.month);
        EXPECT_EQ(back.Day(), c.day);
        EXPECT_EQ(back.Hour(), 19);
        EXPECT_EQ(back.Minute(), 34);
        EXPECT_EQ(back.Second(), 41);
        EXPECT_EQ(back.Millisecond(), 123);
        EXPECT_EQ(back.DayOfWeek(), c.weekday);
        EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
    }
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
}

TEST(DateTime, LeapYearsFollowTheGregorianRule) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2026));
    // Centuries are leap years only when divisible by 400, so February 2100 has 28 days while 29
    // February 2400 is accepted.
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_NO_THROW(DateTime(2400, 2, 29));
    EXPECT_THROW(DateTime(2100, 2, 29), std::out_of_range);
    // There is no year zero, and hours end at 23: 24:00 is refused and not carried into the next
    // day.
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1));
}

TEST(DateTime, ArithmeticSaturatesAtBothEndsOfTheRange) {
    DateTime max = DateTime::MaxValue();
    EXPECT_EQ(max.ToIsoString(), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(max.AddSeconds(1), max);
    // 1e300 days cannot be held in a 64-bit tick count, so the limit has to be applied before the
    // conversion to an integer.
    EXPECT_EQ(max.AddDays(1e300), max);
    // Adding the largest 64-bit value to a positive tick count would overflow, so the sum cannot
    // simply be formed and clamped afterwards.
    EXPECT_EQ(max.AddTicks(std::numeric_limits<std::int64_t>::max()), max);
    // The result would fall in January of year 10000, so it becomes the very last tick and not a
    // day within December 9999.
    EXPECT_EQ(DateTime(9999, 12, 15).AddMonths(1), max);
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime(2, 1, 1).AddDays(-1e9), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromTicks(-5), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromUnixMilliseconds(std::numeric_limits<std::int64_t>::max()), max);
}

TEST(DateTime, AddMonthsKeepsTheTimeAndCutsTheDay) {
    // A day that the target month lacks is cut to that month's last: 31 January becomes 29
    // February in a leap year, with the time untouched.
    EXPECT_EQ(DateTime(2024, 1, 31, 8, 30).AddMonths(1), DateTime(2024, 2, 29, 8, 30));
    EXPECT_EQ(DateTime(2026, 12, 1).AddMonths(1), DateTime(2027, 1, 1));
    // Thirteen months back from March 2026 is February 2025, which has 28 days.
    EXPECT_EQ(DateTime(2026, 3, 31).AddMonths(-13), DateTime(2025, 2, 28));
}

TEST(DateTime, UnixMillisecondsRoundTripAndFloorBeforeTheEpoch) {
    DateTime date(2026, 12, 28, 19, 34, 41, 250, DateTimeKind::Utc);
    EXPECT_EQ(date.ToUnixMilliseconds(), 1798486481250);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1798486481250), date);
    // This is one tick before the epoch. Flooring gives -1, where plain integer division would
    // round toward zero and give 0.
    EXPECT_EQ(DateTime(1969, 12, 31).AddTicks(TimeSpan::TicksPerDay - 1).ToUnixMilliseconds(), -1);

    auto clock =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    DateTime now = DateTime::UtcNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    // The two clocks are read one after the other, so they are only required to agree within a
    // second.
    EXPECT_NEAR(static_cast<double>(now.ToUnixMilliseconds()), static_cast<double>(clock.count()), 1000.0);
}

TEST(DateTime, IsoTextRoundTripsEveryTick) {
    // A tick is 100 nanoseconds, so 1234567 ticks fill exactly the seven fraction digits of the
    // ISO text.
    DateTime utc = DateTime(2026, 12, 28, 19, 34, 41, 0, DateTimeKind::Utc).AddTicks(1234567);
    EXPECT_EQ(utc.ToIsoString(), "2026-12-28T19:34:41.1234567Z");
    auto back = DateTime::Parse(utc.ToIsoString());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), utc.Ticks());
    EXPECT_EQ(back->Kind(), DateTimeKind::Utc);

    auto plain = DateTime::Parse("2026-12-28T19:34:41.1234567");
    ASSERT_TRUE(plain);
    // Equality looks at the ticks and not at the kind: this value is Unspecified, yet equal to the
    // UTC one.
    EXPECT_EQ(*plain, utc);
    EXPECT_EQ(plain->Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(plain->ToIsoString(), "2026-12-28T19:34:41.1234567");
    for (DateTime edge : {DateTime::MinValue(), DateTime::MaxValue()})
        EXPECT_EQ(DateTime::Parse(edge.ToIsoString()), edge);
}

TEST(DateTime, ParsesTheShortFormsAndOffsets) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Offsets are taken off to reach UTC, which may change the date: 01:00 at +02:00 is 23:00 the
    // day before, and 23:00 at -01:30 is 00:30 the day after. A missing time means midnight, and
    // ".5" means 500 milliseconds.
    const Case cases[] = {
        {"2026-12-28", DateTime(2026, 12, 28)},
        {"2026-12-28 19:34:41", DateTime(2026, 12, 28, 19, 34, 41)},
        {"2026-12-28T19:34", DateTime(2026, 12, 28, 19, 34)},
        {"2026-12-28T19:34:41.5Z", DateTime(2026, 12, 28, 19, 34, 41, 500)},
        {"2026-12-28T01:00:00+02:00", DateTime(2026, 12, 27, 23, 0, 0)},
        {"2026-12-28T23:00:00-01:30", DateTime(2026, 12, 29, 0, 30, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, c.expected);
    }
    EXPECT_EQ(DateTime(2026, 12, 28, 19, 4, 1).ToString(), "2026-12-28 19:04:01");
}

TEST(DateTime, RejectsMalformedText) {
    // The forms are strict: fields keep their full width, a decimal point needs one to seven
    // digits after it, and only a known zone suffix may follow. Dates that have the right shape
    // but do not exist, such as 30 February, fail too.
    for (const char* text :
         {"", "2026-13-01", "2026-02-30", "2026-1-01", "2026-12-28T25:00", "2026-12-28T19:34:41.",
          "2026-12-28T19:34:41.12345678", "2026-12-28T19:34:41Q", "2026-12-28T19:34:41+2:00", "26-12-28"}) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
}

TEST(DateTime, ReadsHttpDatesExactly) {
    auto date = DateTime::ParseHttpDate("Mon, 28 Dec 2026 19:34:41 GMT");
    ASSERT_TRUE(date);
    EXPECT_EQ(*date, DateTime(2026, 12, 28, 19, 34, 41));
    EXPECT_EQ(date->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(date->ToHttpDate(), "Mon, 28 Dec 2026 19:34:41 GMT");
    // Only the fixed-width GMT form is read. The weekday must match the date, month names are
    // case-sensitive, the day has two digits, and the older form with a full weekday name is
    // refused.
    for (const char* text :
         {"Tue, 28 Dec 2026 19:34:41 GMT", "Mon, 28 Dec 2026 19:34:41 UTC", "Mon, 8 Dec 2026 19:34:41 GMT",
          "Mon, 28 dec 2026 19:34:41 GMT", "Monday, 28-Dec-26 19:34:41 GMT", "Mon, 28 Dec 2026 19:34:61 GMT"}) {
        EXPECT_FALSE(DateTime::ParseHttpDate(text)) << text;
    }
}

TEST(TimeSpan, TotalsComponentsAndText) {
    TimeSpan span = TimeSpan(1, 2, 3, 4) + TimeSpan::FromMilliseconds(5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // 86400 + 7200 + 180 + 4 seconds, plus 5 milliseconds.
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93784.005);
    EXPECT_EQ(span.ToString(), "1.02:03:04.0050000");
    // The sign stands in front of the whole text, and the day part is left out when it is zero.
    EXPECT_EQ((-TimeSpan::FromMinutes(90)).ToString(), "-01:30:00");
    EXPECT_EQ(DateTime(2026, 1, 2) - DateTime(2026, 1, 1), TimeSpan::FromDays(1));
    // Spans saturate as dates do, here at the largest 64-bit tick count.
    EXPECT_EQ(TimeSpan::FromDays(1e300).Ticks(), std::numeric_limits<std::int64_t>::max());
}

TEST(DateTime, CodecStoresTheIsoText) {
    DateTime date = DateTime(2026, 12, 28, 19, 34, 41, 0, DateTimeKind::Utc).AddTicks(7);
    JsonDocument out;
    Codec<DateTime>::Write(out.Writer(), date);
    // Seven ticks are 0.0000007 seconds; the leading zeros must be kept for the text to read back
    // to the same tick.
    EXPECT_EQ(out.Dump(), "\"2026-12-28T19:34:41.0000007Z\"");

    DateTime read;
    LoadContext context;
    Codec<DateTime>::Read(out.Root(), read, context);
    EXPECT_EQ(read, date);
    JsonDocument bad = JsonDocument::Parse("\"yesterday\"");
    // Text that does not parse raises a ContentError, so a bad date in a content file cannot pass
    // unnoticed.
    EXPECT_THROW(Codec<DateTime>::Read(bad.Root(), read, context), ContentError);
}

}  // namespace
}  // namespace eng
