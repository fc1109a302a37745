#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/product.h"

namespace eng {
class Button;
class Image;
class Slider;
class Text;
}  // namespace eng
namespace Brackenspire::Data {
class SOLibrary;
}
namespace Brackenspire::Data::User {
class SODailyRewards;
}
namespace Brackenspire::Vantorel {
class SOVantorelPlayer;
}
namespace Drovenix::Data {
class SOSystemData;
}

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
};

/// One milestone chest: ready at its count of claimed login rewards, with a
/// tooltip of what it holds.
class DailyRewardsChest final : public Component {
public:
    static inline Event<DailyRewardsChest&> OnShowChestInfo;

    void Setup(int progressionFirstIndex, int sectionIndex, DailyRewardsChestProgress& controller);
    void SetupInfo();
    void UpdateState();
    void Claim();
    void ShowInfo();
    const Brackenspire::Data::Product& Reward() const { return reward; }
    static void Describe(Schema<DailyRewardsChest>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnInfoShow(DailyRewardsChest& chest);
    void StopEffects();

    int progressionIndex = 0;
    int sectionIndex = 0;
    Brackenspire::Data::User::SODailyRewards* playerDailyRewards = nullptr;
    Brackenspire::Data::SOLibrary* products = nullptr;
    Drovenix::Data::SOSystemData* systemData = nullptr;
    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Ref<eng::Button> button;
    Ref<eng::Image> chestImage;
    Ref<eng::Text> counter;
    Ref<SceneObject> readyShine;
    std::string chestOpen, chestClose;
    Color lockedColor = Color::Hex(0xc9cde6);
    Ref<SceneObject> showInfoButton, info;
    Ref<eng::Image> rewardInfoBackground, rewardInfoIcon;
    Ref<eng::Text> rewardInfoCounter;
    Ref<DailyRewardsChestProgress> controller;
    Tween vibration, shineBloom, infoClose;
    Brackenspire::Data::Product reward;
};

}  // namespace Drovenix::UI
