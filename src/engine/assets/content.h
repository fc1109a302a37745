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

    static const std::filesystem::path& ContentDir();
    static const std::filesystem::path& BakedDir();
    /// content/<path>.json
    static std::filesystem::path JsonPath(std::string_view path);
    static bool Exists(std::string_view path);
};

}  // namespace eng
