#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/product.h"
#include "game/ui/events/claims.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

class DailyRewardsChest;

/// The milestone chests under the login calendar: one for every two login
/// rewards claimed, five to a row, with a bar of the row's claims.
class DailyRewardsChestProgress final : public Component {
public:
    void SetupChests();
    void SetClaimedCounter();
    void SetupSlider();
    void CheckProgression();
    Brackenspire::Data::User::SODailyRewards* Rewards() const { return userDailyRewards; }
    static void Describe(Schema<DailyRewardsChestProgress>& schema);

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    Brackenspire::Data::User::SODailyRewards* userDailyRewards = nullptr;
    std::vector<Ref<DailyRewardsChest>> chests;
    Ref<eng::Text> claimedRewardsCounter;
    Ref<eng::Slider> slider;
    eng::Subscriptions subscriptions;
};

/// One milestone chest: ready at its count of claimed login rewards, with a
/// tooltip of what it holds.
class DailyRewardsChest final : public ClaimChestOf<DailyRewardsChest> {
public:
    void Setup(int progressionFirstIndex, int sectionIndex, DailyRewardsChestProgress& controller);
    void SetupInfo();
    void UpdateState();
    void Claim();
    const Brackenspire::Data::Product& Reward() const { return reward; }
    static void Describe(Schema<DailyRewardsChest>& schema);
    DailyRewardsChest() : ClaimChestOf(Color::Hex(0xc9cde6)) {}

private:
    void OnEnable() override;

    int progressionIndex = 0;
    int sectionIndex = 0;
    Brackenspire::Data::User::SODailyRewards* playerDailyRewards = nullptr;
    Brackenspire::Data::SOLibrary* products = nullptr;
    Drovenix::Data::SOSystemData* systemData = nullptr;
    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Ref<eng::Image> rewardInfoBackground, rewardInfoIcon;
    Ref<eng::Text> rewardInfoCounter;
    Ref<DailyRewardsChestProgress> controller;
    Brackenspire::Data::Product reward;
};

}  // namespace Drovenix::UI
