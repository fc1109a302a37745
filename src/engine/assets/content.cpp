#include "engine/assets/content.h"

#include <unistd.h>

#include <system_error>
#include <vector>

namespace eng {

namespace {

std::filesystem::path contentDir;
std::filesystem::path bakedDir;
std::vector<std::filesystem::path> searchRoots;

std::filesystem::path ExecutableDir(const char* argv0) {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error && argv0) self = std::filesystem::absolute(argv0, error);
    return self.parent_path();
}

}  // namespace

bool Content::Locate(const char* argv0) {
    if (const char* forced = std::getenv("BRACKEN_CONTENT")) {
        contentDir = forced;
    }
    // Programs live in build/<preset>/bin; the baked files in build/<preset>/baked.
    std::filesystem::path bin = ExecutableDir(argv0);
    if (bakedDir.empty()) bakedDir = bin.parent_path() / "baked";
    if (contentDir.empty()) {
        for (auto at = bin; !at.empty() && at != at.root_path(); at = at.parent_path()) {
            if (std::filesystem::is_directory(at / "content" / "ui")) {
                contentDir = at / "content";
                break;
            }
        }
    }
    return !contentDir.empty();
}

void Content::SetRoots(std::filesystem::path content, std::filesystem::path baked) {
    contentDir = std::move(content);
    bakedDir = std::move(baked);
}

const std::filesystem::path& Content::ContentDir() { return contentDir; }
const std::filesystem::path& Content::BakedDir() { return bakedDir; }

void Content::AddSearchRoot(std::filesystem::path content) { searchRoots.push_back(std::move(content)); }

std::filesystem::path Content::JsonPath(std::string_view path) {
    std::string file = std::string(path) + ".json";
    std::filesystem::path main = contentDir / file;
    if (searchRoots.empty() || std::filesystem::exists(main)) return main;
    for (const auto& root : searchRoots)
        if (std::filesystem::exists(root / file)) return root / file;
    return main;
}

bool Content::Exists(std::string_view path) { return std::filesystem::exists(JsonPath(path)); }

}  // namespace eng
