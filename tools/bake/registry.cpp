// The lists that bakers and verbs add themselves to from their own files.

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "baker.h"

namespace bake {

// Lists the piece folders of the collections named in pieces.json, in that file's order, but
// sorted by path within a collection because directory iteration has no fixed order. No
// pieces.json means no pieces, and a collection without a folder is skipped, while malformed JSON
// throws.
std::vector<std::filesystem::path> PieceRoots(const std::filesystem::path& content) {
    std::vector<std::filesystem::path> roots;
    std::ifstream in(content / "pieces.json");
    if (!in) return roots;
    const auto list = nlohmann::json::parse(in, nullptr, true, true);
    for (const auto& collection : list.value("collections", nlohmann::json::array())) {
        const auto folder = content / collection.get<std::string>();
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) continue;
        std::vector<std::filesystem::path> pieces;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_directory()) pieces.push_back(entry.path());
        std::sort(pieces.begin(), pieces.end());
        roots.insert(roots.end(), pieces.begin(), pieces.end());
    }
    return roots;
}

// Built on the first call, so a Register that runs while another file's globals are initialised
// finds the list ready, whatever the order of files.
std::vector<BakerEntry>& Bakers() {
    static std::vector<BakerEntry> bakers;
    return bakers;
}

// Returns true so that the call can initialise a namespace-scope constant.
bool Register(std::string name, Baker run) {
    Bakers().push_back({std::move(name), std::move(run)});
    return true;
}

std::vector<VerbEntry>& Verbs() {
    static std::vector<VerbEntry> verbs;
    return verbs;
}

bool RegisterVerb(std::string name, std::string usage, Verb run) {
    Verbs().push_back({std::move(name), std::move(usage), std::move(run)});
    return true;
}

}  // namespace bake
