// wait and until: letting simulated time pass.

#include <fmt/format.h>

#include "commands.h"
#include "engine/scene/runtime.h"
#include "playthrough.h"
#include "screen.h"

namespace playtest {

namespace {

void Wait(Playthrough& game, const Line& line) {
    double seconds = NumberArg(line, 0, "SECONDS");
    if (seconds < 0) throw CommandFailed("SECONDS cannot be negative");
    game.RunFor(seconds);
}

void Until(Playthrough& game, const Line& line) {
    const std::string& kind = line.args[0].text;
    if (line.args[0].quoted) throw CommandFailed("write it as: until scene|popup|text ...");
    if (kind == "quit" && line.args.size() == 1) {
        // The game closing itself (its account deleted): what follows cannot run.
        game.RunUntil([&] { return game.QuitRequested(); }, "the game's own quit");
        game.Quit();
        return;
    }
    const std::string& wanted = TextArg(line, 1);
    if (kind == "scene") {
        game.RunUntil([&] { return !eng::Runtime::Loading() && eng::Runtime::Active().Name() == wanted; },
                      fmt::format("the scene {}", wanted));
        // One more step, so that the new scene's objects have started (views hide then).
        game.Step();
    } else if (kind == "popup") {
        game.RunUntil([&] { return Screen::PopupShown(wanted); }, fmt::format("the popup {}", wanted));
    } else if (kind == "text") {
        game.RunUntil([&] { return Screen::TextShown(wanted); }, fmt::format("the text \"{}\"", wanted));
    } else {
        throw CommandFailed(fmt::format("until what? '{}' is not scene, popup or text", kind));
    }
}

const bool registered =
    Commands::Add({"wait", "wait SECONDS", 1, 1, &Wait}) &&
    Commands::Add({"until", "until scene NAME | until popup NAME | until text \"...\" | until quit", 1, 2, &Until});

}  // namespace

}  // namespace playtest
