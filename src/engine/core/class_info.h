#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/schema.h"

namespace eng {

/// Run-time facts about one class: its content name, how to make one, its
/// described fields, its update order, and cached casts to the bases and
/// interfaces it has been asked for. Casts are worked out once per pair of
/// classes, so look-ups by interface cost a short scan, never a string
/// compare or a chain of dynamic casts.
class ClassInfo final {
public:
    using Factory = Referent* (*)();

    std::string_view Name() const { return name_; }
    bool Registered() const { return !name_.empty(); }
    const SchemaBase* Schema() const { return schema_ ? schema_() : nullptr; }
    Referent* Create() const { return factory_ ? factory_() : nullptr; }
    bool Creatable() const { return factory_ != nullptr; }
    int ExecutionOrder() const { return order_; }

    /// The object as a T, or null. `object` must be of exactly this class.
    template <class T>
    T* Cast(Referent* object) const {
        const void* key = TypeKey<T>();
        for (const auto& [k, offset] : casts_) {
            if (k == key)
                return offset == NoCast ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(object) + offset);
        }
        T* cast = dynamic_cast<T*>(object);
        casts_.emplace_back(key, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(object) : NoCast);
        return cast;
    }

    static const ClassInfo* Find(std::string_view name);
    static const std::vector<const ClassInfo*>& All();

    template <class T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }

    template <class T>
    friend ClassInfo& ClassOf();

    /// Registration, used through `RegisterClass<T>`.
    ClassInfo& SetName(std::string_view name);
    ClassInfo& SetExecutionOrder(int order) {
        order_ = order;
        return *this;
    }

private:
    static constexpr std::ptrdiff_t NoCast = PTRDIFF_MIN;

    std::string name_;
    Factory factory_ = nullptr;
    const SchemaBase* (*schema_)() = nullptr;
    int order_ = 0;
    mutable std::vector<std::pair<const void*, std::ptrdiff_t>> casts_;
};

template <class T>
ClassInfo& ClassOf() {
    static ClassInfo info = [] {
        ClassInfo i;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            i.factory_ = []() -> Referent* { return new T(); };
        if constexpr (HasDescribe<T>) i.schema_ = []() -> const SchemaBase* { return &SchemaOf<T>(); };
        return i;
    }();
    return info;
}

/// Makes a class known to content by name. Call it from a static in the
/// class's own source file:
///   static const auto registered = eng::RegisterClass<Campfire>("Campfire");
/// A class whose content name is the one it is declared with takes
/// `RegisterClasses` below.
template <class T>
ClassInfo& RegisterClass(std::string_view name) {
    static_assert(std::is_base_of_v<Referent, T>);
    return ClassOf<T>().SetName(name);
}

/// The name a class is declared with, without its namespaces: `Chest` for
/// `Drovenix::Loot::Chest`. A class template's instance has no such name
/// (an alias's name is not seen here), so it is registered by name.
template <class T>
constexpr std::string_view DeclaredName() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr auto start = signature.find("T = ") + 4;
    constexpr auto full = signature.substr(start, signature.find_first_of(";]", start) - start);
    static_assert(full.find('<') == std::string_view::npos, "register a template's instance by name");
    constexpr auto scope = full.rfind("::");
    return scope == std::string_view::npos ? full : full.substr(scope + 2);
}

/// Makes classes known to content by the names they are declared with:
///   static const bool registered = eng::RegisterClasses<Chest, ChestWheel>();
template <class... T>
bool RegisterClasses() {
    (RegisterClass<T>(DeclaredName<T>()), ...);
    return true;
}

}  // namespace eng
