/*
 * Decides whether one value in a JSON state satisfies a comparison, and words the result either
 * way. CheckExpectation rejects an unknown operator or unreadable state, walks the dotted path
 * with Lookup, reads the expected token as JSON or text, and hands both values to Compare.
 * Problems come back as a failed Verdict with a message, not as an exception for bad JSON.
 */
#include "expectation.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace playtest {

namespace {

using Json = nlohmann::ordered_json;

std::optional<std::size_t> Index(std::string_view segment) {
    std::size_t index = 0;
    auto [end, error] = std::from_chars(segment.data(), segment.data() + segment.size(), index);
    // The whole segment must be digits: "2x", "-1", an empty segment or a number too large for
    // size_t gives no index.
    if (error != std::errc{} || end != segment.data() + segment.size()) return std::nullopt;
    return index;
}

/// The total of a list's or an object's values when all of them are numbers.
std::optional<Json> Sum(const Json& values) {
    if (!values.is_array() && !values.is_object()) return std::nullopt;
    // Added up as a double, so [1, 2] gives 3.0, which still equals an expected 3. An empty list
    // or object sums to 0.
    double total = 0;
    for (const Json& value : values) {
        if (!value.is_number()) return std::nullopt;
        total += value.get<double>();
    }
    return Json(total);
}

/// The value at a dotted path, or nothing with `missing` naming the first
/// part that is not there.
std::optional<Json> Lookup(const Json& root, std::string_view path, std::string& missing) {
    const Json* at = &root;
    std::string walked;
    while (!path.empty()) {
        std::size_t dot = path.find('.');
        std::string_view segment = path.substr(0, dot);
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
        // Grows before the lookup, so a failure names the path up to and including the absent
        // part: "profile.Wallet.Energy" without a Wallet reports "profile.Wallet".
        walked += walked.empty() ? std::string(segment) : "." + std::string(segment);
        // Real keys are tried first, so an object's own "length" or "sum" entry wins over the
        // computed one. Those two words count only as the last segment.
        if (at->is_object() && at->contains(segment)) {
            at = &(*at)[std::string(segment)];
        } else if (at->is_array() && Index(segment) && *Index(segment) < at->size()) {
            at = &(*at)[*Index(segment)];
        } else if (segment == "length" && path.empty() && (at->is_array() || at->is_object() || at->is_string())) {
            // A text needs its own branch because Json::size() is 1 for a string; the count is in
            // bytes, not characters.
            return at->is_string() ? Json(at->get_ref<const std::string&>().size()) : Json(at->size());
        } else if (std::optional<Json> total = segment == "sum" && path.empty() ? Sum(*at) : std::nullopt) {
            return total;
        } else {
            missing = walked;
            return std::nullopt;
        }
    }
    return *at;
}

Json ExpectedValue(const Token& token) {
    if (token.quoted) return Json(token.text);
    // With exceptions off, text that is not JSON comes back discarded and is then kept as plain
    // text.
    Json parsed = Json::parse(token.text, nullptr, false);
    return parsed.is_discarded() ? Json(token.text) : parsed;
}

std::optional<bool> Compare(const Json& actual, std::string_view op, const Json& expected) {
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    // The JSON library would order values of different kinds by their type. Here 3 < "3" has no
    // answer, while 3 == "3" is simply false.
    bool ordered = (actual.is_number() && expected.is_number()) || (actual.is_string() && expected.is_string());
    if (!ordered) return std::nullopt;
    if (op == "<") return actual < expected;
    if (op == "<=") return actual <= expected;
    if (op == ">") return actual > expected;
    if (op == ">=") return actual >= expected;
    return std::nullopt;
}

}  // namespace

Verdict CheckExpectation(std::string_view stateJson, std::string_view path, std::string_view op,
                         const Token& expected) {
    static constexpr std::string_view ops[] = {"==", "!=", "<", "<=", ">", ">="};
    // Tested before the path, so an empty result from Compare can only mean kinds that have no
    // order.
    if (std::find(std::begin(ops), std::end(ops), op) == std::end(ops))
        return {false, fmt::format("unknown comparison '{}' (use == != < <= > >=)", op)};
    Json state = Json::parse(stateJson, nullptr, false);
    if (state.is_discarded()) return {false, "the state is not JSON"};
    std::string missing;
    std::optional<Json> actual = Lookup(state, path, missing);
    if (!actual) return {false, fmt::format("the state has no {}", missing)};
    Json wanted = ExpectedValue(expected);
    std::optional<bool> holds = Compare(*actual, op, wanted);
    if (!holds)
        return {false,
                fmt::format("{} is {}, which cannot be ordered against {}", path, actual->dump(), wanted.dump())};
    if (*holds) return {true, fmt::format("{} is {}, {} {}", path, actual->dump(), op, wanted.dump())};
    return {false, fmt::format("{} is {}, not {} {}", path, actual->dump(), op, wanted.dump())};
}

}  // namespace playtest
