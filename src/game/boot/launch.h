#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/window.h"

namespace vantorel {
class Server;
}

namespace Brackenspire::Boot {

/// What the program was started with.
struct LaunchOptions {
    std::filesystem::path dataDir;  ///< empty: the default under the user's data folder
    std::string server;             ///< empty: the local back-end inside the process
    eng::WindowOptions window;
    std::string firstScene = "Tarnwick";
    /// How far the built-in back-end's clock runs ahead of the system's. Only
    /// the developer's tools set it; the program has no option for it.
    std::chrono::seconds backEndClockShift{0};
    /// Where the built-in back-end's shop draws start from; unset, they come
    /// from the system's entropy. Only the developer's tools set it.
    std::optional<std::uint64_t> backEndSeed;
};

/// $XDG_DATA_HOME/brackenspire, or ~/.local/share/brackenspire.
std::filesystem::path DefaultDataDir();

/// The key-value store's file: one per back-end address, since saves are
/// keyed by player id and every server starts its ids at 1.
std::filesystem::path StorePath(const std::filesystem::path& dataDir, const std::string& server);

/// Makes the data folder, opens the log in it and installs the device's
/// key-value store. False, with one message saying where and what, when the
/// folder cannot be written.
bool PrepareDevice(LaunchOptions& options, std::string& error);

/// The running game: its window (none when headless) and the first scene
/// asked for. Stopping quits in order: quit notices, pending work, scenes,
/// sound, the store.
class Game final {
public:
    /// Null, with a message a player can read in `error`, when the content,
    /// the data folder or the window cannot be had.
    static std::unique_ptr<Game> Start(LaunchOptions options, const char* argv0, std::string& error);
    ~Game();

    eng::Window& Window() const { return *window_; }
    const LaunchOptions& Options() const { return options_; }
    /// Moves the built-in back-end's clock on, as the developer's tools move
    /// the game's; nothing without a built-in back-end.
    void ShiftBackEndClock(std::chrono::seconds by);
    /// Starts the built-in back-end's shop draws over from a seed; nothing
    /// without a built-in back-end.
    void SeedBackEndDraws(std::uint64_t seed);

private:
    Game();
    bool ConnectBackEnd(const LaunchOptions& options, std::string& error);
    LaunchOptions options_;
    std::unique_ptr<vantorel::Server> server_;
    std::unique_ptr<eng::Window> window_;
};

}  // namespace Brackenspire::Boot
