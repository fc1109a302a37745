/*
 * Moves seven day slots and a row of chests from None through Ready to Claimed. A day change,
 * noticed by Load against the last session or by the day-end event, readies the next slot through
 * NextSession. Claim then takes that slot and raises the running reward count that opens chests.
 * Load has to run before the events can drive anything, since it sets up the subscriptions.
 */
#include "game/data/user/rewards/so_daily_rewards.h"

#include <algorithm>

#include "game/common/online_date_time.h"
#include "game/data/user/dated.h"

namespace Brackenspire::Data::User {

namespace {
const bool registered = RegisterClasses<SODailyRewards>();
using Drovenix::OnlineDateTime;
}  // namespace

void SODailyRewards::Reset() {
    claimedRewards = {};
    claimedChests = {};
}

void SODailyRewards::Load(DateTime lastSession) {
    // Subscriptions are appended, so without this a second Load would leave NextSession running
    // twice at each day end.
    Unsuscribe();
    if (Unlocked()) {
        // A started cycle has its first slot at Ready or Claimed, so None means that no cycle is
        // running. Otherwise one slot opens however many days were missed, and a reload on the
        // same day opens none.
        if (claimedRewards[0] == ClaimedState::None)
            ResetRewards();
        else if (DaysBetween(lastSession, OnlineDateTime::Today()) > 0)
            NextSession();
    }
    Suscribe();
}

void SODailyRewards::Suscribe() {
    subscriptions += OnlineDateTime::OnDayEnds.Subscribe(this, &SODailyRewards::NextSession);
    if (progress) subscriptions += progress->OnFeatureUnlocked.Subscribe(this, &SODailyRewards::OnFeatureUnlocked);
}

void SODailyRewards::Unsuscribe() { subscriptions.Clear(); }

void SODailyRewards::ResetRewards() {
    claimedRewards = {};
    claimedRewards[0] = ClaimedState::Ready;
}

void SODailyRewards::NextSession() {
    // The day-end subscription is made even while the feature is locked, so the check has to sit
    // here.
    if (!Unlocked()) return;
    // With slots Claimed, Ready, None the third becomes Ready and the second can still be claimed.
    // When no None is left, a new cycle begins.
    auto next = std::find(claimedRewards.begin(), claimedRewards.end(), ClaimedState::None);
    if (next != claimedRewards.end())
        *next = ClaimedState::Ready;
    else
        ResetRewards();
    OnUpdate();
}

void SODailyRewards::OnFeatureUnlocked(Feature feature) {
    if (feature != Feature::DailyRewards) return;
    ResetRewards();
    claimedChests = {};
    claimedRewardsCount = 0;
    currentFirstChestIndex = 0;
}

bool SODailyRewards::Claim(int slot) {
    // The lookup uses at(), so a slot outside 0 to 6 throws std::out_of_range instead of returning
    // false.
    if (!IsReady(slot)) return false;
    claimedRewards[static_cast<std::size_t>(slot)] = ClaimedState::Claimed;
    ++claimedRewardsCount;
    // Chest i opens at (i + currentFirstChestIndex + 1) * 2 rewards in total: chest 2 of the first
    // row at 6, chest 0 of the second row, where the offset is 5, at 12. Chests past None are
    // skipped so that a claimed one does not open again.
    for (int i = 0; i < ChestCount; ++i) {
        ClaimedState& chest = claimedChests[static_cast<std::size_t>(i)];
        if (chest == ClaimedState::None &&
            claimedRewardsCount >= (i + currentFirstChestIndex + 1) * ChestRewardInterval)
            chest = ClaimedState::Ready;
    }
    return true;
}

bool SODailyRewards::ClaimChest(int chest) {
    if (!IsChestReady(chest)) return false;
    claimedChests[static_cast<std::size_t>(chest)] = ClaimedState::Claimed;
    if (std::all_of(claimedChests.begin(), claimedChests.end(),
                    [](ClaimedState s) { return s == ClaimedState::Claimed; })) {
        // The reward count is not restarted with the row, so the offset grows by five to raise the
        // thresholds of the cleared chests.
        currentFirstChestIndex += ChestCount;
        claimedChests = {};
    }
    return true;
}

void SODailyRewards::Describe(Schema<SODailyRewards>& schema) {
    schema.FieldAs<FreshArray<ClaimedState, Sessions>>("ClaimedRewards", &SODailyRewards::claimedRewards)
        .FieldAs<FreshArray<ClaimedState, ChestCount>>("ClaimedChests", &SODailyRewards::claimedChests)
        .Field("ClaimedRewardsCount", &SODailyRewards::claimedRewardsCount)
        .Field("CurrentFirstChestIndex", &SODailyRewards::currentFirstChestIndex)
        .Wiring("progress", &SODailyRewards::progress);
}

}  // namespace Brackenspire::Data::User
