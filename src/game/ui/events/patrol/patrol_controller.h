/*
 * Holds the state and the entry points of the patrol popup, beside the small button class for the
 * menu. The reward table, the step reached, the quick patrol's step, the clock values and the
 * day's counts are shared by the update and collect methods, so a change to one of them touches
 * several methods. Two static events let other code listen without holding the popup.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/product.h"
#include "game/data/so_system_data.h"
#include "game/ui/kit/forward.h"
#include "game/ui/kit/video_mark.h"

namespace Drovenix::UI {

/// The patrol button of the menu's side row.
class PatrolButton final : public Component {
public:
    void OpenPatrol();
    static void Describe(Schema<PatrolButton>& schema);
};

/// "PatrolPopup": what the survivor has gathered on patrol while the player
/// was away, up to the table's last step, collected with one press (which
/// restarts the patrol); and the quick patrol, a fixed slice paid with energy
/// or a video a few times a day.
class PatrolController final : public Component {
public:
    using PatrolReward = Drovenix::Data::SOSystemData::PatrolReward;
    using Product = Brackenspire::Data::Product;
    static constexpr int EnergyPrice = 15;

    using PatrolCollected = Event<>;
    // Static, so one event serves all instances, and a listener can subscribe before a popup
    // exists.
    static inline PatrolCollected OnPatrolCollected;
    // The arguments are matched by position alone: swapping the two ints would still compile.
    static inline Event<int, int, bool, std::string> OnCollected;

    std::vector<PatrolReward> GetPatrolRewards() const;
    // The parameter hides the member of the same name; inside the body the member needs
    // this->minutes.
    void UpdateRewards(int minutes = 0);
    void UpdateTimeText();
    void UpdateQuickButtons();
    void SetDisabledState();
    void Collect(int mult = 1);
    // The price is an argument, so it need not be EnergyPrice.
    void QuickCollect(int energyPrice);
    void ShowAds();
    void ToggleQuickEarning();
    void OnAdFinished(const Services::Ads::AdReward& reward);
    // Takes the three amounts from the caller, where the overload below gets nothing but the step.
    std::vector<Product> GenerateRewards(const PatrolReward& reward, int gold, int exp, int essence) const;
    std::vector<Product> GenerateRewards(const PatrolReward& reward) const;
    /// What the patrol has gathered so far of one amount of the step reached.
    int Collectable(int stepAmount) const;
    // Returns a reference to the member itself: it follows later changes and dies with the
    // controller. Test for a value before reading it.
    const std::optional<PatrolReward>& CurrentReward() const { return currentReward; }

    static void Describe(Schema<PatrolController>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Open();
    void ShowEntry(const Ref<SceneObject>& entry, const Ref<eng::Text>& counter, int amount, int shown);

    Services::Ads::SORewardedAd* rewardedAd = nullptr;
    Drovenix::Data::SOSystemData* systemData = nullptr;
    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Ref<SceneObject> quickButton;
    Ref<eng::CanvasGroup> quickButtonCanvasGroup;
    Ref<eng::Button> collectButton;
    Ref<eng::Image> collectButtonImage;
    Ref<eng::Text> collectButtonText, timer, maxTime;
    Ref<SceneObject> goldItem, expItem, essencesItem, partsItem, equipmentItem;
    Ref<eng::Text> goldCounter, expCounter, essenceCounter, partsCounter, equipmentCounter;
    Ref<eng::Text> perHourGoldCounter, perHourExpCounter;
    Ref<SceneObject> mainContentPanel, quickEarningPanel;
    Ref<eng::Button> adsButton;
    Ref<eng::Image> adsButtonIcon, adsButtonImage;
    Ref<eng::Text> adsButtonText;
    VideoMark adMark;
    Ref<eng::Button> energyButton;
    Ref<eng::Image> energyButtonIcon, energyButtonImage;
    Ref<eng::Text> energyButtonText, infoText, remainingEnergyCounter;
    Ref<SceneObject> quickGoldItem, quickExpItem, quickEssenceItem, quickPartsItem, quickEquipmentItem;
    Ref<eng::Text> quickGoldCounter, quickExpCounter, quickEssenceCounter, quickPartsCounter, quickEquipmentCounter;
    Brackenspire::Data::SOText* patrolTime = nullptr;
    Brackenspire::Data::SOText* remaining = nullptr;
    Brackenspire::Data::SOText* info = nullptr;
    Brackenspire::Data::SOText* adReason = nullptr;

    std::vector<PatrolReward> patrolRewards;
    // Empty means that no step is held, which differs from a step whose amounts are zero.
    std::optional<PatrolReward> currentReward, currentQuickReward;
    // The latest possible time, so no ordinary time counts as past the reset until a real one is
    // stored.
    DateTime nextQuickReset = DateTime::MaxValue();
    TimeSpan currentTime;
    int lastUpdateMinutes = 0;
    int hours = 0, minutes = 0;
    bool adWatched = false;
    bool disabled = false;
    int currentAdsByDay = 0, currentEnergyByDay = 0;
    // A float, so dividing whole minutes by it keeps the fraction.
    float maxMinutes = 0;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
