#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "server/clock.h"
#include "server/database.h"
#include "server/reply.h"

namespace vantorel {

// Player accounts and their cloud saves, the weekly kill ranking read from those saves, and the
// analytics history. Ids and names reach the store only as bound parameters.
class Accounts final {
public:
    Accounts(Database& db, const ServerClock& clock) : db_(db), clock_(clock) {}

    static void CreateSchema(Database& db);

    Reply Search(const std::string& publicId);
    Reply Create(const std::string& body);
    Reply Get(int64_t id);
    Reply Patch(int64_t id, const std::string& body);
    Reply Delete(int64_t id);
    /// Forgets what the player bought, so every offer counts from zero again;
    /// the save stays. Refused (403) for a player not marked as a tester,
    /// unless the operator asks.
    Reply ResetPurchases(int64_t id, bool byOperator = false);
    bool Exists(int64_t id);
    /// Marks a player as a tester or not; false when there is no such player.
    bool SetTester(int64_t id, bool tester);

    Reply TopRanking(int topResults);
    Reply PlayerRanking(int64_t id, int weeksBack);
    // Place of a real account in a week (0 when unplaced) and its kills there.
    std::pair<int64_t, int64_t> PlaceOf(int64_t id, int weeksBack);

    Reply StoreAnalytics(const std::string& body);

private:
    std::string PlayerJson(int64_t id);
    void RecordKills(int64_t id, int64_t kills, const std::string& character);

    Database& db_;
    const ServerClock& clock_;
};

}  // namespace vantorel
