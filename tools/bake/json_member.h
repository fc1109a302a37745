#pragma once

#include <nlohmann/json.hpp>

namespace bake {

/// The member `key` of an object, or null (which iterates as empty) when it
/// is missing or the value is no object.
inline const nlohmann::ordered_json& Member(const nlohmann::ordered_json& object, const char* key) {
    static const nlohmann::ordered_json none;
    if (!object.is_object()) return none;
    auto found = object.find(key);
    return found == object.end() ? none : *found;
}

}  // namespace bake
