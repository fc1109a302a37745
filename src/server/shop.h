#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "server/accounts.h"
#include "server/clock.h"
#include "server/database.h"
#include "server/reply.h"

namespace vantorel {

// The sixteen offer lists of a player and their purchases. Lists are positional: the same offers in the
// same order every time, bought ones included. The server rolls every draw and answers with concrete
// gear; it never looks at the player's wallet, which is the client's to keep.
class Shop final {
public:
    Shop(Database& db, const ServerClock& clock, Accounts& accounts, const std::filesystem::path& contentDir);
    ~Shop();

    static void CreateSchema(Database& db);

    // kind is "virtual" or "real"; list is the path after it, such as "crates" or "discount-lab/weekly".
    Reply List(int64_t player, const std::string& kind, const std::string& list, int weeksBack);
    Reply Buy(int64_t player, const std::string& kind, const std::string& list, const std::string& body);
    Reply Deals(int limit, const std::string& typePrefix);
    // Starts the draws over from a seed, so that the same calls roll the same gear.
    void SeedDraws(uint64_t seed);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vantorel
