/*
 * Turns the text of an enumeration's declaration into two parallel lists, names and values, and
 * answers lookups over them by linear scan. The constructor fills both lists in declaration order
 * and calls Parse on the half-built table to resolve a value given by another name. Parse goes
 * from name to value; NameOf goes from value to name by way of IndexOf.
 */
#include "engine/core/enum.h"

#include <charconv>
#include <stdexcept>

namespace eng {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

EnumInfo::EnumInfo(const char* typeName, const char* declaration) : typeName_(typeName) {
    std::string_view rest(declaration);
    // The value an item gets when it states none: "A, B = 4, C" gives 0, 4 and 5.
    std::int64_t next = 0;
    while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        std::string_view item = Trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        // Blank text between or after commas adds no name.
        if (item.empty()) continue;
        std::size_t equals = item.find('=');
        std::string_view name = Trim(item.substr(0, equals));
        if (equals != std::string_view::npos) {
            std::string_view literal = Trim(item.substr(equals + 1));
            std::int64_t value = 0;
            int base = 10;
            // from_chars does not accept the prefix itself, so it is cut off and expressed through
            // the base.
            if (literal.starts_with("0x")) {
                literal.remove_prefix(2);
                base = 16;
            }
            auto [end, error] = std::from_chars(literal.data(), literal.data() + literal.size(), value, base);
            // Leftover characters count as failure too. The lookup then sees the names listed so
            // far, so an alias must come after the name it refers to.
            if (error != std::errc{} || end != literal.data() + literal.size()) {
                // A value given by another name of the same enumeration.
                auto alias = Parse(literal);
                if (!alias)
                    throw std::logic_error("enumeration " + typeName_ + ": cannot read the value of " +
                                           std::string(item));
                value = *alias;
            }
            next = value;
        }
        names_.emplace_back(name);
        values_.push_back(next++);
    }
}

std::optional<std::int64_t> EnumInfo::Parse(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return values_[i];
    return std::nullopt;
}

std::string_view EnumInfo::NameOf(std::int64_t value) const {
    int index = IndexOf(value);
    return index < 0 ? std::string_view{} : std::string_view(names_[index]);
}

int EnumInfo::IndexOf(std::int64_t value) const {
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (values_[i] == value) return static_cast<int>(i);
    return -1;
}

}  // namespace eng
