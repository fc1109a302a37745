/*
 * Turns a folder's optional settings file into one page name per figure. The text is parsed as
 * JSON and checked into a PageRules, which needs no figures yet; Assign then matches its patterns
 * against the real figure names. Bad settings, unmatched patterns and conflicting claims all end
 * in a BakeError that carries the settings file's path, which is why the rules keep it.
 */
#include "atlas_pages.h"

#include <nlohmann/json.hpp>

#include "image.h"
#include "json_member.h"

namespace bake {
namespace {

using Json = nlohmann::ordered_json;

// The ranges are spelled out, so the locale has no say. "boss1" passes, while "1boss", "Boss" and
// "a/b" do not.
bool IsPageName(const std::string& name) {
    if (name.empty() || name.front() < 'a' || name.front() > 'z') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// An empty list or an empty string is refused here, so each pattern that Parse stores has at least
// one character. `where` opens the error message.
std::vector<std::string> Patterns(const Json& list, const std::filesystem::path& file, const std::string& where) {
    if (!list.is_array() || list.empty()) throw BakeError(file, where + " must be a list of figure names");
    std::vector<std::string> patterns;
    for (const auto& item : list) {
        if (!item.is_string() || item.get<std::string>().empty())
            throw BakeError(file, where + " must be a list of figure names");
        patterns.push_back(item.get<std::string>());
    }
    return patterns;
}

}  // namespace

// The whole name must match, and a star may stand for nothing or run across '/': "cheer_*" matches
// both "cheer_" and "cheer_a/b".
bool MatchesPattern(const std::string& pattern, const std::string& name) {
    // Greedy match with one step back to the last star: enough for `*`
    // alone, and linear in practice for names this short.
    std::size_t p = 0, n = 0, star = std::string::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (star != std::string::npos) {
            // Let the last star take one more character and try again after it. With "a*c" and
            // "abcc", the star first takes nothing, then "b", then "bc", and the final 'c' matches
            // the end of the name.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Only stars may be left over once the name is used up, as each can match nothing.
    return p == pattern.size();
}

// Without a settings file the rules are empty, and Assign then gives "" for each figure.
PageRules PageRules::Load(const std::filesystem::path& folder) {
    const auto file = folder / kPageRulesFile;
    if (!std::filesystem::exists(file)) return {};
    return Parse(ReadText(file), file);
}

PageRules PageRules::Parse(const std::string& text, const std::filesystem::path& file) {
    Json root = ParseJson(text, file);
    if (!root.is_object()) throw BakeError(file, "needs an object with \"pages\" or \"alone\"");
    PageRules rules;
    rules.file = file;
    for (const auto& [key, value] : root.items()) {
        if (key == "pages") {
            if (!value.is_object()) throw BakeError(file, "\"pages\" must map page names to lists of figures");
            for (const auto& [name, list] : value.items()) {
                if (!IsPageName(name))
                    throw BakeError(file, "page name '" + name + "' must be lower-case letters, digits and '_'");
                rules.pages.push_back({name, Patterns(list, file, "page '" + name + "'")});
            }
        } else if (key == "alone") {
            rules.alone = Patterns(value, file, "\"alone\"");
        } else {
            throw BakeError(file, "unknown setting '" + key + "'");
        }
    }
    return rules;
}

// The result runs parallel to `figures`. Named pages claim first, then the figures of `alone`,
// whatever their order in the file.
std::vector<std::string> PageRules::Assign(const std::vector<std::string>& figures) const {
    std::vector<std::string> assigned(figures.size());
    std::vector<bool> claimed(figures.size(), false);
    auto claim = [&](const std::string& pattern, const std::string& page, bool named) {
        bool any = false;
        for (std::size_t i = 0; i < figures.size(); ++i) {
            if (!MatchesPattern(pattern, figures[i])) continue;
            any = true;
            std::string target = page;
            // A lone figure's page is named after its path, with '/' made '_' to suit IsPageName:
            // "chapter/one" becomes "chapter_one".
            if (!named) {
                target = figures[i];
                for (char& c : target)
                    if (c == '/') c = '_';
                if (!IsPageName(target))
                    throw BakeError(file, "figure '" + figures[i] + "' cannot name a page of its own");
            }
            // Two patterns may claim the same figure as long as they lead to the same page, so
            // overlapping patterns within one page are fine.
            if (claimed[i] && assigned[i] != target)
                throw BakeError(
                    file, "figure '" + figures[i] + "' is on two pages, '" + assigned[i] + "' and '" + target + "'");
            claimed[i] = true;
            assigned[i] = target;
        }
        // Figures claimed earlier still count as matches, so this catches misspelt or outdated
        // patterns and not redundant ones.
        if (!any) throw BakeError(file, "'" + pattern + "' names no figure of the folder");
    };
    for (const auto& page : pages)
        for (const auto& pattern : page.patterns) claim(pattern, page.name, true);
    for (const auto& pattern : alone) claim(pattern, "", false);
    return assigned;
}

}  // namespace bake
