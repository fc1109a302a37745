#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json_io.h"

namespace eng {

/// Where the program finds its content (the text sources) and the baked
/// files made from them, from any working directory.
///
/// A piece of content (an item with its shots, table, texts, sound and art)
/// may keep every file in a folder of its own, content/COLLECTION/NAME/, laid
/// out like content/ itself; `pieces.json` names the collections. A file only
/// a piece has is read from its folder. A file that several folders have (a
/// catalogue, a text table, a sound table) is read as one: the main tree's,
/// then each piece's additions in folder order (`JsonDocument::Add`).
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

    /// The piece folders, in name order within each collection.
    static const std::vector<std::filesystem::path>& PieceRoots();
    /// Every file that makes up content/<path>.json: the main one (or the
    /// search roots' one) first, then the pieces'. Empty when none exists.
    static std::vector<std::filesystem::path> JsonFiles(std::string_view path);
    /// content/<path>.json with every piece's additions laid over it.
    static JsonDocument ReadJson(std::string_view path);
};

}  // namespace eng
