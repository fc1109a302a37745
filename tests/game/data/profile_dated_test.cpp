/*
 * Runs the whole profile against a clock that stands under the tests' control, to check what
 * happens when days pass. Time moves in two ways: during play, where the end of the day is
 * announced, and between a save and a restore, where loading has to work out by itself which days
 * went by. Further tests cover counting through missions, stored arrays of the wrong length,
 * chests and records. The last two check the clock alone: how it reads dates, finds weeks and
 * announces midnights.
 */
#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/core/json_io.h"
#include "game/common/online_date_time.h"
#include "game/data/user/challenges/so_challenges.h"
#include "game/data/user/missions/so_missions.h"
#include "game/data/user/offers/so_timed_offers.h"
#include "game/data/user/rewards/so_daily_rewards.h"
#include "game/data/user/rewards/so_level_chests.h"
#include "game/data/user/rewards/so_rookie_gifts.h"
#include "game/data/user/so_energy.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/data/user/stats/so_gameplay_stats.h"
#include "support/game_content.h"
#include "support/listener.h"

namespace Brackenspire::Data::User {
namespace {

using Drovenix::OnlineDateTime;

/// The real profile on a clock that tests move forward by hand.
class DatedProfile : public ::testing::Test {
protected:
    // The clock is set first because loading schedules resets from it. It starts at 22:00 on a
    // Sunday, two hours before midnight, so small steps are enough to cross into a new day and
    // week. The features are unlocked before the load, which then finds them open.
    void SetUp() override {
        test::UseGameContent();
        OnlineDateTime::SetReference(DateTime(2027, 3, 14, 22, 0, 0, 0, DateTimeKind::Utc));
        profile = &Assets::Load<SOUserData>("data/user/profile");
        profile->Reset();
        for (Feature feature : {Feature::Missions, Feature::DailyRewards, Feature::RookieGifts, Feature::StarterPack})
            profile->Progress().QA_Unlock(feature);
        profile->Load();
    }
    void TearDown() override {
        Assets::UnloadAll();
        // The clock is static and outlives the profile, so a reference left behind would leak into
        // later tests.
        OnlineDateTime::Forget();
    }

    // Advance only moves the time. Listeners hear of a new day when CheckDayEnds runs, so both
    // calls are needed.
    static void Pass(double hours) {
        OnlineDateTime::Advance(TimeSpan::FromHours(hours));
        OnlineDateTime::CheckDayEnds();
    }

    /// Saves, moves the clock while the game is closed, and loads again.
    void Reopen(double hours) {
        // Save returns nothing before a load, so the profile must already be loaded when this is
        // dereferenced.
        JsonDocument saved = JsonDocument::Parse(*profile->Save());
        // The day check is left out on purpose here: nothing is announced while the game is
        // closed, and Restore must catch up alone.
        OnlineDateTime::Advance(TimeSpan::FromHours(hours));
        // Members absent from a document keep their value, so without the reset old state in
        // memory could hide something that was not saved.
        profile->Reset();
        profile->Restore(&saved);
    }

    SOUserData* profile = nullptr;
};

// Daily counters end at the next midnight and weekly ones on the seventh date after they were
// scheduled: from 14 March that is the 15th and the 21st.
TEST_F(DatedProfile, MidnightStartsTheDayOverAndTheWeekAfterSevenDates) {
    auto& daily = profile->Missions().Daylies();
    auto& weekly = profile->Missions().Weeklies();
    EXPECT_EQ(daily.ResetDate(), DateTime(2027, 3, 15));
    EXPECT_EQ(weekly.ResetDate(), DateTime(2027, 3, 21));
    profile->Missions().OnCharacterDied({true, true, false});
    daily.Reward(15);
    weekly.Reward(5);
    profile->Energy().ChargeWithAds();

    // 22:00 plus 2.5 hours is 00:30 on the 15th. That clears the daily missions and the ad count,
    // but leaves the weekly ones running.
    Pass(2.5);  // past midnight while playing
    EXPECT_EQ(daily.Medals(), 0);
    EXPECT_EQ(daily.Get(DailyMissions::KilledBosses), 0);
    EXPECT_EQ(profile->Energy().AdCount(), 0);
    EXPECT_EQ(weekly.Get(WeeklyMissions::KilledBosses), 1);
    // One session comes from the load and one from the day that began during play.
    EXPECT_EQ(weekly.Get(WeeklyMissions::Sessions), 2);
    EXPECT_EQ(profile->DailyRewards().ClaimedRewards()[1], ClaimedState::Ready);

    // Six days on from 00:30 on the 15th is 00:30 on the 21st, exactly the reset date, so that
    // date itself already belongs to the new week.
    Reopen(24 * 6);  // closed until the seventh date after scheduling
    EXPECT_EQ(weekly.Medals(), 0);
    EXPECT_EQ(weekly.Get(WeeklyMissions::KilledBosses), 0);
    EXPECT_EQ(weekly.ResetDate(), DateTime(2027, 3, 28));
    EXPECT_EQ(profile->DailyRewards().ClaimedRewards()[2], ClaimedState::Ready) << "one slot per day of play";
    EXPECT_EQ(profile->DailyRewards().ClaimedRewards()[3], ClaimedState::None);
}

// The references taken here are used across several reopenings, so Reset and Restore must refill
// these objects and not replace them.
TEST_F(DatedProfile, AchievementStreakAndDaysPlayedFollowLoads) {
    auto& achievements = profile->Missions().Achievements();
    const GameStats& stats = profile->Stats().Stats();
    EXPECT_EQ(stats.DaysPlayed(), 1);
    Reopen(24);
    // Only an hour later, at 23:00 on the same date, so neither the streak nor the days played may
    // grow.
    Reopen(1);
    EXPECT_EQ(achievements.Sessions(), 2);
    EXPECT_EQ(stats.DaysPlayed(), 2);
    // Goes from the 15th to the 17th. The 16th is missed, so the streak starts again at 1 while
    // the total still rises to 3.
    Reopen(48);
    EXPECT_EQ(achievements.Sessions(), 1) << "a skipped day breaks the streak";
    EXPECT_EQ(stats.DaysPlayed(), 3);
    EXPECT_EQ(stats.ConsecutiveDaysPlayed(), 1);
}

// The unlock day counts as day 1 and days change at midnight, not 24 hours after the unlock.
TEST_F(DatedProfile, DatedWindowsOpenOnTheUnlockDayAndCloseOnTheEighth) {
    auto& gifts = profile->RookieGifts();
    auto& pack = profile->StarterPack();
    EXPECT_EQ(gifts.UnlockDate(), DateTime(2027, 3, 14));
    EXPECT_EQ(gifts.Day(), 1);
    // 145 hours lead to 23:00 on the 20th, the last hour of day 7. Two more hours reach day 8 and
    // close both windows.
    Pass(24 * 6 + 1);
    EXPECT_EQ(gifts.Day(), 7);
    EXPECT_TRUE(gifts.Active());
    EXPECT_TRUE(pack.Active());
    Pass(2);
    EXPECT_FALSE(gifts.Active());
    EXPECT_TRUE(pack.Finished());
    // Shifts the stored dates back by two, which turns day 8 into day 10. A finished pack must not
    // open again.
    profile->QA_RemoveDays(2);
    EXPECT_EQ(gifts.Day(), 10);
    EXPECT_TRUE(pack.Finished());
}

// Gold reaches the missions by two routes, the wallet's announcements and OnLootGold, and both add
// up: 300 + 25 = 325. Gems are left out.
TEST_F(DatedProfile, DailyAndWeeklyMissionsCountTheWalletsGoldTheEnergyAdsAndTheAdsAlike) {
    auto& daily = profile->Missions().Daylies();
    auto& weekly = profile->Missions().Weeklies();
    profile->Wallet().Add(CurrencyType::Gold, 300);
    profile->Wallet().Add(CurrencyType::Gems, 40);
    profile->Wallet().Add(CurrencyType::Gold, -100);  // spending earns nothing
    profile->Missions().OnLootGold(25);
    // Heard by both mission lists through the energy area. It counts as an energy ad only, as the
    // weekly AdsWatched stays at 0.
    profile->Energy().ChargeWithAds();
    daily.OnAdRewarded(1);
    weekly.OnAdRewarded(0);  // no reward, no ad
    EXPECT_EQ(daily.Get(DailyMissions::GoldAdquired), 325);
    EXPECT_EQ(weekly.Get(WeeklyMissions::GoldAdquired), 325);
    EXPECT_EQ(daily.Get(DailyMissions::EnergyAds), 1);
    EXPECT_EQ(weekly.Get(WeeklyMissions::EnergyAds), 1);
    EXPECT_EQ(daily.Get(DailyMissions::AdsWatched), 1);
    EXPECT_EQ(weekly.Get(WeeklyMissions::AdsWatched), 0);

    // Still the same date at 23:00, so the counters carry on. A listener added twice would count
    // the 50 twice and give 425 instead of 375.
    Reopen(1);  // loading again listens afresh, never twice
    profile->Wallet().Add(CurrencyType::Gold, 50);
    EXPECT_EQ(daily.Get(DailyMissions::GoldAdquired), 375);
    EXPECT_EQ(weekly.Get(WeeklyMissions::GoldAdquired), 375);
}

// A start counts only when no run is open. The end of the run closes it, so the start that follows
// counts again, even on the same map.
TEST_F(DatedProfile, ARepeatedRunStartCountsOneGame) {
    auto& missions = profile->Missions();
    Map map(Chapters::_01_TheBigCrash);
    missions.OnGameStarted(map);
    missions.OnGameStarted(map);  // the opening cards announce the start again
    EXPECT_EQ(missions.GetValue(0), 1);
    missions.OnGameEnded(EndGameData(map, GameMode::Normal, GameOutcome::Won, 300, 300));
    missions.OnGameStarted(map);
    EXPECT_EQ(missions.GetValue(0), 2);
    EXPECT_EQ(missions.GetValue(34), 1);
    EXPECT_EQ(missions.GetValue(24), 1);
    EXPECT_EQ(missions.GetValue(37), 0);
    // An index outside the list reads as 0 and does not throw.
    EXPECT_EQ(missions.GetValue(-1), 0);
}

// Documents may hold arrays shorter or longer than the game now uses. Restore must pad or cut
// them, since other code indexes them by chapter, day or mission.
TEST_F(DatedProfile, StoredArraysAreBroughtToTheirLength) {
    // One document, the area whose array is checked, and the length that array must have after
    // being saved again.
    struct Case {
        const char* document;
        const char* member;
        std::size_t length;
    } cases[] = {
        {R"({"Version": 0, "Missions": {"Daylies": {"ClaimedMissions": [true, true, true, true, true, true]}}})",
         "Missions", 11},
        {R"({"Version": 0, "LevelChests": {"Bosses": ["Ready", "Ready", "Ready", "Ready", "Ready", "Ready", "Ready", "Ready",
            "Ready", "Ready"]}})",
         "LevelChests", 84},
        {R"({"Version": 0, "Challenges": {"Challenges": [{"Collection": ["Ready"]}], "MegaChallenges": ["Ready", "Ready"]}})",
         "Challenges", 28},
        {R"({"Version": 0, "DailyChallenges": {"Rewards": ["Ready", "Ready", "Ready", "Ready", "Ready"]}})",
         "DailyChallenges", 3},
        {R"({"Version": 0, "DailyRewards": {"ClaimedRewards": ["Claimed", "Claimed", "Claimed", "Claimed", "Claimed", "Claimed",
            "Claimed", "Claimed", "Claimed"], "ClaimedChests": []}})",
         "DailyRewards", 7},
        {R"({"Version": 0, "RookieGifts": {"Claimed": [true, true, true]}})", "RookieGifts", 7},
        {R"({"Version": 0, "Stats": {"Chapters": [{"Games": 3}, {"Games": 4}]}})", "Stats", 28},
    };
    // Six claimed missions grow to 11 and ten bosses to 84, three for each of 28 chapters, while
    // nine daily rewards are cut to 7 and five challenge rewards to 3.
    for (const Case& c : cases) {
        profile->Reset();
        JsonDocument document = JsonDocument::Parse(c.document);
        ASSERT_NO_THROW(profile->Restore(&document)) << c.member;
        JsonDocument saved = JsonDocument::Parse(*profile->Save());
        JsonIn area = *saved.Root().Find(c.member);
        // The member is a plain character pointer, so the other side is made a string to compare
        // the text and not the addresses.
        JsonIn array = c.member == std::string("Missions")          ? *area.Find("Daylies")->Find("ClaimedMissions")
                       : c.member == std::string("LevelChests")     ? *area.Find("Bosses")
                       : c.member == std::string("Challenges")      ? *area.Find("Challenges")
                       : c.member == std::string("DailyChallenges") ? *area.Find("Rewards")
                       : c.member == std::string("DailyRewards")    ? *area.Find("ClaimedRewards")
                       : c.member == std::string("RookieGifts")     ? *area.Find("Claimed")
                                                                    : *area.Find("Chapters");
        EXPECT_EQ(array.Size(), c.length) << c.member;
    }
    // The last case is still loaded: stored entries keep their place and the padding starts at
    // zero.
    EXPECT_EQ(profile->Stats().Chapters()[1].Games(), 4);
    EXPECT_EQ(profile->Stats().Chapters()[2].Games(), 0);
}

// Chests lie in one row, three per chapter, with chapters counted from 1 and bosses from 0. Boss 0
// of chapter 2 is therefore (2 - 1) * 3 + 0 = 3.
TEST_F(DatedProfile, BossesBeyondTheThirdHaveNoChest) {
    auto& chests = profile->LevelChests();
    chests.MarkBoss(2, 0);
    // A fourth boss would land on the next chapter's first chest, and chapter 29 past the end of
    // the row. Both are ignored, so one chest is ready.
    chests.MarkBoss(2, 3);
    chests.MarkBoss(29, 0);
    EXPECT_EQ(chests.ReadyCount(), 1);
    EXPECT_TRUE(chests.IsChestReady(3));
    EXPECT_TRUE(chests.ClaimChest(3));
    // A chest pays out once; a second claim returns false.
    EXPECT_FALSE(chests.ClaimChest(3));
    EXPECT_EQ(chests.CurrentBossChestIndex(), 4);
    auto& daily = profile->DailyChallenges();
    // There are only three rewards, so the marks for bosses 3 and 4 must be dropped without
    // touching anything else.
    for (int k = 0; k < 5; ++k) daily.MarkBoss(k);
    EXPECT_EQ(daily.Rewards()[2], ClaimedState::Ready);
}

// HasRecord tells whether the latest run of that scope set the record, while GetRecord keeps the
// best time. After runs of 42 and 30 the first turns false and the second stays 42.
TEST_F(DatedProfile, RecordsKeepTheLongestRunOfEachScope) {
    auto& stats = profile->Stats();
    Map regular(Chapters::_02_ExploringTheTerrain);
    Map challenge(MapType::Challenge, Chapters::_02_ExploringTheTerrain);
    stats.OnGameEnded(EndGameData(regular, GameMode::Normal, GameOutcome::Lost, 42, 45));
    EXPECT_TRUE(stats.HasRecord(regular));
    stats.OnGameEnded(EndGameData(regular, GameMode::Normal, GameOutcome::Interrupted, 30, 31));
    EXPECT_FALSE(stats.HasRecord(regular));
    EXPECT_EQ(stats.GetRecord(regular), 42);
    // Longer than the regular run on the same chapter, but kept apart from it. It counts in the
    // overall total of three games and not in the chapter's two.
    stats.OnGameEnded(EndGameData(challenge, GameMode::Normal, GameOutcome::Won, 50, 50));
    EXPECT_EQ(stats.Stats().Games(), 3);
    EXPECT_EQ(stats.Stats().Dropouts(), 1);
    EXPECT_EQ(stats.Chapters()[1].Games(), 2) << "a challenge run counts for no chapter";
    // None has no entry of its own, so asking for its record throws.
    EXPECT_THROW(stats.GetRecord(MapType::Regular, Chapters::None), std::out_of_range);
}

// The area listens for its own unlock, so the cycle begins without another load. Unlocking some
// other feature must leave it unscheduled.
TEST_F(DatedProfile, TheDailyChallengeUnlockedInASessionHasItsFirstCycleScheduledThen) {
    auto& daily = profile->DailyChallenges();
    EXPECT_EQ(daily.NextReset(), DateTime::MaxValue()) << "locked: no cycle yet";
    profile->Progress().QA_Unlock(Feature::Patrol);
    EXPECT_EQ(daily.NextReset(), DateTime::MaxValue());
    profile->Progress().QA_Unlock(Feature::DailyChallenges);
    EXPECT_EQ(daily.NextReset(), OnlineDateTime::Fallback().AddDays(1));
    // A second load does not move the cycle on.
    const DateTime scheduled = daily.NextReset();
    // Passes midnight to 01:00 on the 15th, so neither the announced day end nor the load may move
    // the date.
    Pass(3);
    profile->Load();
    EXPECT_EQ(daily.NextReset(), scheduled);
}

// The whole text must fit the format. The bad ones have a weekday that does not match the date, a
// one-digit hour, a day February does not have, and a zone other than GMT.
TEST(TrustedClock, ReadsOnlyExactHttpDates) {
    EXPECT_EQ(OnlineDateTime::ParseHttpDate("Sun, 14 Mar 2027 09:30:05 GMT"),
              DateTime(2027, 3, 14, 9, 30, 5, 0, DateTimeKind::Utc));
    for (const char* bad : {"", "Mon, 14 Mar 2027 09:30:05 GMT", "Sun, 14 Mar 2027 9:30:05 GMT",
                            "Sun, 30 Feb 2027 09:30:05 GMT", "Sun, 14 Mar 2027 09:30:05 UTC", "garbage"})
        EXPECT_FALSE(OnlineDateTime::ParseHttpDate(bad)) << bad;
}

// Sunday the 14th closes the week that began on Monday the 8th, so at 23:00 the next week is only
// an hour away.
TEST(TrustedClock, WeeksRunFromMondayAndMidnightsAreAnnouncedOncePerDay) {
    OnlineDateTime::SetReference(DateTime(2027, 3, 14, 23, 0, 0, 0, DateTimeKind::Utc));  // a Sunday
    EXPECT_EQ(OnlineDateTime::NextWeek(), DateTime(2027, 3, 15));
    EXPECT_EQ(OnlineDateTime::NextMonth(), DateTime(2027, 4, 1));
    EXPECT_TRUE(OnlineDateTime::IsThisWeek(DateTime(2027, 3, 8, 0, 30, 0)));
    int ends = 0;
    test::Listener listener;
    OnlineDateTime::OnDayEnds.Add(&listener, [&ends] { ++ends; });
    OnlineDateTime::Advance(TimeSpan::FromHours(2));
    OnlineDateTime::CheckDayEnds();
    // Asking again on the same day must stay silent, otherwise daily counters would be reset
    // twice.
    OnlineDateTime::CheckDayEnds();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(OnlineDateTime::IsThisWeek(DateTime(2027, 3, 14)));
    EXPECT_EQ(OnlineDateTime::NextWeek(), DateTime(2027, 3, 22));
    OnlineDateTime::Advance(TimeSpan::FromHours(48));
    // Two midnights passed since the last check, and a single call announces both: 1 + 2 = 3.
    OnlineDateTime::CheckDayEnds();
    EXPECT_EQ(ends, 3);
    OnlineDateTime::Forget();
}

}  // namespace
}  // namespace Brackenspire::Data::User
