// The picture side of bake: every SVG under content/art/ and content/ui/
// becomes a sprite, a sheet or a rig, one atlas per folder below those two.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "atlas.h"
#include "atlas_pages.h"
#include "baker.h"
#include "clips.h"
#include "rig.h"
#include "sheets.h"
#include "svg_figure.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

/// Raised whenever the output for the same inputs changes, so that stamps
/// written by an older bake are redone.
constexpr const char* kArtFormat = "art 2";

bool EndsWith(const fs::path& file, const char* suffix) { return file.filename().string().ends_with(suffix); }

std::vector<fs::path> FilesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

/// One line per input: path, size and modification time.
std::string Stamp(const std::vector<fs::path>& inputs) {
    std::ostringstream out;
    out << kArtFormat << "\n";
    for (const auto& file : inputs) {
        std::error_code error;
        auto size = fs::file_size(file, error);
        auto time = fs::last_write_time(file, error).time_since_epoch().count();
        out << file.generic_string() << " " << size << " " << time << "\n";
    }
    return out.str();
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string SpriteName(const fs::path& content, const fs::path& svg) {
    auto relative = fs::relative(svg, content);
    relative.replace_extension();
    return relative.generic_string();
}

fs::path Beside(const fs::path& svg, const char* suffix) {
    auto file = svg;
    file.replace_extension();
    return file.string() + suffix;
}

/// A figure's name inside its folder: `rarities/common_dot` for
/// content/art/icons/rarities/common_dot.svg.
std::string FigureName(const fs::path& folder, const fs::path& svg) {
    auto relative = fs::relative(svg, folder);
    relative.replace_extension();
    return relative.generic_string();
}

/// `atlases/NAME.pages` lists the pages the folder's last bake wrote, so that
/// a page dropped from its settings is taken away with it: the game reads every
/// atlas it finds, and a stale page would hold its sprites twice.
void RemoveStalePages(const fs::path& folder, const std::string& atlas, const std::set<std::string>& written) {
    const fs::path manifest = folder / (atlas + ".pages");
    std::set<std::string> stale;
    std::ifstream in(manifest);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) stale.insert(line);
    // Bakes from before the list wrote only NAME, NAME_1, NAME_2, ...
    stale.insert(atlas);
    for (int page = 1; fs::exists(folder / (atlas + "_" + std::to_string(page) + ".json")); ++page)
        stale.insert(atlas + "_" + std::to_string(page));
    for (const auto& page : stale) {
        if (written.contains(page)) continue;
        fs::remove(folder / (page + ".json"));
        fs::remove(folder / (page + ".png"));
    }
    std::ofstream out(manifest);
    for (const auto& page : written) out << page << "\n";
}

/// Every page the folder's last bake listed is still there.
bool PagesPresent(const fs::path& folder, const std::string& atlas) {
    std::ifstream in(folder / (atlas + ".pages"));
    if (!in) return false;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && !fs::exists(folder / (line + ".json"))) return false;
    return true;
}

void Report(const std::string& message, int& failures) {
    std::fprintf(stderr, "%s\n", message.c_str());
    ++failures;
}

/// One atlas's folder of the main tree (content/art/items) and the same folder
/// of each piece that draws into it, with the root each counts its names from.
struct AtlasSource {
    fs::path root;
    fs::path folder;
};

std::vector<fs::path> FilesUnder(const std::vector<AtlasSource>& sources) {
    std::vector<fs::path> files;
    for (const auto& source : sources)
        for (auto& file : FilesUnder(source.folder)) files.push_back(std::move(file));
    return files;
}

const AtlasSource& SourceOf(const std::vector<AtlasSource>& sources, const fs::path& file) {
    for (const auto& source : sources) {
        const auto relative = fs::relative(file, source.folder);
        if (!relative.empty() && *relative.begin() != "..") return source;
    }
    return sources.front();
}

/// Bakes one folder's sprites into its atlas. Returns the failures.
int BakeFolder(const Options& options, const std::vector<AtlasSource>& sources, const std::string& atlas) {
    const fs::path& folder = sources.front().folder;
    auto inputs = FilesUnder(sources);
    const fs::path moves = options.content / "art" / "clips";
    for (const auto& move : FilesUnder(moves)) inputs.push_back(move);
    const fs::path stampFile = options.out / "atlases" / (atlas + ".stamp");
    const std::string stamp = Stamp(inputs);
    if (!options.force && PagesPresent(options.out / "atlases", atlas) && ReadText(stampFile) == stamp) {
        if (options.verbose) std::printf("bake: %s is up to date\n", atlas.c_str());
        return 0;
    }

    int failures = 0;
    std::vector<BakedSprite> sprites;
    // The figure (path inside the folder, no extension) each sprite came from.
    std::vector<std::string> spriteFigures;
    std::vector<std::string> figures;
    std::vector<std::pair<std::string, std::string>> rigs;
    for (const auto& file : FilesUnder(sources)) {
        const AtlasSource& source = SourceOf(sources, file);
        try {
            if (EndsWith(file, ".clips.json") || EndsWith(file, ".rig.json")) {
                auto svg = file;
                svg.replace_extension();
                svg.replace_extension(".svg");
                if (!fs::exists(svg)) throw BakeError(file, "has no figure " + svg.filename().string() + " beside it");
                continue;
            }
            if (file.filename() == kPageRulesFile && file.parent_path() != folder)
                throw BakeError(file, "belongs in " + folder.filename().string() + "/, which it pages");
            if (file.extension() != ".svg") continue;
            std::string name = SpriteName(source.root, file);
            figures.push_back(FigureName(source.folder, file));
            Figure figure = Figure::Load(file);
            auto rigFile = Beside(file, ".rig.json");
            auto clipsFile = Beside(file, ".clips.json");
            if (fs::exists(rigFile)) {
                BakedRig rig = BakeRig(figure, rigFile, name);
                for (auto& piece : rig.pieces) sprites.push_back(std::move(piece));
                rigs.emplace_back(file.stem().string(), std::move(rig.document));
            } else if (fs::exists(clipsFile)) {
                sprites.push_back(BakeSheet(figure, ClipSet::Load(clipsFile, moves), name));
            } else {
                sprites.push_back(BakePlainSprite(figure, name));
            }
            spriteFigures.resize(sprites.size(), figures.back());
        } catch (const BakeError& error) {
            Report(error.what(), failures);
        } catch (const std::exception& error) {
            Report(file.string() + ": " + error.what(), failures);
        }
    }
    try {
        const PageRules rules = PageRules::Load(folder);
        const std::vector<std::string> pageOf = rules.Assign(figures);
        std::map<std::string, std::string> figurePage;
        for (std::size_t i = 0; i < figures.size(); ++i) figurePage[figures[i]] = pageOf[i];
        // The atlas's own page first, then the named ones in name order.
        std::map<std::string, std::vector<BakedSprite>> groups;
        for (std::size_t i = 0; i < sprites.size(); ++i)
            groups[figurePage[spriteFigures[i]]].push_back(std::move(sprites[i]));
        std::set<std::string> written;
        for (const auto& [page, members] : groups) {
            const std::string name = page.empty() ? atlas : atlas + "_" + page;
            auto pages = WriteAtlas(name, members, options.out, written);
            if (options.verbose)
                std::printf("bake: %s: %zu sprites on %zu page(s)\n", name.c_str(), members.size(), pages.size());
        }
        RemoveStalePages(options.out / "atlases", atlas, written);
        for (const auto& [rig, document] : rigs) {
            fs::create_directories(options.out / "rigs");
            std::ofstream(options.out / "rigs" / (rig + ".json")) << document;
        }
    } catch (const std::exception& error) {
        Report(error.what(), failures);
    }
    // A failed folder keeps no stamp, so the next bake tries it again.
    if (failures)
        fs::remove(stampFile);
    else
        std::ofstream(stampFile) << stamp;
    return failures;
}

int BakeArt(const Options& options) {
    int failures = 0;
    std::vector<fs::path> roots = {options.content};
    for (auto& piece : PieceRoots(options.content)) roots.push_back(std::move(piece));
    for (const char* top : {"art", "ui"}) {
        // Atlas by atlas: the main tree's folder first, then the pieces'.
        std::map<std::string, std::vector<AtlasSource>> atlases;
        for (const auto& root : roots) {
            auto base = root / top;
            if (!fs::is_directory(base)) continue;
            std::vector<fs::path> folders;
            for (const auto& entry : fs::directory_iterator(base)) {
                if (entry.is_directory()) folders.push_back(entry.path());
            }
            std::sort(folders.begin(), folders.end());
            for (const auto& folder : folders)
                atlases[std::string(top) + "_" + folder.filename().string()].push_back({root, folder});
        }
        for (const auto& [atlas, sources] : atlases) {
            auto files = FilesUnder(sources);
            bool hasArt =
                std::any_of(files.begin(), files.end(), [](const fs::path& f) { return f.extension() == ".svg"; });
            if (!hasArt) continue;
            try {
                failures += BakeFolder(options, sources, atlas);
            } catch (const std::exception& error) {
                Report(sources.front().folder.string() + ": " + error.what(), failures);
            }
        }
    }
    return failures;
}

const bool registered = Register("art", BakeArt);

}  // namespace
}  // namespace bake
