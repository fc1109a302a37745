#pragma once

#include <vector>

#include "game/common/engine.h"
#include "game/data/records/product.h"
#include "game/data/user/so_progress.h"

namespace eng {
class Button;
class LayoutElement;
class ScrollRect;
}  // namespace eng
namespace Brackenspire::Vantorel {
class SOVantorelPlayer;
}

namespace Drovenix::UI {

class MainMenuNavigationButtons;
class MenuBottomButton;

/// Leads a new player through the menu: the evolution tab and its first
/// element, the shop and a crate, the equipment tab and the first item. The
/// step reached is the profile's; closing any guidance ends the tutorial for
/// good and unlocks all three tabs.
class TutorialManager final : public Component {
public:
    using TutorialStep = Brackenspire::TutorialStep;

    static inline Event<TutorialStep> OnStepFinished;
    static inline Event<TutorialStep> OnCancelled;
    static inline Event<> OnCompleted;

    void CompleteStep(TutorialStep step);
    void ResumeStep(TutorialStep step);
    void Cancel(TutorialStep step);
    void UnlockFeature(Brackenspire::Feature feature);
    void CheckNeededCurrencyToGetEvolutionItem();
    void CheckNeededCurrencyToOpenChest();
    TutorialStep CurrentStep() const;
    static constexpr TutorialStep FinalStep() { return TutorialStep::EquipFirstWeapon; }

    static void Describe(Schema<TutorialManager>& schema);

    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;

private:
    void OnEnable() override;
    std::vector<Ref<SceneObject>> Guidance() const;

    Ref<SceneObject> goToEvolutionTutorial, openFirstEvolutionItem, buyFirstEvolutionItem, goToShopTutorial,
        buyFirstChest, goToEquipment, openFirstWeapon, equipFirstWeapon;
};

/// What every guidance step has: the step it completes and its manager; its
/// close control ends the tutorial.
class TutorialStepComponent : public Component {
public:
    void CloseTutorial();

protected:
    template <class T>
    static void DescribeStep(Schema<T>& schema) {
        schema.Field("step", &T::step).Field("manager", &T::manager).Method("CloseTutorial", &T::CloseTutorial);
    }
    void Complete();

    Brackenspire::TutorialStep step = Brackenspire::TutorialStep::None;
    Ref<TutorialManager> manager;
};

/// Opens a tab of the bar from its copy over the real one: evolution, shop or
/// equipment. The evolution step also tops up the gold for its purchase.
class TutorialTabStep final : public TutorialStepComponent {
public:
    void UseButton();
    static void Describe(Schema<TutorialTabStep>& schema);

private:
    friend class TutorialStepComponent;
    void Start() override;
    Ref<MainMenuNavigationButtons> navigationButtons;
    Ref<MenuBottomButton> bottomButton;
    bool topUpGold = false;
    /// The copied tab row matches the real one: the battle tab is wide while selected.
    Ref<eng::LayoutElement> battleBottomButtonLayoutElement, fakeBattleBottomButtonLayoutElement,
        fakeShopBottomButtonLayoutElement;
};

/// A step whose copy presses a real control of a screen (an evolution
/// element, its buy button, the first item, the equip button) and completes.
class TutorialPressStep final : public TutorialStepComponent {
public:
    void UsePress();
    static void Describe(Schema<TutorialPressStep>& schema);

private:
    friend class TutorialStepComponent;
    void LateUpdate() override;
    Ref<eng::Button> realButton;
    Ref<SceneObject> fakeButton;
};

/// Buys the first crate: a key is topped up, the shop stays scrolled to the
/// crate, and the step completes when the reward popup of the purchase closes.
class Tutorial_BuyFirstChest final : public TutorialStepComponent {
public:
    void UseBuyButton();
    void HandleChestPopupClosed(const std::vector<Brackenspire::Data::Product>* rewards);
    static void Describe(Schema<Tutorial_BuyFirstChest>& schema);

private:
    friend class TutorialStepComponent;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    Ref<eng::ScrollRect> scrollRect;
    Ref<SceneObject> fakeBuyButton;
    Ref<eng::Button> realBuyButton;
    float normalizedPosition = 0.5f;
    bool toppedUp = false;
};

}  // namespace Drovenix::UI
