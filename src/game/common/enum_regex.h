#pragma once

#include <regex>
#include <vector>

#include "game/common/enum_utilities.h"

namespace Drovenix {

/// `Enum<T>::Matches` with an expression prepared by the caller.
template <class T>
std::vector<T> EnumMatches(const std::regex& regex) {
    std::vector<T> found;
    const auto& info = InfoOf<T>();
    for (std::size_t i = 0; i < info.Count(); ++i)
        if (std::regex_search(info.Names()[i], regex)) found.push_back(static_cast<T>(info.Values()[i]));
    return found;
}

}  // namespace Drovenix
