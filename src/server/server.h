#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "server/http.h"

namespace vantorel {

// Where the back-end finds its designed content (offer lists, odds, texts and overrides).
std::filesystem::path DefaultContentDir();

// The local back-end: real HTTP on loopback with its state in SQLite under the data folder. It answers
// every call of the game's back-end client and nothing more. It runs on threads of its own between Start
// and Stop; every write is committed before its reply goes out. The clock that turns days, weeks and
// months can be moved from here (and only from here), so tests can live through midnights and Mondays.
class Server final {
public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Opens the data folder and listens on 127.0.0.1; port 0 takes a free port. Gives the base address
    // (without "/api/"). Throws std::runtime_error with a plain reason when it cannot start.
    std::string Start(const std::filesystem::path& dataDir, int port, const std::string& token,
                      const std::filesystem::path& contentDir = DefaultContentDir());
    void Stop();
    bool Running() const;
    // Where Start put a damaged store that it found (a fresh one took its place); empty when none.
    std::filesystem::path SetAsideStore() const;
    int Port() const;
    std::string BaseUrl() const;

    // A fresh random bearer token, for a server that lives inside the game's process.
    static std::string MakeToken();

    // Fixes the server's clock at an instant; UseSystemClock goes back to the real one.
    void SetNow(std::chrono::system_clock::time_point now);
    void UseSystemClock();
    // Moves the running clock on by that much more, before or after Start, as if that time had passed: the
    // playtest tool's clock. Nothing outside the process that holds the server can call it.
    void ShiftClock(std::chrono::seconds by);
    // Starts the shop's draws over from a seed, before or after Start, so that a scripted player meets
    // the same crates each time. Without it they come from the system's entropy.
    void SeedDraws(uint64_t seed);

    // How long and how large a request may be and how many connections a peer may hold, before Start.
    void SetLimits(const HttpLimits& limits) { limits_ = limits; }

    // Tester accounts are marked by whoever runs the server, never by a client.
    // False when there is no such player.
    bool SetTester(int playerId, bool tester);
    // The operator's purchase reset, for any player; false when there is no such player.
    bool ResetPurchases(int playerId);

private:
    struct State;
    std::unique_ptr<State> state_;
    std::chrono::seconds clockShift_{0};
    std::optional<uint64_t> drawSeed_;
    HttpLimits limits_;
};

}  // namespace vantorel
