/*
 * Keeps one day's mission progress and starts it over when the reset date is reached. Load
 * compares the stored date with the clock, starts a new day if needed and subscribes; while the
 * game runs, OnDayEnds does the same at midnight. Counters shared with other periods live in the
 * base class, and Get asks there first before looking at the daily ones.
 */
#include "game/data/user/missions/daily_missions_user_data.h"

#include <algorithm>
#include <stdexcept>

#include "game/common/online_date_time.h"
#include "game/data/user/dated.h"
#include "game/data/user/document_date.h"
#include "game/data/user/missions/mission_period.h"

namespace Brackenspire::Data::User {

using Drovenix::OnlineDateTime;

void DailyMissionsUserData::Reset() {
    ResetCounters();
    // MaxValue stands for "no date yet". Load and OnDayEnds set tomorrow straight after; a bare
    // Reset leaves that to the next Load.
    SetResetDate(DateTime::MaxValue());
    gamesPlayed = upgradedItems = 0;
    endedChapters = {};
    claimedMissions = {};
    claimedChest = {};
}

void DailyMissionsUserData::Load(DateTime) {
    Unsuscribe();
    // The schema fills only the date member, so storing it again brings its tick copy in line.
    SetResetDate(resetDate);  // the document's date, read in place
    runStarted = false;
    // With a reset date of the 5th, a load on the 4th keeps the progress; one on the 5th or later
    // clears it and sets the day after the load. If the clock is not ready, nothing is cleared.
    if (ResetDateReached(resetDate)) {
        Reset();
        SetResetDate(OnlineDateTime::Tomorrow());
    } else if (resetDate == DateTime::MaxValue()) {
        // A record without a date gets one but keeps its counters.
        SetResetDate(OnlineDateTime::Tomorrow());
    }
    Suscribe();
}

int DailyMissionsUserData::Get(DailyMissions mission) const {
    if (const std::optional<int> shared = SharedCount(mission)) return *shared;
    using M = DailyMissions;
    switch (mission) {
        case M::GamesPlayed:
            return gamesPlayed;
        case M::UpgradedItems:
            return upgradedItems;
        case M::EndedChapters:
            return static_cast<int>(std::count(endedChapters.begin(), endedChapters.end(), true));
        case M::LogIn:
            // Reading the mission at all means the player is in the game, so no counter is stored.
            return 1;
        default:
            return 0;
    }
}

TimeSpan DailyMissionsUserData::Remaining() const { return resetDate - OnlineDateTime::Fallback(); }

void DailyMissionsUserData::QA_UnlockAll() {
    goldAdquired = 100000;
    shopProducts = shopChests = upgradedItems = energyAds = gamesPlayed = killedBosses = 1000;
    adsWatched = 100;
    killedEnemies = 100000;
    endedChapters.fill(true);
}

void DailyMissionsUserData::OnDayEnds() {
    // Runs even while missions are locked. The run mark survives, so a run that crosses midnight
    // is not counted again for the new day.
    Reset();
    SetResetDate(OnlineDateTime::Tomorrow());
}

void DailyMissionsUserData::OnGameStarted(const Map&) {
    if (!Counting() || runStarted) return;
    runStarted = true;
    ++gamesPlayed;
}

void DailyMissionsUserData::OnGameEnded(const EndGameData& end) {
    // Cleared before the early return, so lost games and other map types also let the next run
    // count.
    runStarted = false;
    if (!Counting() || end.outcome != GameOutcome::Won || end.map.type != MapType::Regular) return;
    int chapterIndex = static_cast<int>(end.map.chapter);
    if (chapterIndex < 0 || chapterIndex >= ChapterCount) throw std::out_of_range("chapterIndex");
    // Winning the same chapter twice in a day counts once, as Get counts the flags.
    endedChapters[static_cast<std::size_t>(chapterIndex)] = true;
}

void DailyMissionsUserData::EquipmentItemUpgraded(int, int) {
    if (Counting()) ++upgradedItems;
}

void DailyMissionsUserData::Describe(Schema<DailyMissionsUserData>& schema) {
    DescribeAdListener(schema);
    // Some keys differ from their members, such as EndedMaps for endedChapters; the key is what
    // the document holds. The tick copy and the run mark are left out because Load sets both
    // again.
    schema.FieldAs<DocumentDate>("ResetDate", &DailyMissionsUserData::resetDate)
        .Field("AdsWatched", &DailyMissionsUserData::adsWatched)
        .Field("GamesPlayed", &DailyMissionsUserData::gamesPlayed)
        .Field("KilledEnemies", &DailyMissionsUserData::killedEnemies)
        .Field("KilledBosses", &DailyMissionsUserData::killedBosses)
        .Field("ShopProducts", &DailyMissionsUserData::shopProducts)
        .Field("ShopChests", &DailyMissionsUserData::shopChests)
        .Field("UpgradedItems", &DailyMissionsUserData::upgradedItems)
        .Field("EnergyAds", &DailyMissionsUserData::energyAds)
        .Field("GoldAdquired", &DailyMissionsUserData::goldAdquired)
        .FieldAs<FreshArray<bool, ChapterCount>>("EndedMaps", &DailyMissionsUserData::endedChapters)
        .FieldAs<FreshArray<bool, DayliesCount>>("ClaimedMissions", &DailyMissionsUserData::claimedMissions)
        .FieldAs<FreshArray<bool, DayliesCount>>("ClaimedChests", &DailyMissionsUserData::claimedChest)
        .Field("Medals", &DailyMissionsUserData::medals);
}

}  // namespace Brackenspire::Data::User
