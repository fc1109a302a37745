#pragma once

#include <cstdint>
#include <regex>
#include <vector>

#include "game/common/enum_utilities.h"

namespace Drovenix {

/// The values of an enumeration whose names match a prepared expression anywhere.
std::vector<std::int64_t> MatchingValues(const EnumInfo& info, const std::regex& regex);

/// `Enum<T>::Matches` with an expression prepared by the caller.
template <class T>
std::vector<T> EnumMatches(const std::regex& regex) {
    std::vector<T> found;
    for (std::int64_t value : MatchingValues(InfoOf<T>(), regex)) found.push_back(static_cast<T>(value));
    return found;
}

}  // namespace Drovenix
