#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bake {

/// What every baker is given: the content folder, the folder of generated
/// files, and whether to redo work whose inputs have not changed.
struct Options {
    std::filesystem::path content;
    std::filesystem::path out;
    bool force = false;
    bool verbose = false;
};

/// One kind of baking (pictures, sounds). Returns the number of failures;
/// each failure has been reported on stderr with the file it concerns.
using Baker = std::function<int(const Options&)>;

struct BakerEntry {
    std::string name;
    Baker run;
};

std::vector<BakerEntry>& Bakers();

/// The piece folders of a content folder (content/COLLECTION/NAME/, the
/// collections named in content/pieces.json), each laid out like content/.
std::vector<std::filesystem::path> PieceRoots(const std::filesystem::path& content);

/// Bakers register themselves from their own source file:
///   static const bool registered = bake::Register("sound", BakeSounds);
bool Register(std::string name, Baker run);

/// Extra command-line verbs ("contact-sheet DIR OUT.png"), likewise.
using Verb = std::function<int(const std::vector<std::string>& args, const Options&)>;
struct VerbEntry {
    std::string name;
    std::string usage;
    Verb run;
};
std::vector<VerbEntry>& Verbs();
bool RegisterVerb(std::string name, std::string usage, Verb run);

}  // namespace bake
