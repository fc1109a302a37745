/*
 * Decides when the menu's notification dots are lit, by reading the profile for rewards that can
 * be collected. Each component checks once when it is enabled or started, then again when a claim
 * event arrives, so a dot goes out after its last reward is taken. The mission counter also shows
 * how many rewards wait, and the patrol dot compares elapsed time with the first step of the
 * player's chapter. The missions and daily rewards components also raise an event when something
 * is ready.
 */
#include "game/ui/menu/main/notifications.h"

#include <vector>

#include "engine/ui/widgets/text.h"
#include "game/common/online_date_time.h"
#include "game/common/shown.h"
#include "game/data/so_system_data.h"
#include "game/data/user/challenges/so_challenges.h"
#include "game/data/user/missions/so_missions.h"
#include "game/data/user/rewards/so_daily_rewards.h"
#include "game/data/user/rewards/so_patrols.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/events/challenges/challenge_cards.h"
#include "game/ui/events/challenges/challenge_mode.h"
#include "game/ui/events/challenges/daily_challenge.h"
#include "game/ui/events/login/rewards_controller.h"
#include "game/ui/events/missions/mission_chest.h"
#include "game/ui/events/missions/mission_slot.h"
#include "game/ui/events/patrol/patrol_controller.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<MissionsNotificationCounter, PatrolNotification, DailyRewardsNotification,
                                        DailyChallengeNotification, ChallengesNotification>();
}  // namespace

void MissionsNotificationCounter::Describe(Schema<MissionsNotificationCounter>& schema) {
    schema.Field("systemData", &MissionsNotificationCounter::systemData)
        .Field("userData", &MissionsNotificationCounter::userData)
        .Field("notificationDot", &MissionsNotificationCounter::notificationDot)
        .Field("notificationCounter", &MissionsNotificationCounter::notificationCounter);
}

void MissionsNotificationCounter::OnEnable() {
    cancelled = false;
    // The dot starts hidden, so it stays dark if Recount returns early for lack of data.
    SetShown(notificationDot, false);
    listening += MissionSlot::OnMissionClaimed.Subscribe([this] { Recount(); });
    listening += MissionChest::OnChestClaimed.Subscribe([this] { Recount(); });
    Recount();
}

void MissionsNotificationCounter::OnDisable() {
    cancelled = true;
    listening.Clear();
}

// A mission counts once its counter reaches its goal, a chest once the
// period's medals reach its cost (the chests stand in rising cost).
int MissionsNotificationCounter::Count() const {
    // Both data pointers are used unchecked here; Recount tests them before calling.
    auto& missions = userData->Missions();
    int total = 0;
    auto countMissions = [&](const std::vector<SOSystemData::MissionData>& table, std::span<const bool> claimed) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            // The claimed list may be shorter than the table; entries beyond its end count as not
            // yet claimed.
            const bool taken = i < claimed.size() && claimed[i];
            const int value = missions.GetValue(table[i].StatKey);
            // With a goal of 10, a counter at 7 gives 0.7 and is left out, while 10 gives 1.0 and
            // counts, as does anything above.
            if (!taken && static_cast<float>(value) / static_cast<float>(table[i].Count) >= 1.0f) ++total;
        }
    };
    auto countChests = [&](const std::vector<SOSystemData::MissionChestData>& table, std::span<const bool> claimed,
                           int medals) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            // With costs of 20, 40 and 60 and 45 medals, the first two chests are looked at and
            // the third ends the loop. If the first is already claimed, the total grows by 1. A
            // table out of order would hide affordable chests behind a dear one.
            if (medals < table[i].MedalCost) break;
            if (i >= claimed.size() || !claimed[i]) ++total;
        }
    };
    countMissions(systemData->DailyMissions, missions.Daylies().ClaimedMissions());
    countMissions(systemData->WeeklyMissions, missions.Weeklies().ClaimedMissions());
    // Achievements add missions only; the daily and weekly periods also have chests, each measured
    // against its own medals.
    countMissions(systemData->ArchivementMissions, missions.Achievements().Claimed());
    countChests(systemData->DailyMissionsChests, missions.Daylies().ClaimedChests(), missions.Daylies().Medals());
    countChests(systemData->WeeklyMissionsChests, missions.Weeklies().ClaimedChests(), missions.Weeklies().Medals());
    return total;
}

void MissionsNotificationCounter::Recount() {
    if (!systemData || !userData) return;
    count = Count();
    // A count that finishes after the component was disabled is kept but does not touch the dot or
    // raise the event.
    if (cancelled) return;
    if (count < 1) {
        SetShown(notificationDot, false);
        return;
    }
    if (eng::Text* label = notificationCounter.Get()) label->SetText(std::to_string(count));
    SetShown(notificationDot, true);
    // Raised on each recount that finds something, so claiming one of three rewards raises it
    // again for the two left.
    OnMissionsRewarReady();
}

void PatrolNotification::Describe(Schema<PatrolNotification>& schema) {
    schema.Field("userData", &PatrolNotification::userData)
        .Field("systemData", &PatrolNotification::systemData)
        .Field("notificationDot", &PatrolNotification::notificationDot);
}

void PatrolNotification::OnEnable() {
    SetShown(notificationDot, false);
    // Collecting hides the dot at once, without measuring the time again.
    listening += PatrolController::OnPatrolCollected.Subscribe([this] { SetShown(notificationDot, false); });
    Check();
}

void PatrolNotification::OnDisable() { listening.Clear(); }

void PatrolNotification::Check() {
    // Without online time the elapsed minutes cannot be judged, so the dot keeps the hidden state
    // OnEnable gave it.
    if (!OnlineDateTime::Ready() || !userData || !systemData || systemData->PatrolProgresses.empty()) return;
    const int elapsed = static_cast<int>(userData->Patrols().ElapsedTime().TotalMinutes());
    const int completed = userData->Progress().ChapterNumber();
    // Picks the last entry whose Map does not exceed the chapter number. With Maps 1, 3 and 5 and
    // chapter 4, the loop passes 1 and 3, stops at 5 and keeps 3. The first entry stands in when
    // even its Map is too high. The entries must be in rising order of Map.
    const SOSystemData::PatrolProgress* entry = &systemData->PatrolProgresses.front();
    for (const auto& candidate : systemData->PatrolProgresses) {
        if (candidate.Map > completed) break;
        entry = &candidate;
    }
    if (entry->Progress.empty()) return;
    // The comparison is strict and works on whole minutes: with a first step at 10, the dot is
    // still hidden at 10 minutes 50 seconds, which is cut to 10, and shows from 11.
    SetShown(notificationDot, entry->Progress.front().Minutes < static_cast<float>(elapsed));
}

void DailyRewardsNotification::Describe(Schema<DailyRewardsNotification>& schema) {
    schema.Field("dailyRewards", &DailyRewardsNotification::dailyRewards)
        .Field("notificationDot", &DailyRewardsNotification::notificationDot);
}

void DailyRewardsNotification::OnEnable() {
    listening += RewardsController::OnDailyRewardClaimed.Subscribe(this, &DailyRewardsNotification::Check);
    Check();
}

void DailyRewardsNotification::OnDisable() { listening.Clear(); }

void DailyRewardsNotification::Check() {
    if (!dailyRewards) return;
    bool ready = false;
    // One ready reward is enough; locked and claimed ones do not light the dot.
    for (auto state : dailyRewards->ClaimedRewards()) ready = ready || state == Brackenspire::Data::ClaimedState::Ready;
    SetShown(notificationDot, ready);
    if (ready) OnDailyRewardReady();
}

void DailyChallengeNotification::Describe(Schema<DailyChallengeNotification>& schema) {
    schema.Field("dailyChallenges", &DailyChallengeNotification::dailyChallenges)
        .Field("notificationDot", &DailyChallengeNotification::notificationDot)
        .Field("dailyChallengeButton", &DailyChallengeNotification::dailyChallengeButton);
}

void DailyChallengeNotification::OnEnable() {
    listening += DailyChallengeChest::OnDailyChallengeRewardClaimed.Subscribe(this, &DailyChallengeNotification::Check);
    // The button is optional. Without it, the dot follows only the chest claims and the check on
    // enable.
    if (DailyChallengeButton* button = dailyChallengeButton.Get())
        listening +=
            button->OnDailyChallengeStateUpdated.Subscribe(this, &DailyChallengeNotification::HandleStateUpdated);
    Check();
}

void DailyChallengeNotification::OnDisable() { listening.Clear(); }

// An active challenge hides the dot even if a reward is ready; once it is no longer active, the
// rewards are read again.
void DailyChallengeNotification::HandleStateUpdated(bool active) {
    if (active)
        SetShown(notificationDot, false);
    else
        Check();
}

void DailyChallengeNotification::Check() {
    if (!dailyChallenges) return;
    bool ready = false;
    for (ClaimedState state : dailyChallenges->Rewards()) ready = ready || state == ClaimedState::Ready;
    SetShown(notificationDot, ready);
}

void ChallengesNotification::Describe(Schema<ChallengesNotification>& schema) {
    schema.Field("userData", &ChallengesNotification::userData)
        .Field("notificationDot", &ChallengesNotification::notificationDot)
        .Field("challengeModeController", &ChallengesNotification::challengeModeController);
}

void ChallengesNotification::Start() {
    if (!userData) return;
    // The minimum chapter comes from the challenge controller when one is set, with a fixed
    // chapter as the fallback.
    const auto minimum = challengeModeController ? challengeModeController->MegaChallengeMinChapter()
                                                 : Brackenspire::Chapters::_10_SwampMonsters;
    // Below the minimum chapter neither check runs, so no claim event is subscribed to and the dot
    // is left as the scene has it.
    if (userData->Progress().Chapter() < minimum) return;
    CheckChallenges();
    CheckMegaChallenges();
}

void ChallengesNotification::CheckChallenges() {
    // The old subscription is dropped first and made again only if a reward is still ready, so
    // claims are listened for just while there is something to claim.
    claimed.Reset();
    rewardReady = false;
    auto& challenges = userData->Challenges();
    for (int chapter = 0; chapter < Brackenspire::Data::User::SOChallenges::ChaptersCount; ++chapter)
        for (ClaimedState state : challenges.GetChallenge(chapter).Collection())
            rewardReady = rewardReady || state == ClaimedState::Ready;
    if (rewardReady) claimed = Challenge::OnRewardClaimed.Subscribe(this, &ChallengesNotification::CheckChallenges);
    SetDot();
}

void ChallengesNotification::CheckMegaChallenges() {
    // Mega challenges hold one state per chapter instead of a collection, and keep their own flag
    // and subscription so that each kind can be rechecked alone.
    megaClaimed.Reset();
    megaRewardReady = false;
    auto& challenges = userData->Challenges();
    for (int chapter = 0; chapter < Brackenspire::Data::User::SOChallenges::ChaptersCount; ++chapter)
        megaRewardReady = megaRewardReady || challenges.GetMegaChallengeState(chapter) == ClaimedState::Ready;
    if (megaRewardReady)
        megaClaimed = MegaChallenge::OnRewardClaimed.Subscribe(this, &ChallengesNotification::CheckMegaChallenges);
    SetDot();
}

// Both flags feed one dot, so claiming the last ordinary reward leaves it lit while a mega reward
// still waits.
void ChallengesNotification::SetDot() { SetShown(notificationDot, rewardReady || megaRewardReady); }

}  // namespace Drovenix::UI
