/*
 * Resolves content paths without extension to JSON files, using folders held for the whole
 * process. `Locate` or `SetRoots` sets the folders and drops the cached piece list, so lookups
 * belong after them. `JsonPath` picks a single file from the main folder or the search roots,
 * `JsonFiles` puts the pieces' files behind it, and `ReadJson` merges them in that order.
 */
#include "engine/assets/content.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace eng {

namespace {

std::filesystem::path contentDir;
std::filesystem::path bakedDir;
std::vector<std::filesystem::path> searchRoots;
// Unset means not looked for yet; an empty list is a valid result and is not searched for again.
std::optional<std::vector<std::filesystem::path>> pieceRoots;

std::vector<std::filesystem::path> FindPieceRoots() {
    std::vector<std::filesystem::path> roots;
    const std::filesystem::path list = contentDir / "pieces.json";
    if (contentDir.empty() || !std::filesystem::exists(list)) return roots;
    const JsonDocument document = JsonDocument::ParseFile(list.string());
    const auto collections = document.Root().Find("collections");
    if (!collections || !collections->IsArray()) document.Root().Fail("pieces.json lists its \"collections\"");
    for (std::size_t i = 0; i < collections->Size(); ++i) {
        const std::filesystem::path folder = contentDir / std::string((*collections)[i].String());
        std::error_code error;
        // A listed collection without a folder is skipped; the error code keeps this check from
        // throwing.
        if (!std::filesystem::is_directory(folder, error)) continue;
        std::vector<std::filesystem::path> pieces;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_directory()) pieces.push_back(entry.path());
        // Directory iteration has no fixed order, and the order of the pieces decides the order of
        // merging.
        std::sort(pieces.begin(), pieces.end());
        roots.insert(roots.end(), pieces.begin(), pieces.end());
    }
    return roots;
}

std::filesystem::path ExecutableDir(const char* argv0) {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error && argv0) self = std::filesystem::absolute(argv0, error);
    return self.parent_path();
}

}  // namespace

// The environment variable replaces even a folder set earlier; the upward walk runs only when
// there is still none.
bool Content::Locate(const char* argv0) {
    if (const char* forced = std::getenv("BRACKEN_CONTENT")) {
        contentDir = forced;
    }
    // Programs live in build/<preset>/bin; the baked files in build/<preset>/baked.
    std::filesystem::path bin = ExecutableDir(argv0);
    if (bakedDir.empty()) bakedDir = bin.parent_path() / "baked";
    pieceRoots.reset();
    if (contentDir.empty()) {
        // From /a/build/x/bin this tries each parent up to /a, but not the root itself. Asking for
        // content/ui passes over other folders that happen to be called content.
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
    pieceRoots.reset();
}

const std::filesystem::path& Content::ContentDir() { return contentDir; }
const std::filesystem::path& Content::BakedDir() { return bakedDir; }

// The piece list comes from the main folder alone, so its cache stays valid here.
void Content::AddSearchRoot(std::filesystem::path content) { searchRoots.push_back(std::move(content)); }

std::filesystem::path Content::JsonPath(std::string_view path) {
    std::string file = std::string(path) + ".json";
    std::filesystem::path main = contentDir / file;
    if (searchRoots.empty() || std::filesystem::exists(main)) return main;
    // The first root added wins; roots are not merged with each other.
    for (const auto& root : searchRoots)
        if (std::filesystem::exists(root / file)) return root / file;
    return main;
}

// Also true when only a piece has the file.
bool Content::Exists(std::string_view path) { return !JsonFiles(path).empty(); }

// The reference holds until `Locate` or `SetRoots` drops the list.
const std::vector<std::filesystem::path>& Content::PieceRoots() {
    if (!pieceRoots) pieceRoots = FindPieceRoots();
    return *pieceRoots;
}

std::vector<std::filesystem::path> Content::JsonFiles(std::string_view path) {
    std::vector<std::filesystem::path> files;
    const std::string file = std::string(path) + ".json";
    if (std::filesystem::path main = JsonPath(path); std::filesystem::exists(main)) files.push_back(std::move(main));
    for (const auto& root : PieceRoots())
        if (std::filesystem::exists(root / file)) files.push_back(root / file);
    return files;
}

JsonDocument Content::ReadJson(std::string_view path) {
    const std::vector<std::filesystem::path> files = JsonFiles(path);
    // A missing file reads as the main one would, so its error names it.
    if (files.empty()) return JsonDocument::ParseFile(JsonPath(path).string());
    JsonDocument document = JsonDocument::ParseFile(files.front().string());
    // The front file is the base, and each later one is added to the result so far.
    for (std::size_t i = 1; i < files.size(); ++i) document.Add(JsonDocument::ParseFile(files[i].string()));
    return document;
}

}  // namespace eng
