/*
 * Carries out the parts of a seven-day event that do not depend on its requirement type, so the
 * SevenDayEvent template can call them for both events. The claim helpers work on one flag list
 * per day, and StoredClaimLists moves those lists to and from JSON. CareerCount turns the player's
 * records into the number a goal is compared with.
 */
#include "game/data/user/events/seven_day_event.h"

#include <algorithm>

#include "game/data/user/so_evolution.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/stats/so_gameplay_stats.h"

namespace Brackenspire::Data::User {

bool ClaimedIn(const ClaimLists& lists, int day, int index) {
    // Days count from 1 and are not checked here; SevenDayEvent runs CheckDay first, since day 0
    // would wrap to a huge index.
    const auto& list = lists[static_cast<std::size_t>(day - 1)];
    return index >= 0 && static_cast<std::size_t>(index) < list.size() && list[static_cast<std::size_t>(index)];
}

bool MarkClaimed(ClaimLists& lists, int day, int index) {
    auto& list = lists[static_cast<std::size_t>(day - 1)];
    const auto at = static_cast<std::size_t>(index);
    // Claiming index 4 on an empty list makes five flags, the first four false, so skipped tasks
    // stay unclaimed.
    if (list.size() <= at) list.resize(at + 1, false);
    if (list[at]) return false;
    list[at] = true;
    return true;
}

void StoredClaimLists::Read(const JsonIn& in, ClaimLists& v, LoadContext& context) {
    if (!in.IsArray()) in.Fail("expected an array");
    ClaimLists fresh{};
    // Entries past the seventh are dropped, and days that are missing or null keep their empty
    // list.
    std::size_t count = std::min(fresh.size(), in.Size());
    for (std::size_t i = 0; i < count; ++i)
        if (!in[i].IsNull()) Codec<std::vector<bool>>::Read(in[i], fresh[i], context);
    v = std::move(fresh);
}

void StoredClaimLists::Write(JsonOut out, const ClaimLists& v) {
    out.EmptyArray();
    for (const auto& day : v) {
        if (day.empty())
            out.Append().Null();
        else
            Codec<std::vector<bool>>::Write(out.Append(), day);
    }
}

int CareerCount(EventGoal goal, const SOProgress* progress, const SOEvolution* evolution,
                const SOGameplayStats* stats) {
    switch (goal) {
        case EventGoal::Level:
            // The stored level is one below the number counted: a Level() of 20 gives 21.
            return progress ? progress->Level() + 1 : 0;
        case EventGoal::Chapters:
            return progress ? static_cast<int>(progress->Chapter()) + 1 : 0;
        case EventGoal::Ingame:
            return evolution ? evolution->IngameElements().LastClaimedElement() + 1 : 0;
        case EventGoal::Pasive:
            return evolution ? evolution->PasiveElements().LastClaimedElement() + 1 : 0;
        case EventGoal::Kills:
            return stats ? stats->Stats().KilledEnemies() : 0;
        case EventGoal::EdfCrates:
            return stats ? stats->Stats().EdfCratesOpened() : 0;
        case EventGoal::SupplyCrates:
            return stats ? stats->Stats().SupplyCratesOpened() : 0;
        case EventGoal::Gold:
            return stats ? stats->Stats().GoldEarned() : 0;
        case EventGoal::Gems:
            return stats ? stats->Stats().GemsEarned() : 0;
        case EventGoal::Challenges:
            return stats ? stats->Maps()[static_cast<std::size_t>(MapType::Challenge)].Games() : 0;
        // Sign-in, equipment and special-operations goals have no career total.
        default:
            return 0;
    }
}

std::string TaskText(std::string_view record, std::string_view requirement, int day, int index, int medals) {
    return std::string(record) + " { requirement = " + std::string(requirement) + ", day = " + std::to_string(day) +
           ", index = " + std::to_string(index) + ", medals = " + std::to_string(medals) + " }";
}

}  // namespace Brackenspire::Data::User
