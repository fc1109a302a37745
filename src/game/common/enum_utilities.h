#pragma once

#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/engine.h"

namespace Drovenix {

/// The values of an enumeration whose names match a regular expression.
std::vector<std::int64_t> MatchingValues(const EnumInfo& info, std::string_view pattern);

/// Values, names, a random value and name matches of an enumeration, used
/// to size tables and loops by it (chapters, missions, features, rarities).
template <class T>
struct Enum final {
    static_assert(std::is_enum_v<T>, "T must be an enumerated type");

    static std::vector<T> Values() { return EnumValues<T>(); }
    static std::vector<std::string> Names() {
        auto names = InfoOf<T>().Names();
        return {names.begin(), names.end()};
    }
    static int Count() { return EnumCount<T>(); }

    /// The value of exactly this name; a name that T lacks is the caller's error.
    static T Parse(std::string_view name) {
        if (auto value = ParseEnum<T>(name)) return *value;
        throw std::invalid_argument("no " + std::string(InfoOf<T>().TypeName()) + " named " + std::string(name));
    }

    /// Drawn with a generator seeded from the clock at each call, not the
    /// game's seeded source: two calls within a millisecond can agree.
    static T Random() {
        auto values = Values();
        auto millis =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        std::mt19937 generator(static_cast<std::uint32_t>(millis));
        return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(generator)];
    }

    /// The values, in order, whose name matches the regular expression
    /// anywhere (a prepared expression: `EnumMatches`).
    static std::vector<T> Matches(std::string_view pattern) {
        std::vector<T> found;
        for (std::int64_t value : MatchingValues(InfoOf<T>(), pattern)) found.push_back(static_cast<T>(value));
        return found;
    }
};

/// Base of the data assets that hold one entry per value of an enumeration
/// (texts, icons, colours per currency, rarity, body part); values beyond the
/// tables fall back to the default entry.
template <class T>
class SOEnumAssets : public DataAsset {
public:
    static int Length() {
        static const int length = EnumCount<T>();
        return length;
    }

    virtual T Default() const = 0;

    int GetIndex(T value) const {
        int number = static_cast<int>(value);
        return number < Length() ? number : static_cast<int>(Default());
    }
};

}  // namespace Drovenix
