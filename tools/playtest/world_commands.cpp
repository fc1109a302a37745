// allow, focus, network, latency, clock, quit and kill: the world around the game.

#include <unistd.h>

#include <csignal>
#include <cstdio>

#include <fmt/format.h>

#include "commands.h"
#include "engine/core/date_time.h"
#include "engine/net/http_client.h"
#include "engine/scene/runtime.h"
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

void Network(Playthrough& game, const Line& line) {
    game.RequireRunning();
    eng::HttpClient::SetOffline(!OnOff(line));
}

void Latency(Playthrough&, const Line& line) {
    double milliseconds = NumberArg(line, 0, "MS");
    if (milliseconds < 0) throw CommandFailed("MS cannot be negative");
    eng::HttpClient::SetLatency(milliseconds / 1000);
}

void Clock(Playthrough&, const Line& line) {
    const Token& hours = line.args[0];
    if (hours.text.empty() || hours.text[0] != '+') throw CommandFailed("write it as: clock +HOURS");
    double added = NumberArg(line, 0, "HOURS");
    eng::DateTime::SetClockOffset(eng::DateTime::ClockOffset() + eng::TimeSpan::FromHours(added));
}

void Quit(Playthrough& game, const Line&) {
    game.RequireRunning();
    game.Quit();
}

void Kill(Playthrough&, const Line&) {
    std::fflush(nullptr);
    ::kill(::getpid(), SIGKILL);
}

const bool registered = Commands::Add({"allow", "allow \"text\"", 1, 1, &Allow}) &&
                        Commands::Add({"focus", "focus off|on", 1, 1, &Focus}) &&
                        Commands::Add({"network", "network off|on", 1, 1, &Network}) &&
                        Commands::Add({"latency", "latency MS", 1, 1, &Latency}) &&
                        Commands::Add({"clock", "clock +HOURS", 1, 1, &Clock}) &&
                        Commands::Add({"quit", "quit", 0, 0, &Quit}) && Commands::Add({"kill", "kill", 0, 0, &Kill});

}  // namespace

}  // namespace playtest
