// screenshot, state and expect: what the game shows.

#include <cstdio>
#include <filesystem>

#include <fmt/format.h>

#include "commands.h"
#include "expectation.h"
#include "game_state.h"
#include "playthrough.h"

namespace playtest {

namespace {

void Screenshot(Playthrough& game, const Line& line) {
    std::filesystem::path file = TextArg(line, 0);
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
