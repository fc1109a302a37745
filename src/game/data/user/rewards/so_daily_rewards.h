#pragma once

#include <array>

#include "game/common/engine.h"
#include "game/data/records/claimed_state.h"
#include "game/data/user/so_progress.h"

namespace Brackenspire::Data::User {

/// Daily login rewards: a cycle of seven slots, one more ready on each day
/// of play, and rows of five chests, one for every two rewards claimed.
/// Slots count days of play, not calendar days; a slot left unclaimed when
/// a new cycle starts is lost.
class SODailyRewards final : public DataAsset {
public:
    static constexpr int Sessions = 7;
    static constexpr int ChestCount = 5;
    static constexpr int ChestRewardInterval = 2;

    /// After a new day changed the slots.
    Event<> OnUpdate;

    void Reset();
    void Load(DateTime lastSession);
    void Suscribe();
    void Unsuscribe();
    void ResetRewards();
    void ResetChests() { claimedChests = {}; }
    void NextSession();
    void OnFeatureUnlocked(Feature feature);
    bool IsReady(int slot) const { return claimedRewards.at(static_cast<std::size_t>(slot)) == ClaimedState::Ready; }
    bool IsClaimed(int slot) const {
        return claimedRewards.at(static_cast<std::size_t>(slot)) == ClaimedState::Claimed;
    }
    bool IsChestReady(int chest) const {
        return claimedChests.at(static_cast<std::size_t>(chest)) == ClaimedState::Ready;
    }
    bool IsChestClaimed(int chest) const {
        return claimedChests.at(static_cast<std::size_t>(chest)) == ClaimedState::Claimed;
    }
    bool Claim(int slot);
    bool ClaimChest(int chest);

    const std::array<ClaimedState, Sessions>& ClaimedRewards() const { return claimedRewards; }
    const std::array<ClaimedState, ChestCount>& ClaimedChests() const { return claimedChests; }
    int ClaimedRewardsCount() const { return claimedRewardsCount; }
    int CurrentFirstChestIndex() const { return currentFirstChestIndex; }

    static void Describe(Schema<SODailyRewards>& schema);

private:
    bool Unlocked() const { return progress && progress->IsUnlocked(Feature::DailyRewards); }

    std::array<ClaimedState, Sessions> claimedRewards{};
    std::array<ClaimedState, ChestCount> claimedChests{};
    int claimedRewardsCount = 0;
    int currentFirstChestIndex = 0;
    SOProgress* progress = nullptr;
    Subscriptions subscriptions;
};

}  // namespace Brackenspire::Data::User
