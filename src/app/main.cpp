// brackenspire: reads the options, prepares the device and runs the game.

#include <cctype>
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/render/main_loop.h"
#include "engine/render/message_box.h"
#include "game/boot/launch.h"

int main(int argc, char** argv) {
    CLI::App app{"Brackenspire: hold off the alien hordes."};
    Brackenspire::Boot::LaunchOptions options;
    std::string dataDir;
    app.add_option("--data-dir", dataDir, "where the save, the log and the local back-end live");
    app.add_option("--server", options.server,
                   "a back-end to use instead of the built-in one (token in VANTOREL_TOKEN)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& failure) {
        return app.exit(failure);
    }
    options.dataDir = dataDir;

    std::string error;
    auto game = Brackenspire::Boot::Game::Start(std::move(options), argv[0], error);
    if (!game) {
        // Said on the console and, since a player who started the game from
        // a menu sees no console, in a window of its own.
        std::fprintf(stderr, "brackenspire: %s\n", error.c_str());
        std::string text = error;
        if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        eng::ShowMessageWindow("Brackenspire cannot start", text);
        return 1;
    }
    eng::MainLoop loop(game->Window());
    return loop.Run();
}
