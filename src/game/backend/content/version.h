#pragma once

#include <compare>
#include <functional>
#include <string>

namespace Brackenspire::Vantorel {

/// A version name and its number: separators dropped and the digits padded
/// on the right to eight, so 1.9.0 is 19000000 and 1.10.0 is 11000000. That
/// encoding is the back-end's and is kept on purpose, so only names whose
/// parts are single digits compare in their natural order. Equality and
/// order go by the number alone.
class Version final {
public:
    Version() = default;
    /// Throws std::invalid_argument for a name that is no such number.
    explicit Version(std::string name);

    const std::string& Name() const { return name; }
    int Value() const { return value; }
    const std::string& ToString() const { return name; }

    bool operator==(const Version& other) const { return value == other.value; }
    std::strong_ordering operator<=>(const Version& other) const { return value <=> other.value; }

private:
    std::string name;
    int value = 0;
};

}  // namespace Brackenspire::Vantorel

template <>
struct std::hash<Brackenspire::Vantorel::Version> {
    std::size_t operator()(const Brackenspire::Vantorel::Version& version) const noexcept {
        return std::hash<int>{}(version.Value());
    }
};
