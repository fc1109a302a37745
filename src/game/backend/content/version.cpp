/*
 * Turns a version name into the integer that versions are compared by, and throws when its
 * characters do not form one.
 */
#include "game/backend/content/version.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace Brackenspire::Vantorel {

Version::Version(std::string versionName) : name(std::move(versionName)) {
    std::string digits;
    for (char c : name)
        if (c != '.' && c != ',') digits += c;
    // An empty name, or one made of separators alone, is accepted and keeps the value 0.
    if (digits.empty()) return;
    if (digits.size() < 8) digits.append(8 - digits.size(), '0');
    const char* end = digits.data() + digits.size();
    auto [at, error] = std::from_chars(digits.data(), end, value);
    // Parsing stops at the first character that is no digit, so "1.9b" becomes "19b00000" and ends
    // before `end`. A number too large for an int sets `error`, and a leading minus is caught by
    // the sign test.
    if (error != std::errc() || at != end || value < 0) {
        value = 0;
        throw std::invalid_argument(fmt::format("'{}' is no version", name));
    }
}

}  // namespace Brackenspire::Vantorel
