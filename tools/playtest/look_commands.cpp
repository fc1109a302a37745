// screenshot, state and expect: what the game shows.

#include <cstdio>
#include <filesystem>

#include <fmt/format.h>

#include "commands.h"
#include "engine/assets/content.h"
#include "expectation.h"
#include "game_state.h"
#include "playthrough.h"

namespace playtest {

namespace {

namespace fs = std::filesystem;

bool Inside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

/// A picture named by a relative path goes to the current folder, except from
/// inside the checkout outside its build folders (a script run by hand from the
/// tree): there it goes under the build's play folder, where the test runs put
/// theirs, so that no picture lands among the sources.
fs::path PictureFile(const std::string& name) {
    const fs::path file = name;
    if (file.is_absolute()) return file;
    const fs::path here = fs::weakly_canonical(fs::current_path());
    const fs::path tree = fs::weakly_canonical(eng::Content::ContentDir()).parent_path();
    const fs::path build = fs::weakly_canonical(eng::Content::BakedDir()).parent_path();
    if (Inside(here, tree) && !Inside(here, build)) return build / "play" / file;
    return file;
}

void Screenshot(Playthrough& game, const Line& line) {
    const fs::path file = PictureFile(TextArg(line, 0));
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    if (!game.Window().Screenshot(file.string())) throw CommandFailed(fmt::format("{} was not written", file.string()));
}

void State(Playthrough& game, const Line&) {
    game.RequireRunning();
    std::string state = GameState::Json();
    std::fputs(state.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Expect(Playthrough& game, const Line& line) {
    game.RequireRunning();
    Verdict verdict = CheckExpectation(GameState::Json(), line.args[0].text, line.args[1].text, line.args[2]);
    if (!verdict.holds) throw CommandFailed(verdict.message);
}

const bool registered = Commands::Add({"screenshot", "screenshot FILE", 1, 1, &Screenshot, true}) &&
                        Commands::Add({"state", "state", 0, 0, &State}) &&
                        Commands::Add({"expect", "expect PATH OP VALUE", 3, 3, &Expect});

}  // namespace

}  // namespace playtest
