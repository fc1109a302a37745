#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

/// Name table of one enumeration, read from the text of its declaration.
/// Values may be given as integer literals; the others count on by one.
class EnumInfo final {
public:
    EnumInfo(const char* typeName, const char* declaration);

    std::string_view TypeName() const { return typeName_; }
    std::span<const std::string> Names() const { return names_; }
    std::span<const std::int64_t> Values() const { return values_; }
    std::size_t Count() const { return names_.size(); }

    /// Exact-name lookup.
    std::optional<std::int64_t> Parse(std::string_view name) const;
    /// The first name of a value, or empty when the value has none.
    std::string_view NameOf(std::int64_t value) const;
    /// Position of a value in declaration order, or -1.
    int IndexOf(std::int64_t value) const;

private:
    std::string typeName_;
    std::vector<std::string> names_;
    std::vector<std::int64_t> values_;
};

template <class E>
concept Described = std::is_enum_v<E> && requires(E e) {
    { EnumInfoOf(e) } -> std::same_as<const EnumInfo&>;
};

template <Described E>
const EnumInfo& InfoOf() {
    return EnumInfoOf(E{});
}

template <Described E>
std::string_view NameOf(E value) {
    return InfoOf<E>().NameOf(static_cast<std::int64_t>(value));
}

template <Described E>
std::optional<E> ParseEnum(std::string_view name) {
    if (auto value = InfoOf<E>().Parse(name)) return static_cast<E>(*value);
    return std::nullopt;
}

template <Described E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (std::int64_t v : InfoOf<E>().Values()) values.push_back(static_cast<E>(v));
    return values;
}

template <Described E>
int EnumCount() {
    return static_cast<int>(InfoOf<E>().Count());
}

}  // namespace eng

/// Declares a scoped enumeration with its name table at namespace scope:
///   BRACKEN_ENUM(Rarity, int, Common, Uncommon, Rare)
#define BRACKEN_ENUM(Name, Underlying, ...)                     \
    enum class Name : Underlying { __VA_ARGS__ };               \
    inline const ::eng::EnumInfo& EnumInfoOf(Name) {            \
        static const ::eng::EnumInfo info(#Name, #__VA_ARGS__); \
        return info;                                            \
    }

/// The same inside a class body.
#define BRACKEN_NESTED_ENUM(Name, Underlying, ...)              \
    enum class Name : Underlying { __VA_ARGS__ };               \
    friend const ::eng::EnumInfo& EnumInfoOf(Name) {            \
        static const ::eng::EnumInfo info(#Name, #__VA_ARGS__); \
        return info;                                            \
    }
