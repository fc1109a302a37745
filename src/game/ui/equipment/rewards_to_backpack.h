#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/product.h"
#include "game/data/so_system_data.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

class RewardsToBackpackpopup;

/// The flash where flying rewards of one kind land: a counter of the top
/// bar, or the backpack.
class RewardsToBackpackEndEffect final : public Component {
public:
    BRACKEN_NESTED_ENUM(ReceiverType, int, Exp, Gold, Gems, Energy, Other, Essences, EvolutionTokens)

    static void Describe(Schema<RewardsToBackpackEndEffect>& schema);
    void OnRewardEnd(ReceiverType type);

    ReceiverType receiverType = ReceiverType::Other;
    Ref<eng::ImageAnimator> animator;

private:
    void OnEnable() override;
    void OnDisable() override;

    Tween disableAnimatorTween;
    eng::Subscriptions subscriptions;
};

/// One icon of a reward flight: it bursts out, waits, flies to its receiver
/// and reports its landing.
class RewardToBackpackElement final : public Component {
public:
    using Product = Brackenspire::Data::Product;
    using ReceiverType = RewardsToBackpackEndEffect::ReceiverType;

    using RewardToBackpackElementEnd = Event<ReceiverType>;
    static inline RewardToBackpackElementEnd OnRewardToBackpackElementEnd;

    static void Describe(Schema<RewardToBackpackElement>& schema);
    void Setup(RewardsToBackpackpopup& popup, const Product& product, Vec2 bornDirection, Vec2 destiny);
    /// The icon and the landing flash of a product; none for what does not fly.
    std::optional<std::pair<std::string, ReceiverType>> Look(const Product& product) const;

    float startDistance = 160;
    float startDuration = 0.3f;
    float waitDuration = 0.25f;
    float endDuration = 0.45f;
    Ref<eng::Image> icon;
    std::string goldSprite, expSprite, gemsSprite, energySprite, keySprite, specialKeySprite, medalSprite,
        essenceSprite, evolutionTokenSprite, resurrectionTokenSprite;
    std::string weaponPartSprite, necklacePartSprite, glovesPartSprite, armorPartSprite, beltPartSprite,
        bootsPartSprite;

private:
    Ref<RewardsToBackpackpopup> popup;
    ReceiverType receiverType = ReceiverType::Other;
};

/// "RewardsToBackpack": what was just received flies from the middle of the
/// screen to the top bar's counters and into a backpack that slides in,
/// with a pick sound at each landing; it closes after the last one.
class RewardsToBackpackpopup final : public Component {
public:
    using Product = Brackenspire::Data::Product;

    static void Describe(Schema<RewardsToBackpackpopup>& schema);

    void Setup(std::vector<Product> rewards, SceneObject& expReceiver, SceneObject& gemsReceiver,
               SceneObject& goldReceiver, SceneObject& energyReceiver, SceneObject& otherReceiver);
    void AddRewards(std::vector<Product> rewards);
    static int GetCount(int total);
    Vec2 GetDestiny(const Product& product) const;
    void CheckCount();
    /// Gems, gold, experience and energy fly to their counters, these into the backpack, the rest not at all.
    static bool FliesToBackpack(Product::Type type);
    static bool Flies(Product::Type type);
    int ItemCount() const { return itemCount; }

    float spawnTime = 0.1f;
    float backpackTime = 0.1f;
    float backpackDistance = 200;
    Ref<eng::Popup> popup;
    Ref<SceneObject> container;
    Ref<RewardToBackpackElement> element;
    Ref<SceneObject> backpack;
    Ref<eng::AudioSource> audioSource;
    Vec2 audioPitch{0.9f, 1.15f};

private:
    void OnDisable() override;
    void Spawn(const std::vector<Product>& list);
    Routine SpawnIcons(Product product, int count);

    Vec2 expPosition{}, gemsPosition{}, goldPosition{}, energyPosition{}, otherPosition{};
    std::vector<Product> rewards, addedRewards;
    int itemCount = 0;
    bool closingPopup = false;
    bool counted = false;
};

/// Sends what the reward popup and the user level-up popup granted flying
/// to the top bar and the backpack.
class RewardsToBackpackController final : public Component {
public:
    using Product = Brackenspire::Data::Product;

    static void Describe(Schema<RewardsToBackpackController>& schema);
    void ShowRewardsToBackpackPopup(const std::vector<Product>* products);
    void ShowRewardsToBackpackPopup(const Drovenix::Data::SOSystemData::RewardByUserLevel& products);

    Ref<SceneObject> expReceiver, gemsReceiver, goldReceiver, energyReceiver, otherReceiver;
    Ref<RewardsToBackpackpopup> rewardsToBackpackPopup;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Open(std::vector<Product> products);
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
