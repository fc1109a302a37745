// allow, focus, pause, network, disk, latency, clock, seed, quit and kill: the world around the game.

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "commands.h"
#include "engine/core/date_time.h"
#include "engine/net/http_client.h"
#include "engine/scene/runtime.h"
#include "game/common/checkpoint.h"
#include "playthrough.h"

namespace playtest {

namespace {

bool OnOff(const Line& line) {
    const std::string& word = line.args[0].text;
    if (word == "on") return true;
    if (word == "off") return false;
    throw CommandFailed(fmt::format("'{}' is neither on nor off", word));
}

void Allow(Playthrough& game, const Line& line) { game.Allow(TextArg(line, 0)); }

void Focus(Playthrough& game, const Line& line) {
    game.RequireRunning();
    eng::Runtime::NotifyFocus(OnOff(line));
    game.Step();
}

// The pause notice, as when the window is minimised or the game goes to the background.
void Pause(Playthrough& game, const Line& line) {
    game.RequireRunning();
    eng::Runtime::NotifyPause(OnOff(line));
    game.Step();
}

void Network(Playthrough& game, const Line& line) {
    game.RequireRunning();
    eng::HttpClient::SetOffline(!OnOff(line));
}

// A full disk, for the whole process as for the device: no file may grow,
// the log, the device store and the built-in back-end's store alike.
void Disk(Playthrough& game, const Line& line) {
    game.RequireRunning();
    const std::string& word = line.args[0].text;
    if (word != "full" && word != "free") throw CommandFailed(fmt::format("'{}' is neither full nor free", word));
    static rlimit normal{};
    static bool full = false;
    if (word == "full" && !full) {
        ::getrlimit(RLIMIT_FSIZE, &normal);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = normal;
        none.rlim_cur = 1;
        if (::setrlimit(RLIMIT_FSIZE, &none) != 0) throw CommandFailed("the disk cannot be made full");
        full = true;
    } else if (word == "free" && full) {
        ::setrlimit(RLIMIT_FSIZE, &normal);
        full = false;
    }
}

void Latency(Playthrough&, const Line& line) {
    double milliseconds = NumberArg(line, 0, "MS");
    if (milliseconds < 0) throw CommandFailed("MS cannot be negative");
    eng::HttpClient::SetLatency(milliseconds / 1000);
}

/// Hours from now to the next WEEKDAY at HH:MM of UTC, strictly ahead.
double HoursToNext(std::string_view weekday, std::string_view time) {
    static constexpr std::string_view days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                "Thursday", "Friday", "Saturday"};
    int day = -1;
    for (int i = 0; i < 7; ++i)
        if (days[i] == weekday) day = i;
    int hour = -1, minute = -1;
    if (time.size() == 5 && time[2] == ':') {
        hour = (time[0] - '0') * 10 + (time[1] - '0');
        minute = (time[3] - '0') * 10 + (time[4] - '0');
    }
    if (day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        throw CommandFailed("write it as: clock next WEEKDAY HH:MM (Monday ... Sunday, UTC)");
    const eng::DateTime now = eng::DateTime::UtcNow();
    eng::DateTime target = now.Date().AddHours(hour).AddMinutes(minute);
    while (static_cast<int>(target.DayOfWeek()) != day || target <= now) target = target.AddDays(1);
    return (target - now).TotalHours();
}

void Clock(Playthrough& game, const Line& line) {
    const Token& first = line.args[0];
    if (first.text == "next") {
        if (line.args.size() != 3) throw CommandFailed("write it as: clock next WEEKDAY HH:MM");
        game.MoveClock(HoursToNext(line.args[1].text, line.args[2].text));
        return;
    }
    if (line.args.size() != 1 || first.text.empty() || first.text[0] != '+')
        throw CommandFailed("write it as: clock +HOURS or clock next WEEKDAY HH:MM");
    game.MoveClock(NumberArg(line, 0, "HOURS"));
}

// From here on the game's random numbers follow this seed, so that a part of
// a long script plays the same whatever came before it.
void Seed(Playthrough& game, const Line& line) {
    const double seed = NumberArg(line, 0, "N");
    if (seed < 0 || seed != static_cast<double>(static_cast<std::uint64_t>(seed)))
        throw CommandFailed("N is a whole number, 0 or more");
    game.Seed(static_cast<std::uint64_t>(seed));
}

void Quit(Playthrough& game, const Line&) {
    game.RequireRunning();
    game.Quit();
}

// The game dies at once, as the system kills it: none of its closing runs.
// The script ends there, and passes unless the log held an error before.
Playthrough* killed = nullptr;
std::string killAt;

void DieNow(Playthrough& game) {
    game.CheckLog();
    game.KeepClock();
    std::fflush(nullptr);
    std::_Exit(0);
}

// `kill at NAME` only arms: the game dies the moment its own work passes the
// checkpoint, inside whatever command is stepping it then.
void Kill(Playthrough& game, const Line& line) {
    if (line.args.empty()) DieNow(game);
    if (line.args.size() != 2 || line.args[0].text != "at") throw CommandFailed("write it as: kill | kill at NAME");
    killed = &game;
    killAt = TextArg(line, 1);
    Drovenix::Checkpoints::Install([](std::string_view name) {
        if (killed && name == killAt) DieNow(*killed);
    });
}

const bool registered =
    Commands::Add({"allow", "allow \"text\"", 1, 1, &Allow}) &&
    Commands::Add({"focus", "focus off|on", 1, 1, &Focus}) && Commands::Add({"pause", "pause on|off", 1, 1, &Pause}) &&
    Commands::Add({"network", "network off|on", 1, 1, &Network}) &&
    Commands::Add({"disk", "disk full|free", 1, 1, &Disk}) &&
    Commands::Add({"latency", "latency MS", 1, 1, &Latency}) &&
    Commands::Add({"clock", "clock +HOURS | clock next WEEKDAY HH:MM", 1, 3, &Clock}) &&
    Commands::Add({"seed", "seed N", 1, 1, &Seed}) && Commands::Add({"quit", "quit", 0, 0, &Quit}) &&
    Commands::Add({"kill", "kill | kill at NAME", 0, 2, &Kill});

}  // namespace

std::string ArmedKill() { return killAt; }

}  // namespace playtest
