#pragma once

#include <optional>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/product.h"
#include "game/data/user/so_progress.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI::Purchases::Shop {
class CrateCard;
}

namespace Drovenix::UI {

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
    void OnEquipmentPopupOpen(UI::EquipmentItemPopup& popup);

    Brackenspire::Data::User::SOProgress* Progress() const;
    TutorialStep CurrentStep() const;
    /// The gear popup opened last while the manager was enabled.
    UI::EquipmentItemPopup* EquipmentItemPopup() const { return equipmentItemPopup.Get(); }
    void SetEquipmentItemPopup(UI::EquipmentItemPopup* popup);
    static constexpr TutorialStep FinalStep() { return TutorialStep::EquipFirstWeapon; }

    static void Describe(Schema<TutorialManager>& schema);

    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;

private:
    void OnEnable() override;
    void OnDisable() override;
    std::vector<Ref<SceneObject>> Guidance() const;

    Ref<SceneObject> goToEvolutionTutorial, openFirstEvolutionItem, buyFirstEvolutionItem, goToShopTutorial,
        buyFirstChest, goToEquipment, openFirstWeapon, equipFirstWeapon;
    Ref<UI::EquipmentItemPopup> equipmentItemPopup;
    Subscription popupOpen;
};

/// What every guidance step has: the step it completes and its manager; its
/// close control ends the tutorial. The copy that the player presses is laid
/// over the real control each frame, wherever the screen has put it.
class TutorialStepComponent : public Component {
public:
    virtual void CloseTutorial();
    Brackenspire::TutorialStep Step() const { return step; }

    /// Lays `copy` over a rectangle of the screen, whatever its parent.
    static void PlaceOver(SceneObject& copy, const Rect& target);
    /// The rectangle of a control on the screen; empty for none.
    static std::optional<Rect> ScreenRect(const SceneObject* control);

protected:
    template <class T>
    static void DescribeStep(Schema<T>& schema) {
        schema.Field("step", &T::step).Field("manager", &T::manager).Method("CloseTutorial", &T::CloseTutorial);
    }
    void Complete();
    /// Shows `copy` over `control` while there is one, and hides it otherwise.
    static void Cover(const Ref<SceneObject>& copy, const SceneObject* control);

    Brackenspire::TutorialStep step = Brackenspire::TutorialStep::None;
    Ref<TutorialManager> manager;
};

/// A step that opens a tab of the bar from its copy over the real tab.
class TutorialTabStep : public TutorialStepComponent {
protected:
    template <class T>
    static void DescribeTab(Schema<T>& schema, const char* tabField) {
        DescribeStep(schema);
        schema.Field("navigationButtons", &T::navigationButtons)
            .Field(tabField, &T::bottomButton)
            .Field("fakeButton", &T::fakeButton);
    }
    void SelectTab();
    void LateUpdate() override;

    Ref<MainMenuNavigationButtons> navigationButtons;
    Ref<MenuBottomButton> bottomButton;
    Ref<SceneObject> fakeButton;
};

/// Opens the evolution tab; the gold for its first element is topped up first.
class Tutorial_GoToEvolution final : public TutorialTabStep {
public:
    Tutorial_GoToEvolution() { step = Brackenspire::TutorialStep::GoToEvolution; }
    void UseEvolutionButton();
    static void Describe(Schema<Tutorial_GoToEvolution>& schema);

private:
    friend class TutorialStepComponent;
    friend class TutorialTabStep;
};

/// A step over the evolution track's first in-run element.
class TutorialEvolutionStep : public TutorialStepComponent {
protected:
    void Start() override;
    EvolutionIngameElement* Element();

    Ref<EvolutionController> evolutionController;
    Ref<EvolutionIngameElement> firstIngameElement;
};

/// Opens the first element's info from a copy over its tile.
class Tutorial_OpenFirstEvolutionItem final : public TutorialEvolutionStep {
public:
    Tutorial_OpenFirstEvolutionItem() { step = Brackenspire::TutorialStep::OpenFirstEvolutionItem; }
    void SelectFirstEvolutionItem();
    static void Describe(Schema<Tutorial_OpenFirstEvolutionItem>& schema);

private:
    friend class TutorialStepComponent;
    void LateUpdate() override;
    Ref<SceneObject> fakeFirstElement;
};

/// Buys the first element from a copy over its info and buy button; the step
/// is done whether the purchase went through or asked for more gold.
class Tutorial_PurchaseEvolution final : public TutorialEvolutionStep {
public:
    Tutorial_PurchaseEvolution() { step = Brackenspire::TutorialStep::BuyFirstEvolutionItem; }
    void BuyFirstEvolutionItem();
    static void Describe(Schema<Tutorial_PurchaseEvolution>& schema);

private:
    friend class TutorialStepComponent;
    void LateUpdate() override;
    Ref<SceneObject> fakeFirstInfo;
};

/// Opens the shop tab.
class Tutorial_GoToShop final : public TutorialTabStep {
public:
    Tutorial_GoToShop() { step = Brackenspire::TutorialStep::GoToShop; }
    void UseShopButton();
    static void Describe(Schema<Tutorial_GoToShop>& schema);

private:
    friend class TutorialStepComponent;
    friend class TutorialTabStep;
};

/// Buys the first crate: a key is topped up, the shop stays scrolled to the
/// crate, and the step completes when the reward popup of the purchase closes.
class Tutorial_BuyFirstChest final : public TutorialStepComponent {
public:
    Tutorial_BuyFirstChest() { step = Brackenspire::TutorialStep::BuyFirstChest; }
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
    Ref<Purchases::Shop::CrateCard> crateCard;
    float normalizedPosition = 0.5f;
    bool toppedUp = false;  ///< The key is given the first time the step shows.
    Subscription chestClosed;
};

/// Opens the equipment tab.
class Tutorial_GoToEquipment final : public TutorialTabStep {
public:
    Tutorial_GoToEquipment() { step = Brackenspire::TutorialStep::GoToEquipment; }
    /// Selects the equipment tab (the name is the shop step's, kept as the layouts bind it).
    void UseShopButton();
    static void Describe(Schema<Tutorial_GoToEquipment>& schema);

private:
    friend class TutorialStepComponent;
    friend class TutorialTabStep;
};

/// Opens the gear popup of the locker's first tile; the prompt shows the
/// first piece of equipment held, or the first weapon without one.
class Tutorial_OpenFirstWeapon final : public TutorialStepComponent {
public:
    Tutorial_OpenFirstWeapon() { step = Brackenspire::TutorialStep::OpenFirstWeapon; }
    void UseWeaponButton();
    static void Describe(Schema<Tutorial_OpenFirstWeapon>& schema);

private:
    friend class TutorialStepComponent;
    void OnEnable() override;
    void LateUpdate() override;
    Ref<EquipmentMenuController> equipmentMenuController;
    Ref<SceneObject> fakeWeaponButton;
    Ref<ItemAutoView> item;
    Brackenspire::Data::User::SOInventory* inventory = nullptr;
};

/// Equips the piece from a copy over the gear popup's equip button. While
/// shown the guidance sits inside the popup, so that it shows and hides with
/// it; a popup closed without equipping leads back to the locker's step.
class Tutorial_EquipFirstWeapon final : public TutorialStepComponent {
public:
    Tutorial_EquipFirstWeapon() { step = Brackenspire::TutorialStep::EquipFirstWeapon; }
    void UseEquipButton();
    void CloseTutorial() override;
    static void Describe(Schema<Tutorial_EquipFirstWeapon>& schema);

private:
    friend class TutorialStepComponent;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void MoveBack();
    void HandlePopupHidden();

    Ref<SceneObject> fakeEquipButton;
    Ref<SceneObject> parent;
    Ref<eng::Popup> popup;
    Tween showFake;
    Subscription hidden;
};

}  // namespace Drovenix::UI
