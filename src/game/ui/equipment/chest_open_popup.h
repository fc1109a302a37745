#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/product.h"
#include "game/shop/purchase_popups.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// Relays what the chest animations mark: the moment a chest opens, the end of its burst.
class ChestOpenAnimationEvent final : public Component {
public:
    static void Describe(Schema<ChestOpenAnimationEvent>& schema);
    using ChestOpened = Event<>;
    static inline ChestOpened OnChestOpened;
    using ExplosionEnd = Event<>;
    static inline ExplosionEnd OnExplosionEnd;
    void ChestOpenEvent();
    void ExplosionEndEvent();

private:
    void OnEnable() override;
    void OnDisable() override;
    void HandleStateEnded(std::string_view state);
    eng::Subscriptions subscriptions;
};

/// The popup through which the menu screens present what the player has
/// just received: the rewards as item icons, popping in one by one, under a
/// header naming the first reward (or a generic title), optionally after a
/// chest of one of four kinds bursts open, and with an optional extra
/// button. It closes on a tap once it has settled, and tells who listens
/// which rewards it showed.
class ChestOpenPopup final : public Component, public Brackenspire::Vantorel::RewardsReveal {
public:
    using Product = Brackenspire::Data::Product;

    static void Describe(Schema<ChestOpenPopup>& schema);
    using ChestPopupClosed = Event<const std::vector<Product>*>;
    static inline ChestPopupClosed OnChestPopupClosed;

    void Setup(const std::vector<Product>& rewards, bool showChest, ChestType chestType, bool showHeader,
               bool showIcons, const ActionButton* actionButton = nullptr) override;
    /// The same for a list that the popup keeps itself, for openers that go before it does.
    void Setup(std::vector<Product>&& rewards, bool showChest, ChestType chestType, bool showHeader, bool showIcons,
               const ActionButton* actionButton = nullptr);
    void Setup(int energyAmount);
    void PerformAction();
    std::string GetTitle(const Product& data) const;
    std::string GetProductRarity(const Product& data) const;
    void ShowHeader();
    void ShowGeneric();
    void OnChestOpened();
    void OnExplosionEnd();
    bool ClosableByTap() const;

    /// One chest kind: the chest, its shine, interior light and burst, and the animated graphic.
    struct Chest {
        Ref<SceneObject>* chest;
        Ref<SceneObject>* shine;
        Ref<SceneObject>* interiorLight;
        Ref<SceneObject>* explosion;
        Ref<eng::ImageAnimator>* skeleton;
    };
    Chest Kind(ChestType type);

    Ref<SceneObject> standarChest, standarShine, standarInteriorLight, standarExplosion;
    Ref<eng::ImageAnimator> standarSkeleton;
    Ref<SceneObject> specialChest, specialShine, specialInteriorLight, specialExplosion;
    Ref<eng::ImageAnimator> specialSkeleton;
    Ref<SceneObject> whiteChest, whiteShine, whiteInteriorLight, whiteExplosion;
    Ref<eng::ImageAnimator> whiteSkeleton;
    Ref<SceneObject> orangeChest, orangeShine, orangeInteriorLight, orangeExplosion;
    Ref<eng::ImageAnimator> orangeSkeleton;
    Brackenspire::Data::SOLibrary* products = nullptr;
    Ref<SceneObject> tapToClose;
    Ref<eng::AudioSource> audioSource;
    std::string audioClip;
    Ref<eng::Text> itemName, itemCategory;
    Ref<SceneObject> rewardsContainer;
    Ref<ItemAutoView> rewardPrefab;
    Ref<eng::Popup> popup;
    Ref<SceneObject> energy;
    Ref<eng::Image> energyIcon;
    Ref<eng::Text> energyText;
    Ref<SceneObject> actionButton;
    Ref<eng::Image> actionBackground, actionIcon;
    Ref<eng::Text> actionText;
    Brackenspire::Data::SOText* rewardsText = nullptr;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void CreateIcons();
    void SetActionButton(const ActionButton* button);
    void AnimateTapToClose();
    void ArmTapToClose(double seconds);
    void OnSkeletonEvent(std::string_view state);
    Routine Show();

    bool showHeader = false;
    bool showIcons = false;
    bool opened = false;
    bool revealPending = false;
    ChestType chestType = ChestType::blue;
    const std::vector<Product>* rewards = nullptr;
    std::vector<Product> ownRewards;
    Tween tapToCloseAnimation;
    std::function<void()> action;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
