#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Text helpers that ignore the locale: numbers always use "." for decimals
// and "," between thousands, and case folding touches ASCII letters only.

/// "1,280" for (1280, 0); "-1,234.50" for (-1234.5, 2). Halves round to even.
std::string FormatNumber(double value, int decimals = 0);
std::string FormatNumber(std::int64_t value);
inline std::string FormatNumber(int value) { return FormatNumber(static_cast<std::int64_t>(value)); }
/// Fixed decimals without separators: "3.14" for (3.14159, 2).
std::string FormatFixed(double value, int decimals);
/// The shortest text that reads back to the same value: "0.1", "1E+20",
/// "Infinity", "-Infinity", "NaN".
std::string ToString(float value);
std::string ToString(double value);

/// Whole text only; leading and trailing blanks are allowed.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// Characters as a player counts them: Unicode code points of UTF-8 text.
std::size_t CodePointLength(std::string_view utf8);

char ToLowerAscii(char c);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
/// Negative, zero or positive, as for `strcmp` on lower-cased text.
int CompareIgnoreCase(std::string_view a, std::string_view b);
bool Contains(std::string_view text, std::string_view part);

/// Blanks are spaces, tabs, line breaks, vertical tabs and form feeds.
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);

enum class SplitOptions { KeepEmpty, SkipEmpty, TrimAndSkipEmpty };
/// The pieces between separators; "a,,b" gives three with `KeepEmpty`.
std::vector<std::string_view> Split(std::string_view text, char separator,
                                    SplitOptions options = SplitOptions::KeepEmpty);
std::vector<std::string_view> Split(std::string_view text, std::string_view separator,
                                    SplitOptions options = SplitOptions::KeepEmpty);
std::string Join(const std::vector<std::string_view>& parts, std::string_view separator);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
/// Every occurrence, left to right, without rescanning what was inserted.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace eng
