#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/product.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

using Brackenspire::Data::Product;
using ModifierList = std::vector<Gameplay::SOGameplayModifier*>;

/// One reward icon of a challenge: the currency's picture and plate and a count.
class ChallengePopupRewardItem final : public Component {
public:
    void Setup(Product::Type productType, int count, bool locked);
    static void Describe(Schema<ChallengePopupRewardItem>& schema);

private:
    Ref<eng::Image> itemImage, itemBackgorund;
    Ref<eng::Text> counter;
    Ref<SceneObject> lockIcon;
    Brackenspire::Data::SOCurrencies* currencies = nullptr;
    /// Where a reward that is no currency (random gear, parts) finds its picture and plate.
    Brackenspire::Data::SOLibrary* products = nullptr;
};

/// "ChallengePopup": a challenge's rules and rewards, and the button that
/// starts its run. A tier run and a mega run are set up apart.
class ChallengePopup final : public Component {
public:
    static inline Event<> OnLevelLaunched;

    void Setup(int chapter, int tier, const ModifierList& modifiers, const std::vector<Product>& rewards);
    void Setup(int chapter, const ModifierList& modifiers, const std::vector<Product>& rewards);
    void StartChallenge();
    int Tier() const { return tier; }
    int Mega() const { return mega; }
    static void Describe(Schema<ChallengePopup>& schema);

private:
    void Fill(int chapterNumber);

    Ref<ChallengePopupRewardItem> rewardPrefab;
    Ref<SceneObject> rewardContainer;
    Gameplay::SOModifiersCollection* includedModifiers = nullptr;
    Ref<eng::Text> challengeName, description;
    Brackenspire::Data::SOText* chapterText = nullptr;
    int chapter = 0;
    int tier = -1;
    int mega = -1;
    ModifierList modifiers;
    std::vector<Product> rewards;
};

/// A tier card of a chapter: three tiers played in order, each claimed once won.
class Challenge final : public Component {
public:
    static inline Event<> OnRewardClaimed;
    static inline Event<int, int> OnSelected;

    void SelectChallenge();
    void ClaimRewards();
    Brackenspire::Data::User::ChallengeUserData& ChallengeData() const;
    static void Describe(Schema<Challenge>& schema);

private:
    void Start() override;
    void Refresh();
    /// The tier's rules and rewards in "ChallengePopup", ready to start.
    void ShowChallengePopup(const std::vector<Product>& rewards);

    Brackenspire::Data::User::SOUserData* userData = nullptr;
    int chapter = 1;
    int tier = 0;
    ModifierList modifiers;
    std::vector<Product> rewards;
    Ref<SceneObject> lockedOverlay, readyOverlay, claimedOverlay, redyChest;
    Tween vibration;
};

/// A mega challenge card: one hard run of a later chapter, opened by the
/// chapters completed.
class MegaChallenge final : public Component {
public:
    using RewardClaimed = Event<>;
    static inline RewardClaimed OnRewardClaimed;
    static inline Event<int> OnSelected;

    void SelectChallenge();
    void ClaimRewards();
    static void Describe(Schema<MegaChallenge>& schema);

private:
    void Start() override;
    Routine FixClaimedLayout();

    Brackenspire::Data::User::SOUserData* userData = nullptr;
    int chapter = 10;
    int chapterToUnlock = 10;
    ModifierList modifiers;
    std::vector<Product> rewards;
    Ref<SceneObject> lockOverlay, rewardLockedOverlay, rewardClaimedOverlay;
    Ref<eng::Text> lockText;
    Ref<ChallengePopupRewardItem> rewardPrefab;
    Ref<SceneObject> rewardContainer;
};

}  // namespace Drovenix::UI
