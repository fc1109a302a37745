#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

/// Where the program finds its content (the text sources) and the baked
/// files made from them, from any working directory.
class Content final {
public:
    /// Looks beside and above the executable; false when nothing is found.
    static bool Locate(const char* argv0);
    static void SetRoots(std::filesystem::path content, std::filesystem::path baked);
    /// A further content folder, searched after the main one: test scenes and
    /// layouts that tools load beside the game's own.
    static void AddSearchRoot(std::filesystem::path content);

    static const std::filesystem::path& ContentDir();
    static const std::filesystem::path& BakedDir();
    /// content/<path>.json, in the first folder that has it (the main one
    /// when none has).
    static std::filesystem::path JsonPath(std::string_view path);
    static bool Exists(std::string_view path);
};

}  // namespace eng
