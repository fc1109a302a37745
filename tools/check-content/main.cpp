// check-content: loads every file under content/ (or DIR) the way the game
// does and reports every problem with the file and the place, then applies
// the rules of content that the code takes for granted.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content_rules.h"
#include "engine/assets/content.h"
#include "engine/assets/data_asset.h"
#include "engine/core/class_info.h"
#include "engine/core/json_io.h"
#include "engine/core/json_schema.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"

namespace check {

// The list is made on the first call. Rules in other source files register while statics are still
// being initialised, in no fixed order between files, so a plain global here might not exist yet
// when the first one arrives.
std::vector<Rule>& Rules() {
    static std::vector<Rule> rules;
    return rules;
}

// The result is always true; it exists so that a call can initialise a namespace-scope constant
// and thereby run before main. Rules from different files may land in any order, so none should
// count on another having run first.
bool AddRule(std::string name, std::function<void(const std::function<void(const std::string&)>&)> run) {
    Rules().push_back({std::move(name), std::move(run)});
    return true;
}

}  // namespace check

namespace {

namespace fs = std::filesystem;

// Counts problems, not files: one file can add several. Anything above zero makes main return 1.
int failures = 0;

void Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    ++failures;
}

// Gives the path under the root without its last extension and with forward slashes, which the
// prefix tests in CheckFile need: data/shop/gold.json becomes "data/shop/gold", while a name
// ending in .clips.json keeps its ".clips".
std::string ContentPath(const fs::path& root, const fs::path& file) {
    std::string relative = fs::relative(file, root).replace_extension().generic_string();
    return relative;
}

void CheckScene(const std::string& path) {
    eng::JsonDocument document = eng::JsonDocument::ParseFile(eng::Content::JsonPath(path).string());
    eng::JsonIn root = document.Root();
    // Built among the templates: a checked scene never wakes. Its roots stay
    // until the last is built, so that a root may name what one before it holds.
    std::vector<eng::SceneObject*> made;
    if (auto children = root.Find("children")) {
        children->ForEachMember([&](std::string_view name, const eng::JsonIn& node) {
            made.push_back(&eng::BuildNode(eng::Runtime::Templates(), nullptr, name, node));
        });
    }
    for (eng::SceneObject* object : made) eng::Destroy(*object);
    // Keys that begin with "//" pass as notes; any other key beside "children" is a fault of the
    // file.
    root.ForEachMember([&](std::string_view key, const eng::JsonIn& value) {
        if (key != "children" && !key.starts_with("//")) value.Fail("a scene file holds only \"children\"");
    });
}

/// The folder a file's content path counts from: its piece's, or the main one.
fs::path RootOf(const fs::path& root, const fs::path& file) {
    // A file outside the piece has a relative path that starts with "..", and an empty one means
    // that no relative path exists; both move on to the next piece. The first piece that holds the
    // file wins.
    for (const auto& piece : eng::Content::PieceRoots()) {
        const auto relative = fs::relative(file, piece);
        if (!relative.empty() && *relative.begin() != "..") return piece;
    }
    return root;
}

/// A piece keeps its files in the folders that the loaders and the bake read.
void CheckPieceFile(const fs::path& piece, const fs::path& file) {
    static const std::vector<std::string> known = {"templates", "data", "texts", "ui", "art", "audio"};
    // The first part of the relative path decides. A file lying directly in the piece yields its
    // own name here, which is not in the list, so it is reported as well.
    const std::string top = fs::relative(file, piece).begin()->string();
    if (std::find(known.begin(), known.end(), top) == known.end())
        Fail(fmt::format(
            "{}: a piece's file belongs under templates/, data/, texts/, ui/, art/ or audio/; this one is never read",
            file.string()));
}

// Picks the loader by the content path and turns whatever it throws into one reported problem, so
// that a broken file doesn't keep the rest from being checked.
void CheckFile(const fs::path& mainRoot, const fs::path& file) {
    const fs::path root = RootOf(mainRoot, file);
    if (root != mainRoot) CheckPieceFile(root, file);
    std::string path = ContentPath(root, file);
    const std::string name = file.filename().string();
    // Tested before the folders: a clip file under ui/ would otherwise be taken for a template.
    const bool artClips = name.ends_with(".clips.json") || name.ends_with(".rig.json");
    try {
        if (artClips) {
            // Animated interface art sits beside its figures under ui/ too.
            eng::JsonDocument::ParseFile(file.string());
        } else if (path.starts_with("data/") || path.starts_with("texts/")) {
            // Parsed here only to choose the loader: an object with "entries" is a table, anything
            // else a single asset.
            eng::JsonDocument document = eng::JsonDocument::ParseFile(file.string());
            if (document.Root().IsObject() && document.Root().Find("entries"))
                eng::Assets::LoadTable(path);
            else
                eng::Assets::LoadAny(path);
        } else if (path.starts_with("templates/") || path.starts_with("ui/")) {
            eng::Templates::Get(path);
        } else if (path.starts_with("scenes/")) {
            CheckScene(path);
        } else {
            // Art clips, sound recipes, server documents: at least well-formed.
            eng::JsonDocument::ParseFile(file.string());
        }
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

/// One JSON Schema per content class, DIR/NAME.schema.json, for editors
/// that complete and check content files.
int WriteSchemas(const fs::path& dir) {
    // With an error code the call doesn't throw, and a folder that already exists is no error.
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "check-content: %s can't be made: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    int written = 0;
    for (const eng::ClassInfo* info : eng::ClassInfo::All()) {
        const eng::SchemaBase* schema = info->Schema();
        if (!info->Registered() || !schema) continue;
        const fs::path file = dir / (std::string(info->Name()) + ".schema.json");
        std::ofstream out(file);
        out << eng::GenerateContentSchema(*schema, info->Name()) << '\n';
        // This also catches a file that could not be opened, since writing to it leaves the stream
        // in a failed state.
        if (!out) {
            std::fprintf(stderr, "check-content: %s can't be written\n", file.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("check-content: %d schemas written to %s\n", written, dir.c_str());
    return 0;
}

}  // namespace

// Returns 0 when all is well, 1 when problems were found or schemas could not be written, and 2
// when the arguments or the content folder are unusable.
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--schema") return WriteSchemas(argv[2]);
    // A lone argument with a leading dash is refused, so a mistyped option, or --schema without
    // its folder, isn't taken for a content folder.
    if (argc > 2 || (argc == 2 && std::string(argv[1]).starts_with("-"))) {
        std::fprintf(stderr, "usage: check-content [CONTENT_DIR]\n       check-content --schema DIR\n");
        return 2;
    }
    eng::Log::SetConsoleLevel(eng::LogLevel::Error);
    // Locate runs in either case, but its failure matters only when no folder was named.
    if (!eng::Content::Locate(argv[0]) && argc < 2) {
        std::fprintf(stderr, "check-content: no content folder found beside the program; name one\n");
        return 2;
    }
    if (argc == 2) {
        fs::path dir = argv[1];
        if (!fs::is_directory(dir)) {
            std::fprintf(stderr, "check-content: %s is no folder\n", argv[1]);
            return 2;
        }
        // Replaces the content folder that Locate may have found and hands the baked folder back
        // unchanged. It has to happen before the root is read below.
        eng::Content::SetRoots(fs::absolute(dir), eng::Content::BakedDir());
    }
    const fs::path& root = eng::Content::ContentDir();
    // Loaders may log an error instead of throwing. Listening before the first file is loaded
    // makes those count as problems too.
    eng::Log::OnMessage.Add(&failures, [](eng::LogLevel level, std::string_view message) {
        if (level == eng::LogLevel::Error) Fail(std::string(message));
    });

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // CheckFile makes the same test for JSON files, so this pass takes only the others.
    for (const auto& piece : eng::Content::PieceRoots())
        for (const auto& entry : fs::recursive_directory_iterator(piece))
            if (entry.is_regular_file() && entry.path().extension() != ".json") CheckPieceFile(piece, entry.path());
    // Directory iteration has no set order; sorting makes two runs over the same content report in
    // the same order.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) CheckFile(root, file);

    // Runs after the loop over the files, as rules expect. One that throws is reported under its
    // name and the next still runs.
    for (const auto& rule : check::Rules()) {
        try {
            rule.run([&](const std::string& message) { Fail(rule.name + ": " + message); });
        } catch (const std::exception& error) {
            Fail(rule.name + ": " + error.what());
        }
    }
    // The listener is still attached, so an error logged during this step counts before the total
    // is judged.
    eng::Runtime::Step();
    if (failures) {
        std::fprintf(stderr, "check-content: %d problem(s) in %zu files\n", failures, files.size());
        return 1;
    }
    std::printf("check-content: %zu files, no problems\n", files.size());
    return 0;
}
