// playtest: runs the real game without a display, driven by a script of
// touches, waits and checks; exits non-zero naming the line that failed.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "commands.h"
#include "engine/core/log.h"
#include "playthrough.h"
#include "script.h"

namespace {

using playtest::CommandFailed;
using playtest::Commands;
using playtest::Line;

// With a line, the output reads as "playtest: run.txt:7: drag 1 2 3 4 -1: SECONDS cannot be
// negative"; with null it names only the script. The result is the exit code, so callers return
// the call itself.
int Fail(const std::string& script, const Line* line, const std::string& message) {
    if (line)
        std::fprintf(stderr, "playtest: %s:%d: %s: %s\n", script.c_str(), line->number, line->source.c_str(),
                     message.c_str());
    else
        std::fprintf(stderr, "playtest: %s: %s\n", script.c_str(), message.c_str());
    return 1;
}

// The end-of-text test refuses trailing characters: 540x960 passes because reading 960 reaches the
// end, while 540x960px stops at the p and fails. Width and height may be overwritten even on
// failure, so they must not be used then.
bool ParseSize(const std::string& text, int& width, int& height) {
    char by = 0;
    std::istringstream in(text);
    return (in >> width >> by >> height) && (by == 'x' || by == 'X') && in.eof() && width > 0 && height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Runs the game without a display, driven by a script."};
    playtest::Playthrough::Options options;
    std::string scriptPath, dataDir, profile, size;
    std::vector<std::string> contentRoots;
    app.add_option("--seed", options.seed, "the seed of the game's random numbers");
    app.add_option("--data-dir", dataDir, "the data folder (default: a temporary one, removed at the end)");
    app.add_option("--profile", profile, "a profile document merged over a new profile");
    app.add_option("--server", options.server, "a back-end to use instead of the built-in one");
    // default_str only fills the help text; without the option, size stays empty and the width and
    // height in Options hold.
    app.add_option("--size", size, "the window's size in pixels, WxH (pictures are this size)")->default_str("540x960");
    app.add_option("--content", contentRoots, "a further content folder, searched after the game's");
    app.add_option("--scene", options.firstScene, "the first scene, instead of the game's own");
    app.add_flag("--window", options.shown,
                 "plays in a window on the display at the game's own pace, every frame drawn (not repeatable)");
    app.add_option("SCRIPT", scriptPath, "the script, or - for standard input")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& failure) {
        // --help arrives here too, as a ParseError for which exit prints the help and returns 0.
        return app.exit(failure);
    }
    if (!size.empty() && !ParseSize(size, options.width, options.height)) {
        std::fprintf(stderr, "playtest: --size must be WxH, such as 540x960\n");
        return 2;
    }
    options.dataDir = dataDir;
    for (const std::string& root : contentRoots) options.contentRoots.emplace_back(root);
    // The profile goes into the database in the local data folder, which another server would not
    // read. Wrong usage returns 2, a failing script 1.
    if (!profile.empty() && !options.server.empty()) {
        std::fprintf(stderr, "playtest: --profile stores its account on the built-in back-end; leave out --server\n");
        return 2;
    }
    options.profile = profile;

    std::vector<Line> lines;
    try {
        if (scriptPath == "-") {
            lines = playtest::ParseScript(std::cin);
        } else {
            std::ifstream in(scriptPath);
            if (!in) return Fail(scriptPath, nullptr, "cannot be read");
            lines = playtest::ParseScript(in);
        }
    } catch (const std::exception& failure) {
        return Fail(scriptPath, nullptr, failure.what());
    }
    // The whole script is checked before the game starts, so a mistake in its last line shows at
    // once. The same pass gathers draws, because Start picks the window mode from it: a single
    // screenshot line turns a headless run into an offscreen one.
    for (const Line& line : lines) {
        if (std::string problem = Commands::Check(line); !problem.empty()) return Fail(scriptPath, &line, problem);
        options.draws = options.draws || Commands::Find(line.command)->draws;
    }

    eng::Log::SetConsoleLevel(eng::LogLevel::Warning);
    std::string error;
    auto game = playtest::Playthrough::Start(options, argv[0], error);
    if (!game) return Fail(scriptPath, nullptr, "the game did not start: " + error);
    // The line a failure is charged to; null outside the loop.
    const Line* at = nullptr;
    try {
        game->CheckLog();
        for (const Line& line : lines) {
            at = &line;
            game->SetLine(line);
            Commands::Find(line.command)->run(*game, line);
            // Step checks the log as well, but a command can log an error without stepping; caught
            // here, it counts against this line and not the next.
            game->CheckLog();
        }
        // Quit checks the log again after the teardown, so an error logged while closing still
        // fails the script, but no line is blamed for it.
        at = nullptr;
        if (const std::string armed = playtest::ArmedKill(); !armed.empty())
            throw CommandFailed("the game never passed the checkpoint \"" + armed + "\" it was to be killed at");
        // The end of the script closes the game as the player would.
        game->Quit();
    } catch (const CommandFailed& failure) {
        return Fail(scriptPath, at, at ? failure.what() : std::string("while quitting: ") + failure.what());
    } catch (const std::exception& failure) {
        return Fail(scriptPath, at, std::string("unexpected failure: ") + failure.what());
    }
    return 0;
}
