/*
 * Finds the enumeration values whose names contain a match; the text overload compiles its pattern
 * and hands over to the prepared one, so a malformed pattern throws std::regex_error before any
 * name is tested.
 */
#include "game/common/enum_utilities.h"

#include <regex>

#include "game/common/enum_regex.h"

namespace Drovenix {

std::vector<std::int64_t> MatchingValues(const EnumInfo& info, std::string_view pattern) {
    return MatchingValues(info, std::regex{std::string(pattern)});
}

std::vector<std::int64_t> MatchingValues(const EnumInfo& info, const std::regex& regex) {
    std::vector<std::int64_t> found;
    // Names and values are parallel lists, paired by index.
    for (std::size_t i = 0; i < info.Count(); ++i)
        if (std::regex_search(info.Names()[i], regex)) found.push_back(info.Values()[i]);
    return found;
}

}  // namespace Drovenix
