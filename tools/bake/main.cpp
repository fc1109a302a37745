// bake: turns the text sources under content/ (SVG figures, clips, sound
// recipes and tunes) into the files the game loads, only where they changed.

#include <cstdio>
#include <string>
#include <vector>

#include "baker.h"

namespace {

// Prints the bake form and a line for each registered verb, then returns 2, so that misuse can be
// told from a failed bake, which exits 1.
int Usage() {
    std::fprintf(stderr, "usage: bake [--force] [--verbose] [--only NAME] CONTENT_DIR OUT_DIR\n");
    for (const auto& verb : bake::Verbs())
        std::fprintf(stderr, "       bake %s %s\n", verb.name.c_str(), verb.usage.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bake::Options options;
    std::string only;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A verb reads its own arguments and options.
        if (positional.empty()) {
            // Options given before the verb reach it, as in bake --force measure a.wav. After the
            // first positional argument a verb's name is taken as a path.
            for (const auto& verb : bake::Verbs()) {
                if (verb.name == args[i])
                    return verb.run(std::vector<std::string>(args.begin() + i + 1, args.end()), options);
            }
        }
        // A trailing --only has no value to take, so it falls through to the unknown option
        // branch.
        if (args[i] == "--force")
            options.force = true;
        else if (args[i] == "--verbose")
            options.verbose = true;
        else if (args[i] == "--only" && i + 1 < args.size())
            only = args[++i];
        else if (args[i].starts_with("--")) {
            std::fprintf(stderr, "bake: unknown option %s\n", args[i].c_str());
            return Usage();
        } else
            positional.push_back(args[i]);
    }
    if (positional.size() != 2) return Usage();
    options.content = positional[0];
    options.out = positional[1];
    int failures = 0;
    for (const auto& baker : bake::Bakers()) {
        if (!only.empty() && baker.name != only) continue;
        // Bakers return their number of failures, and a failure in one does not keep the next from
        // running.
        failures += baker.run(options);
    }
    if (failures) std::fprintf(stderr, "bake: %d failure(s)\n", failures);
    return failures ? 1 : 0;
}
