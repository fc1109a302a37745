#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "image.h"

namespace bake {

/// The whole of a source file, or a BakeError naming it.
inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BakeError(file, "cannot read the file");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A settings file's JSON, `//` comments allowed, or a BakeError naming the file.
inline nlohmann::ordered_json ParseJson(const std::string& text, const std::filesystem::path& file) {
    try {
        return nlohmann::ordered_json::parse(text, nullptr, true, true);
    } catch (const nlohmann::ordered_json::exception& error) {
        throw BakeError(file, std::string("malformed JSON: ") + error.what());
    }
}

/// The member `key` of an object, or null (which iterates as empty) when it
/// is missing or the value is no object.
inline const nlohmann::ordered_json& Member(const nlohmann::ordered_json& object, const char* key) {
    static const nlohmann::ordered_json none;
    if (!object.is_object()) return none;
    auto found = object.find(key);
    return found == object.end() ? none : *found;
}

}  // namespace bake
