/*
 * Converts between numbers and text and does small string work byte by byte, without consulting
 * the locale. Formatting first produces plain digits through fmt and then edits that text for
 * separators, signs and exponents; parsing trims, runs from_chars and insists that the whole text
 * was used. Trim and Split return views into the caller's text, which must outlive them, whereas
 * case changes, Join and ReplaceAll build new strings.
 */
#include "engine/core/text.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace eng {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Expects bare digits, without sign or decimal point. The first group takes the remainder:
// "1234567" has 7 % 3 = 1, giving "1", then ",234" and ",567".
std::string GroupThousands(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    std::size_t lead = digits.size() % 3;
    // Without this, "123456" would start with an empty group and come out as ",123,456".
    if (lead == 0) lead = 3;
    out.append(digits.substr(0, lead));
    for (std::size_t i = lead; i < digits.size(); i += 3) {
        out += ',';
        out.append(digits.substr(i, 3));
    }
    return out;
}

std::string NonFinite(double value) {
    // Tested first because comparisons with NaN are false, which would make it "-Infinity" below.
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// "-0.00" is written without its sign: nobody wants to read minus nothing.
std::string DropNegativeZero(std::string text) {
    if (text.starts_with('-') && text.find_first_not_of("0.,", 1) == std::string::npos) text.erase(0, 1);
    return text;
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    text = Trim(text);
    // from_chars does not accept a leading plus, so one is dropped here. "+-5" keeps its plus and
    // therefore fails instead of reading as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text such as "12px"; a number too large for T reports an
    // error and also gives nullopt.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Takes the general format of from_chars, so "1e3", "inf" and "nan" are accepted as well as plain
// decimals.
template <class T>
std::optional<T> ParseReal(std::string_view text) {
    text = Trim(text);
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out-of-range text still gives the nearest value, as a player typed it.
    if ((error != std::errc() && error != std::errc::result_out_of_range) || end != text.data() + text.size() ||
        text.empty())
        return std::nullopt;
    return value;
}

// T stays float for floats: 0.1f prints as "0.1", while widened to double it would need many more
// digits to read back.
template <class T>
std::string Shortest(T value) {
    if (!std::isfinite(value)) return NonFinite(value);
    std::string text = fmt::format("{}", value);
    // Exponents as "1E+20" and "1E-07".
    if (auto e = text.find('e'); e != std::string::npos) {
        text[e] = 'E';
        if (text[e + 1] != '-' && text[e + 1] != '+') text.insert(e + 1, "+");
    }
    return text;
}

}  // namespace

// For (-1234.5, 2) the fixed text is "-1234.50"; the sign is set aside, "1234" becomes "1,234",
// and ".50" is put back. Grouping with the sign included would turn "-123" into "-,123".
std::string FormatNumber(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    std::string fixed = FormatFixed(value, decimals);
    bool negative = fixed.starts_with('-');
    std::string_view body(fixed);
    if (negative) body.remove_prefix(1);
    std::size_t point = body.find('.');
    std::string out = negative ? "-" : "";
    // With no decimals there is no point, and substr up to npos takes the whole body.
    out += GroupThousands(body.substr(0, point));
    if (point != std::string_view::npos) out.append(body.substr(point));
    return out;
}

std::string FormatNumber(std::int64_t value) {
    std::string digits = fmt::format("{}", value);
    // The sign is cut from the text rather than by negating the value, as the smallest int64 has
    // no positive counterpart.
    if (value < 0) return "-" + GroupThousands(std::string_view(digits).substr(1));
    return GroupThousands(digits);
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (decimals < 0) decimals = 0;
    // The sign is checked after rounding, since rounding can create the zero: (-0.004, 2) formats
    // as "-0.00" and returns "0.00".
    return DropNegativeZero(fmt::format("{:.{}f}", value, decimals));
}

std::string ToString(float value) { return Shortest(value); }
std::string ToString(double value) { return Shortest(value); }

std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseWhole<std::int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }

std::size_t CodePointLength(std::string_view utf8) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "é" counts
    // once. Malformed text is not detected.
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToLowerAscii(c);
    return out;
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareIgnoreCase(a, b) == 0;
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned so that bytes above 0x7F sort after ASCII even where char is
        // signed.
        auto x = static_cast<unsigned char>(ToLowerAscii(a[i]));
        auto y = static_cast<unsigned char>(ToLowerAscii(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first: "ab" before "ABC".
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view Trim(std::string_view text) { return TrimEnd(TrimStart(text)); }

// N separators yield N + 1 pieces before filtering, so "a," ends with an empty piece and empty
// text gives one empty piece under KeepEmpty.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator, SplitOptions options) {
    std::vector<std::string_view> parts;
    auto keep = [&](std::string_view part) {
        if (options == SplitOptions::TrimAndSkipEmpty) part = Trim(part);
        if (options == SplitOptions::KeepEmpty || !part.empty()) parts.push_back(part);
    };
    // An empty separator would match at position 0 forever without consuming anything, so the text
    // is kept as a single piece.
    if (separator.empty()) {
        keep(text);
        return parts;
    }
    for (;;) {
        std::size_t at = text.find(separator);
        if (at == std::string_view::npos) break;
        keep(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    keep(text);
    return parts;
}

std::vector<std::string_view> Split(std::string_view text, char separator, SplitOptions options) {
    // The view of the local separator is needed only during the call; the returned pieces point
    // into text.
    return Split(text, std::string_view(&separator, 1), options);
}

std::string Join(const std::vector<std::string_view>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out.append(separator);
        out.append(parts[i]);
    }
    return out;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    return Join(std::vector<std::string_view>(parts.begin(), parts.end()), separator);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern would match without advancing, and the loop would never end.
    if (from.empty()) return std::string(text);
    std::string out;
    for (;;) {
        std::size_t at = text.find(from);
        out.append(text.substr(0, at));
        if (at == std::string_view::npos) return out;
        out.append(to);
        // Only the unread rest is searched again: replacing "aa" by "b" in "aaa" leaves "a" and
        // returns "ba".
        text.remove_prefix(at + from.size());
    }
}

}  // namespace eng
