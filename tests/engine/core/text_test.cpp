/*
 * Fixes the text helpers' behaviour by comparing exact results for number formatting, parsing,
 * UTF-8 counting, case and splitting. The first test switches the process-wide C locale and puts
 * it back at the end, since later tests in the same process would otherwise inherit it. Float
 * texts are also parsed back, so formatting and parsing have to agree with each other.
 */
#include "engine/core/text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace eng {
namespace {

TEST(TextHelpers, NumbersGroupThousandsWhateverTheLocale) {
    // A locale with "," for decimals must not leak into the game's texts.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because the next setlocale call may overwrite the string behind the returned pointer.
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");

    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    // Exact ties go to the even digit: 0.125 gives 0.12 and 2.5 gives 2. A negative that rounds to
    // zero loses its sign, so -0.001 gives 0.00.
    const Case cases[] = {
        {1280, 0, "1,280"}, {999, 0, "999"}, {1000000, 0, "1,000,000"}, {-1234.5, 2, "-1,234.50"},
        {0.125, 2, "0.12"}, {2.5, 0, "2"},   {-0.001, 2, "0.00"},       {123456.789, 1, "123,456.8"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.decimals), c.expected) << c.value;
    // Written as a subtraction because 9223372036854775808 is no valid signed literal. This value
    // has no positive counterpart, so a formatter cannot simply negate it.
    EXPECT_EQ(FormatNumber(std::int64_t{-9223372036854775807 - 1}), "-9,223,372,036,854,775,808");
    EXPECT_EQ(FormatNumber(std::int64_t{100}), "100");
    EXPECT_EQ(FormatNumber(-1280), "-1,280");
    EXPECT_EQ(FormatFixed(3.14159, 2), "3.14");
    EXPECT_EQ(FormatFixed(1234.5, 1), "1234.5");
    EXPECT_EQ(ToString(0.5f), "0.5");
    EXPECT_EQ(ParseFloat("2.75"), 2.75f);

    std::setlocale(LC_ALL, saved.c_str());
}

TEST(TextHelpers, FloatTextIsShortestAndRoundTrips) {
    EXPECT_EQ(ToString(0.1f), "0.1");
    EXPECT_EQ(ToString(1.0f), "1");
    EXPECT_EQ(ToString(-2.5f), "-2.5");
    EXPECT_EQ(ToString(1e20f), "1E+20");
    EXPECT_EQ(ToString(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(ToString(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(ToString(std::numeric_limits<float>::quiet_NaN()), "NaN");
    // Hard cases: 16777217 is 2^24 + 1 and is stored as 16777216, 1e-38 is subnormal, and
    // 3.4028235e38 is the largest finite float.
    for (float value : {1.0f / 3.0f, 16777217.0f, 1e-38f, 3.4028235e38f, 0.3f}) {
        auto back = ParseFloat(ToString(value));
        ASSERT_TRUE(back) << ToString(value);
        EXPECT_EQ(*back, value);
    }
    EXPECT_EQ(ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
}

TEST(TextHelpers, ParsingTakesTheWholeTextOnly) {
    EXPECT_EQ(ParseInt(" 42 "), 42);
    EXPECT_EQ(ParseInt("+7"), 7);
    EXPECT_EQ(ParseInt64("-9000000000"), -9000000000);
    // A number too large for an int is refused like malformed text, not clamped.
    for (const char* bad : {"", "4x", "1.5", "+-3", "99999999999", " "}) EXPECT_FALSE(ParseInt(bad)) << bad;
    EXPECT_EQ(ParseDouble("1e3"), 1000.0);
    EXPECT_FALSE(ParseFloat("1,5"));
    EXPECT_FALSE(ParseFloat("abc"));
}

TEST(TextHelpers, CodePointsAreCountedNotBytes) {
    EXPECT_EQ(CodePointLength(""), 0u);
    EXPECT_EQ(CodePointLength("Ash"), 3u);
    EXPECT_EQ(CodePointLength("Zoë"), 3u);
    EXPECT_EQ(CodePointLength("日本"), 2u);
    // Five bytes but two code points: the letter and one four-byte sequence.
    EXPECT_EQ(CodePointLength("a\xF0\x9F\x94\xA5"), 2u);
}

TEST(TextHelpers, CaseInsensitiveComparison) {
    EXPECT_TRUE(EqualsIgnoreCase("Date", "dATE"));
    EXPECT_FALSE(EqualsIgnoreCase("date", "dates"));
    EXPECT_LT(CompareIgnoreCase("apple", "Banana"), 0);
    EXPECT_GT(CompareIgnoreCase("b", "A"), 0);
    // The first two letters match when case is ignored, so the shorter text sorts first.
    EXPECT_LT(CompareIgnoreCase("ab", "AbC"), 0);
    EXPECT_EQ(ToLower("Content-Type"), "content-type");
    EXPECT_EQ(ToUpper("ff80a0"), "FF80A0");
}

TEST(TextHelpers, SplitTrimJoinReplace) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(Split("a,,b", ','), (V{"a", "", "b"}));
    EXPECT_EQ(Split("a,,b,", ',', SplitOptions::SkipEmpty), (V{"a", "b"}));
    // Trimming comes before skipping, so the middle piece, a single space, becomes empty and is
    // dropped.
    EXPECT_EQ(Split(" a , ,b ", ',', SplitOptions::TrimAndSkipEmpty), (V{"a", "b"}));
    // Empty input still yields one empty piece, not an empty list.
    EXPECT_EQ(Split("", ','), (V{""}));
    EXPECT_EQ(Split("k: v: w", ": "), (V{"k", "v", "w"}));
    EXPECT_EQ(Trim("\t x y \r\n"), "x y");
    EXPECT_EQ(TrimStart("  x "), "x ");
    EXPECT_EQ(TrimEnd("  x "), "  x");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Join(V{"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(Join(std::vector<std::string>{}, ","), "");
    EXPECT_EQ(ReplaceAll("players/{0}/x/{0}", "{0}", "17"), "players/17/x/17");
    // Inserted text is not searched again; otherwise this replacement would never end.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_TRUE(Contains("filter[publicId]", "public"));
}

}  // namespace
}  // namespace eng
