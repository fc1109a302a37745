#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/claimed_state.h"
#include "game/data/records/product.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

class RewardsController;
using Brackenspire::Data::ClaimedState;

/// The login rewards button of the side row.
class RewardsButton final : public Component {
public:
    void OpenRewards();
    static void Describe(Schema<RewardsButton>& schema);
};

/// One reward line of a calendar day: its icon and amount, and a tick once taken.
class RewardsReward final : public Component {
public:
    void Setup(const std::string& rewardImage, int count, ClaimedState state);
    void SetLockedState();
    void SetAvailableState();
    void SetClaimedState();
    static void Describe(Schema<RewardsReward>& schema);

private:
    Ref<eng::Image> image, background;
    Color claimedColor = Color::Hex(0x9aa0c8);
    Ref<eng::Text> counter;
    Ref<SceneObject> check;
};

/// One day of the calendar: its rewards, claimable while it is ready.
class RewardsSlot final : public Component {
public:
    void Setup(const std::vector<Brackenspire::Data::Product>& data, ClaimedState state, int index);
    void SetClaimedState();
    void SetDefaultState();
    void SetLockedState();
    void StartGlow();
    void StopGlow();
    void Claim();
    static void Describe(Schema<RewardsSlot>& schema);

private:
    void OnDisable() override { StopGlow(); }
    void SetColors(bool claimed);
    std::string SpriteOf(Brackenspire::Data::Product::Type type) const;

    Ref<RewardsController> controller;
    std::vector<Brackenspire::Data::Product> rewardsData;
    std::vector<Ref<RewardsReward>> rewards;
    Ref<eng::Button> button;
    Ref<eng::Image> header, background;
    Color headerDefaultColor = Color::White(), headerClaimedColor = Color::Hex(0x9aa0c8);
    Color backgroundDefaultColor = Color::White(), backgroundClaimedColor = Color::Hex(0x9aa0c8);
    Ref<SceneObject> glow;
    float glowSize = 30;
    std::string gold, star, key, specialKey, token;
    int index = 0;
    Tween glowTween;
    Vec2 glowBaseSize{0, 0};
};

/// "RewardsPopup": seven login rewards, one more ready each day the game is
/// played, and the milestone chests under them.
class RewardsController final : public Component {
public:
    /// The products of one calendar day.
    struct DailyReward {
        std::vector<Brackenspire::Data::Product> Rewards;
        std::vector<Brackenspire::Data::Product> GetRewards() const;
        static void Describe(Schema<DailyReward>& schema);
    };

    static inline Event<> OnDailyRewardClaimed;
    static inline Event<int, int> OnDailyClaimed;

    void SetStates();
    void UpdateTimer();
    void ClaimCurrentDayReward(const std::vector<Brackenspire::Data::Product>& rewards, int rewardIndex);
    Brackenspire::Data::User::SODailyRewards* DailyRewards() const;

    static void Describe(Schema<RewardsController>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { UpdateTimer(); }

    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    std::vector<DailyReward> dailyRewards;
    std::vector<Ref<RewardsSlot>> slots;
    Ref<eng::Text> timer;
    Brackenspire::Data::SOText* nextRewardText = nullptr;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
