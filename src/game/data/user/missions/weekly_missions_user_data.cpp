/*
 * Schedules the seven-day mission week and keeps its own counters next to those of the base class.
 * Load and OnDayEnds decide whether the week is over; both clear the record first and schedule the
 * next date afterwards, because Reset leaves the date at MaxValue, meaning unscheduled. The event
 * handlers add to a counter when Counting() allows it.
 */
#include "game/data/user/missions/weekly_missions_user_data.h"

#include "game/common/online_date_time.h"
#include "game/data/user/dated.h"
#include "game/data/user/document_date.h"
#include "game/data/user/missions/mission_period.h"

namespace Brackenspire::Data::User {

using Drovenix::OnlineDateTime;

namespace {
constexpr int WeekDays = 7;
}

// Counts from the start of today, whatever the hour: scheduled on the 3rd at 15:00, the week ends
// as the 10th begins.
DateTime WeeklyMissionsUserData::NewResetDate() { return OnlineDateTime::Fallback().Date().AddDays(WeekDays); }

void WeeklyMissionsUserData::Reset() {
    ResetCounters();
    SetResetDate(DateTime::MaxValue());
    maxLevel = claimedPatrol = beaconLevels = 0;
    // The session in progress is the new week's first, so the load or midnight that resets adds
    // nothing more.
    sessions = 1;
    claimedMissions = {};
    claimedChest = {};
}

void WeeklyMissionsUserData::Load(DateTime lastSession) {
    Unsuscribe();
    SetResetDate(resetDate);  // the document's date, read in place
    // MaxValue has to be handled first: it does not count as reached, so an unscheduled week would
    // otherwise fall through to the session test and stay without a date. Its counters are kept.
    if (resetDate == DateTime::MaxValue()) {
        SetResetDate(NewResetDate());
    } else if (ResetDateReached(resetDate)) {
        Reset();
        SetResetDate(NewResetDate());
    } else if (OnlineDateTime::Now() - lastSession > TimeSpan()) {
        // A last session at or after the present moment adds nothing.
        ++sessions;
    }
    Suscribe();
}

int WeeklyMissionsUserData::Get(WeeklyMissions mission) const {
    if (const std::optional<int> shared = SharedCount(mission)) return *shared;
    using M = WeeklyMissions;
    switch (mission) {
        case M::MaxLevel:
            return maxLevel;
        case M::ClaimedPatrols:
            return claimedPatrol;
        case M::BeaconLevels:
            return beaconLevels;
        case M::Sessions:
            return sessions;
        default:
            return 0;
    }
}

// Raises counters alone; claim flags and the reset date stay as they are.
void WeeklyMissionsUserData::QA_UnlockAll() {
    adsWatched = 100;
    killedEnemies = goldAdquired = 100000;
    killedBosses = shopProducts = shopChests = energyAds = claimedPatrol = 1000;
    maxLevel = beaconLevels = sessions = 100;
}

void WeeklyMissionsUserData::OnDayEnds() {
    if (ResetDateReached(resetDate)) {
        Reset();
        SetResetDate(NewResetDate());
    } else {
        ++sessions;
    }
}

void WeeklyMissionsUserData::OnGameEnded(const EndGameData& end) {
    if (Counting() && end.mode == GameMode::Beacon) ++beaconLevels;
}

// Only a level-up that reaches the top counts here, and only exactly there.
void WeeklyMissionsUserData::EquipmentItemUpgraded(int level, int maxLevel_) {
    // The parameter is the item's top level, the field a count of upgrades that reached it.
    if (Counting() && level == maxLevel_) ++maxLevel;
}

void WeeklyMissionsUserData::OnPatrolCollected() {
    if (Counting()) ++claimedPatrol;
}

void WeeklyMissionsUserData::Describe(Schema<WeeklyMissionsUserData>& schema) {
    DescribeAdListener(schema);
    schema.FieldAs<DocumentDate>("ResetDate", &WeeklyMissionsUserData::resetDate)
        .Field("AdsWatched", &WeeklyMissionsUserData::adsWatched)
        .Field("KilledEnemies", &WeeklyMissionsUserData::killedEnemies)
        .Field("KilledBosses", &WeeklyMissionsUserData::killedBosses)
        .Field("ShopProducts", &WeeklyMissionsUserData::shopProducts)
        .Field("ShopChests", &WeeklyMissionsUserData::shopChests)
        .Field("EnergyAds", &WeeklyMissionsUserData::energyAds)
        .Field("GoldAdquired", &WeeklyMissionsUserData::goldAdquired)
        .Field("MaxLevel", &WeeklyMissionsUserData::maxLevel)
        .Field("BeaconLevels", &WeeklyMissionsUserData::beaconLevels)
        .Field("ClaimedPatrols", &WeeklyMissionsUserData::claimedPatrol)
        .Field("Sessions", &WeeklyMissionsUserData::sessions)
        .FieldAs<FreshArray<bool, WeekliesCount>>("ClaimedMissions", &WeeklyMissionsUserData::claimedMissions)
        .FieldAs<FreshArray<bool, WeekliesCount>>("ClaimedChests", &WeeklyMissionsUserData::claimedChest)
        .Field("Medals", &WeeklyMissionsUserData::medals);
}

}  // namespace Brackenspire::Data::User
