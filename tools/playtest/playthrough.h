#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/main_loop.h"
#include "engine/render/window.h"
#include "script.h"

namespace Brackenspire::Boot {
class Game;
}
namespace Drovenix::Gameplay {
class GameManager;
}

namespace playtest {

/// The real game, started as the program starts it, driven by a script. It
/// has no display (or an offscreen one when the script takes pictures), runs
/// its steps as fast as it can and draws only for pictures. Simulated time
/// stands still while a request waits for its reply, so one seed and one
/// script always give one result. An error in the log fails the line being
/// run, unless the script allowed it. In a shown window it plays at the
/// game's own pace instead, every frame drawn and shown: the way to watch or
/// measure a staged run as a player's machine would draw it.
class Playthrough final {
public:
    struct Options {
        std::uint64_t seed = 1;
        /// Empty: a temporary folder, removed at the end.
        std::filesystem::path dataDir;
        std::string server;
        /// A profile document stored as the save of an account made before the game starts.
        std::filesystem::path profile;
        int width = 540;
        int height = 960;
        bool draws = false;
        /// A window on the display, steps paced to real time and drawn as
        /// the game's main loop draws them (not repeatable run to run).
        bool shown = false;
        /// Further content folders searched after the game's (test scenes).
        std::vector<std::filesystem::path> contentRoots;
        /// Empty: the game's own first scene.
        std::string firstScene;
    };

    /// Null, with the reason in `error`, when the game cannot start.
    static std::unique_ptr<Playthrough> Start(Options options, const char* argv0, std::string& error);
    ~Playthrough();
    Playthrough(const Playthrough&) = delete;
    Playthrough& operator=(const Playthrough&) = delete;

    /// The line being run; logged errors are laid at its door.
    void SetLine(const Line& line) { line_ = &line; }
    const Line* CurrentLine() const { return line_; }

    /// One simulation step, once no request is waiting on the network.
    void Step();
    void RunFor(double seconds);
    /// Steps until `done`; fails after `limitSeconds` of simulated time,
    /// saying that `what` never came.
    void RunUntil(const std::function<bool()>& done, std::string_view what, double limitSeconds = 60);

    /// A touch down and up at a point of the picture (layout units, y up),
    /// once the shared press throttle would take it.
    void Touch(eng::Vec2 at);
    /// Down at `from`, a move each step for `seconds`, up at `to`.
    void Drag(eng::Vec2 from, eng::Vec2 to, double seconds);

    /// From now on, logged errors holding this text are expected.
    void Allow(std::string text);
    /// Fails naming the first logged error since the last check that no
    /// `Allow` covers.
    void CheckLog();

    /// Closes the game as the player does: quit notices, pending work, then
    /// everything torn down in order.
    void Quit();
    bool HasQuit() const { return !game_; }
    /// The game asked to close (as it does once its account is deleted).
    bool QuitRequested() const;
    /// Fails when the game has quit.
    void RequireRunning() const;

    eng::Window& Window() const;
    /// The device's data folder (the built-in back-end's store is in its `server` folder).
    const std::filesystem::path& DataDir() const { return options_.dataDir; }
    bool Draws() const { return options_.draws; }

    /// Starts the game's random numbers and the built-in back-end's draws
    /// over from a seed.
    void Seed(std::uint64_t seed);
    /// Moves every clock the game reads on by that many hours, and keeps the
    /// total in the data folder for the device's next start.
    void MoveClock(double hours);
    /// Keeps where the device's clock stands in its data folder, so that its
    /// next start picks the clock up there (see `Start`).
    void KeepClock() const;

private:
    Playthrough() = default;
    void WaitForReplies();
    void HandleLog(std::string_view message);

    Options options_;
    bool ownsDataDir_ = false;
    std::unique_ptr<Brackenspire::Boot::Game> game_;
    const Line* line_ = nullptr;
    std::vector<std::string> allowed_;
    std::vector<std::string> errors_;
    double lastTouchAt_ = -1;
    double clockHours_ = 0;
    /// With a shown window: draws the steps run and keeps them to real time.
    std::unique_ptr<eng::MainLoop> pace_;
};

/// The run controller of the level under way; null outside the run scene.
Drovenix::Gameplay::GameManager* RunningLevel();

}  // namespace playtest
