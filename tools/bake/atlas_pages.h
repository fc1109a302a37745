#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bake {

/// How a folder's atlas is split into pages, read from `atlas.jsonc` in the
/// folder. What is shown together shares a page; what never is, does not:
///
///   {
///     "pages": { "arena": ["arena_ring", "cheer_*"], "boss1": ["boss1"] },
///     "alone": ["chapter_*"]
///   }
///
/// Patterns name the folder's figures by their path inside it, without the
/// extension (`*` stands for any run of characters); every sprite a figure
/// makes (a rig's pieces too) goes where the figure goes. A page of `pages`
/// is written as `ATLAS_NAME`; a figure of `alone` gets a page of its own,
/// `ATLAS_FIGURE`. Figures that no pattern names share the atlas's own page.
struct PageRules {
    struct Page {
        std::string name;
        std::vector<std::string> patterns;
    };
    std::vector<Page> pages;
    std::vector<std::string> alone;

    /// The folder's rules; none (one atlas, as many pages as it fills) when
    /// it has no settings file.
    static PageRules Load(const std::filesystem::path& folder);
    static PageRules Parse(const std::string& text, const std::filesystem::path& file);

    /// The page's name (suffix of the atlas name) of each figure, "" for the
    /// atlas's own page. Throws BakeError for a pattern that names no figure
    /// and for a figure that two pages claim.
    std::vector<std::string> Assign(const std::vector<std::string>& figures) const;

    std::filesystem::path file;
};

/// The settings file's name inside a folder of art.
inline constexpr const char* kPageRulesFile = "atlas.jsonc";

/// True when `name` matches `pattern`, whose `*` stand for any characters.
bool MatchesPattern(const std::string& pattern, const std::string& name);

}  // namespace bake
