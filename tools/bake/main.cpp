// bake: turns the text sources under content/ (SVG figures, clips, sound
// recipes and tunes) into the files the game loads, only where they changed.

#include <cstdio>
#include <string>
#include <vector>

#include "baker.h"

namespace bake {

std::vector<BakerEntry>& Bakers() {
    static std::vector<BakerEntry> bakers;
    return bakers;
}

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

namespace {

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
    if (!positional.empty()) {
        for (const auto& verb : bake::Verbs()) {
            if (verb.name == positional[0]) {
                return verb.run(std::vector<std::string>(positional.begin() + 1, positional.end()), options);
            }
        }
    }
    if (positional.size() != 2) return Usage();
    options.content = positional[0];
    options.out = positional[1];
    int failures = 0;
    for (const auto& baker : bake::Bakers()) {
        if (!only.empty() && baker.name != only) continue;
        failures += baker.run(options);
    }
    if (failures) std::fprintf(stderr, "bake: %d failure(s)\n", failures);
    return failures ? 1 : 0;
}
