#pragma once

#include <string>
#include <vector>

#include "engine/ui/ui_fwd.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/user/so_progress.h"
#include "game/ui/menu/generic_popup.h"

namespace Drovenix::UI {

/// One tab of the main menu's bottom bar. A selected tab shows its
/// highlight and label, takes twice the width of the others and sends its
/// view event; a locked one shows a lock instead of its icon.
class MenuBottomButton final : public Component {
public:
    BRACKEN_NESTED_ENUM(BottomButtonType, int, None, Shop, Equipment, Battle, Challenges, Evolution)

    Event<BottomButtonType> OnButtonUnlocked;
    static inline eng::Button* selectedButton = nullptr;

    void SetSelected(bool selected);
    void Unlock();
    bool Locked() const { return locked; }
    BottomButtonType Type() const { return buttonType; }
    eng::Button* GetButton() const { return button.Get(); }
    /// What unlocks this tab, told when a locked one is pressed; none: the bar's general word.
    const Brackenspire::Data::SOText* Requirement() const { return requirement; }

    static void Describe(Schema<MenuBottomButton>& schema);

private:
    void Start() override;
    void OnDestroy() override;

    BottomButtonType buttonType = BottomButtonType::None;
    bool locked = false;
    Ref<eng::Button> button;
    Ref<SceneObject> image;
    Ref<SceneObject> lockIcon;
    Ref<SceneObject> activeOverlay;
    Ref<SceneObject> text;
    Ref<eng::LayoutElement> layoutElement;
    std::string eventMessage;
    Brackenspire::Data::SOText* requirement = nullptr;
};

/// The bottom tab bar: selects tabs, unlocks them as their features unlock
/// in the profile, explains the requirement of a locked tab, and can be
/// hidden or swapped for the challenges' back button.
class MainMenuNavigationButtons final : public Component {
public:
    void UpdateSelectedButton(MenuBottomButton* button);
    /// Selects the tab of a view event name two frames later; other names do nothing.
    void DirectLoad(std::string menu);
    void SwapBottom(bool active);
    void HideBottomBar();
    void ShowBottomBar();
    MenuBottomButton* SelectedButton() const { return selectedButton.Get(); }
    MenuBottomButton* ButtonOf(MenuBottomButton::BottomButtonType type) const;
    bool RequirementOpen() const { return popupOpened; }

    static void Describe(Schema<MainMenuNavigationButtons>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnFeatureUnlocked(Brackenspire::Feature feature);
    void ShowRequirement(MenuBottomButton& button);
    MenuBottomButton* TabOf(Brackenspire::Feature feature) const;
    Routine DirectLoadMenu(std::string menu);

    Brackenspire::Data::User::SOProgress* progress = nullptr;
    Ref<MenuBottomButton> selectedButton;
    std::vector<Ref<MenuBottomButton>> tabs;
    Ref<eng::RectTransform> botButtonsContainer;
    Ref<eng::CanvasGroup> canvasGroup;
    Ref<SceneObject> challengeBackButtonContainer;
    /// A locked tab's message; its text is the tab's requirement.
    GenericMessage notAvailable;
    bool popupOpened = false;
    Subscriptions listening;
    /// The requirement message's hiding; heard also while the bar is disabled.
    Subscription requirementHidden;
};

}  // namespace Drovenix::UI
