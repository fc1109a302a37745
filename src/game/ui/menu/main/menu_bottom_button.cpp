/*
 * Runs the bottom tab bar, from a press on a tab to the view event that opens its screen. A press
 * reaches UpdateSelectedButton, which either shows a locked tab's requirement or moves the
 * selection; the newly selected tab then raises its own event. On enable, the bar compares its
 * locked tabs with the profile and the scene's views, opens those that qualify and queues popups
 * for newly unlocked features. Later unlocks arrive through the profile's event and pass the same
 * checks.
 */
#include "game/ui/menu/main/menu_bottom_button.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view.h"
#include "engine/ui/widgets/button.h"
#include "game/data/so_text.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/generic_popup.h"
#include "game/ui/menu/main/popups/unlock_feature_popup.h"
#include "game/ui/menu/popup_manager.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<MenuBottomButton, MainMenuNavigationButtons>();
using Type = MenuBottomButton::BottomButtonType;

// A tab leads somewhere only when a view of the scene answers its event.
bool HasView(const std::string& event) {
    // A tab without an event name counts as having no view, so it cannot match by accident.
    if (event.empty()) return false;
    for (View* view : Views::All())
        if (std::ranges::find(view->events, event) != view->events.end()) return true;
    return false;
}
}  // namespace

void MenuBottomButton::Describe(Schema<MenuBottomButton>& schema) {
    schema.Field("buttonType", &MenuBottomButton::buttonType)
        .Field("locked", &MenuBottomButton::locked)
        .Field("button", &MenuBottomButton::button)
        .Field("image", &MenuBottomButton::image)
        .Field("lockIcon", &MenuBottomButton::lockIcon)
        .Field("activeOverlay", &MenuBottomButton::activeOverlay)
        .Field("text", &MenuBottomButton::text)
        .Field("layoutElement", &MenuBottomButton::layoutElement)
        .Field("eventMessage", &MenuBottomButton::eventMessage)
        .Field("requirement", &MenuBottomButton::requirement);
}

void MenuBottomButton::Start() {
    // Only the locked look is applied here. A tab that was unlocked before its Start has the flag
    // already cleared and keeps the look Unlock gave it.
    if (!locked) return;
    SetActiveIfThere(lockIcon, true);
    SetActiveIfThere(image, false);
}

void MenuBottomButton::OnDestroy() {
    // The pointer is static and shared by the tabs, so it is cleared only when it refers to this
    // tab's button; otherwise destroying one tab would forget another's selection.
    if (selectedButton == button.Get()) selectedButton = nullptr;
}

void MenuBottomButton::Unlock() {
    // The flag and icons change before the event goes out, so a listener that asks Locked() gets
    // the new answer.
    locked = false;
    SetActiveIfThere(lockIcon, false);
    SetActiveIfThere(image, true);
    OnButtonUnlocked(buttonType);
}

void MenuBottomButton::SetSelected(bool selected) {
    SetActiveIfThere(activeOverlay, selected);
    // The widths are weights: with five tabs and one selected they add up to 2 + 4 = 6, which
    // gives the selected tab 2 parts of 6. The new weight shows once the row is laid out, which
    // the bar forces after a change of selection.
    if (eng::LayoutElement* layout = layoutElement.Get()) layout->flexibleWidth = selected ? 2.f : 1.f;
    if (SceneObject* icon = image.Get()) icon->SetLocalScale(selected ? 1.4f : 1.f);
    SetActiveIfThere(text, selected);
    selectedButton = button.Get();
    // Selection itself opens the screen, so selecting a tab from code has the same effect as a
    // press. Deselecting raises nothing.
    if (selected && !eventMessage.empty()) Views::Raise(eventMessage);
}

void MainMenuNavigationButtons::Describe(Schema<MainMenuNavigationButtons>& schema) {
    schema.Field("progress", &MainMenuNavigationButtons::progress)
        .Field("selectedButton", &MainMenuNavigationButtons::selectedButton)
        .Field("tabs", &MainMenuNavigationButtons::tabs)
        .Field("botButtonsContainer", &MainMenuNavigationButtons::botButtonsContainer)
        .Field("canvasGroup", &MainMenuNavigationButtons::canvasGroup)
        .Field("challengeBackButtonContainer", &MainMenuNavigationButtons::challengeBackButtonContainer)
        .Field("notAvailable", &MainMenuNavigationButtons::notAvailable)
        .Method("DirectLoad", &MainMenuNavigationButtons::DirectLoad)
        .Method("HideBottomBar", &MainMenuNavigationButtons::HideBottomBar)
        .Method("ShowBottomBar", &MainMenuNavigationButtons::ShowBottomBar);
}

// Features without a tab give null, as does a tab missing from the list, so callers test the
// result.
MenuBottomButton* MainMenuNavigationButtons::TabOf(Feature feature) const {
    switch (feature) {
        case Feature::Evolution:
            return ButtonOf(Type::Evolution);
        case Feature::Shop:
            return ButtonOf(Type::Shop);
        case Feature::Equipment:
            return ButtonOf(Type::Equipment);
        case Feature::Challenges:
            return ButtonOf(Type::Challenges);
        default:
            return nullptr;
    }
}

MenuBottomButton* MainMenuNavigationButtons::ButtonOf(Type type) const {
    for (const Ref<MenuBottomButton>& tab : tabs)
        if (MenuBottomButton* button = tab.Get(); button && button->Type() == type) return button;
    return nullptr;
}

void MainMenuNavigationButtons::OnEnable() {
    for (const Ref<MenuBottomButton>& tab : tabs) {
        MenuBottomButton* button = tab.Get();
        if (!button || !button->GetButton()) continue;
        // The handler holds a Ref to its tab, so a press after the tab has gone does nothing.
        listening += button->GetButton()->OnClick.Subscribe([this, target = Ref<MenuBottomButton>(button)] {
            if (MenuBottomButton* pressed = target.Get()) UpdateSelectedButton(pressed);
        });
    }
    if (!progress) return;
    listening += progress->OnFeatureUnlocked.Subscribe(this, &MainMenuNavigationButtons::OnFeatureUnlocked);
    // A feature whose screen is not in the menu stays locked and unannounced.
    MenuBottomButton* evolution = TabOf(Feature::Evolution);
    // The order of the tests matters: Unlock is asked last because it acts on the profile. A
    // missing tab, an already open one or an absent view must stop the chain before the feature is
    // touched.
    if (evolution && evolution->Locked() && HasView("ToEvolution") && progress->Unlock(Feature::Evolution)) {
        evolution->Unlock();
        // A player past the tutorial's evolution step has been shown the lab already.
        if (progress->TutorialStep() <= Brackenspire::TutorialStep::GoToEvolution) {
            Popup& popup = Popups::Get("UnlockedFeaturePopup");
            popup.Get<UnlockFeaturePopup>()->Setup(Feature::Evolution);
            PopupManager::Show(popup);
        }
    }
    static constexpr std::pair<Feature, const char*> announced[] = {{Feature::Equipment, "ToEquipment"},
                                                                    {Feature::Challenges, "ToChallenges"}};
    // Equipment and challenges follow the same path as evolution, each with its own view event; a
    // feature that fails one test does not hold up the next.
    for (const auto& [feature, event] : announced) {
        MenuBottomButton* tab = TabOf(feature);
        if (!tab || !tab->Locked() || !HasView(event) || !progress->Unlock(feature)) continue;
        // The tab opens before the tutorial test, so the skip below drops only the popup and never
        // the unlock.
        tab->Unlock();
        // A player past the tutorial's equipment step has been shown the locker already.
        if (feature == Feature::Equipment && progress->TutorialStep() > Brackenspire::TutorialStep::GoToEquipment)
            continue;
        Popup& popup = Popups::Get("UnlockedFeaturePopup");
        popup.Get<UnlockFeaturePopup>()->Setup(feature);
        PopupManager::Show(popup);
    }
    // This last pass opens tabs whose feature the profile already holds as unlocked. The shop has
    // no step above, so it opens here or through the event. Tabs opened a moment ago are no longer
    // locked and are passed over.
    for (Feature feature : {Feature::Evolution, Feature::Shop, Feature::Equipment, Feature::Challenges})
        OnFeatureUnlocked(feature);
}

void MainMenuNavigationButtons::OnDisable() { listening.Clear(); }

void MainMenuNavigationButtons::Start() {
    // The starting tab is selected directly, because UpdateSelectedButton ignores the tab that is
    // already current and its view event would not be raised.
    if (MenuBottomButton* selected = selectedButton.Get()) selected->SetSelected(true);
    if (eng::RectTransform* row = botButtonsContainer.Get()) LayoutRebuilder::RebuildNow(*row);
}

void MainMenuNavigationButtons::OnFeatureUnlocked(Feature feature) {
    MenuBottomButton* tab = TabOf(feature);
    // The handler serves both the profile's event and the pass in OnEnable, so it asks the profile
    // again instead of trusting that the feature is unlocked.
    if (!tab || !tab->Locked() || !progress || !progress->IsUnlocked(feature)) return;
    static constexpr std::pair<Type, const char*> events[] = {{Type::Evolution, "ToEvolution"},
                                                              {Type::Shop, "ToShop"},
                                                              {Type::Equipment, "ToEquipment"},
                                                              {Type::Challenges, "ToChallenges"}};
    for (const auto& [type, event] : events)
        if (tab->Type() == type && HasView(event)) tab->Unlock();
}

void MainMenuNavigationButtons::UpdateSelectedButton(MenuBottomButton* button) {
    // While a requirement message is open, all presses are ignored, and pressing the current tab
    // does not raise its event again. Null is accepted because ButtonOf may find no tab.
    if (!button || popupOpened || button == selectedButton.Get()) return;
    if (button->Locked()) {
        ShowRequirement(*button);
        return;
    }
    // The old tab goes first: both calls write the shared selectedButton, and the last one must be
    // the new tab.
    if (MenuBottomButton* old = selectedButton.Get()) old->SetSelected(false);
    selectedButton = button;
    button->SetSelected(true);
    if (eng::RectTransform* row = botButtonsContainer.Get()) LayoutRebuilder::RebuildNow(*row);
}

// The flag is cleared however the popup goes away (its button, the back
// key, the backdrop), so the tabs never stay dead behind it.
void MainMenuNavigationButtons::ShowRequirement(MenuBottomButton& button) {
    popupOpened = true;
    // The tab's own requirement wins; without one, the message keeps its general title text as the
    // body.
    const SOText* body = button.Requirement() ? button.Requirement() : notAvailable.title;
    Popup& popup = notAvailable.Tell(SOText::Of(body));
    // The subscription is in place before the popup shows, so its hiding cannot be missed.
    // Assigning it replaces the one from the previous message.
    requirementHidden = popup.OnHide.Subscribe([this] { popupOpened = false; });
    popup.Show();
}

void MainMenuNavigationButtons::DirectLoad(std::string menu) { StartRoutine(DirectLoadMenu(std::move(menu))); }

// The name is taken by value so that it lives in the coroutine across both waits; a reference
// could outlive the caller's string.
Routine MainMenuNavigationButtons::DirectLoadMenu(std::string menu) {
    co_await NextFrame{};
    co_await NextFrame{};
    static constexpr std::pair<const char*, Type> tabsByEvent[] = {{"ToShop", Type::Shop},
                                                                   {"ToEquipment", Type::Equipment},
                                                                   {"ToBattle", Type::Battle},
                                                                   {"ToChallenges", Type::Challenges},
                                                                   {"ToEvolution", Type::Evolution}};
    // The request goes through the same gate as a press, so a locked tab shows its requirement
    // instead of opening, and a tab missing from the bar is ignored.
    for (const auto& [name, type] : tabsByEvent)
        if (menu == name) UpdateSelectedButton(ButtonOf(type));
}

void MainMenuNavigationButtons::SwapBottom(bool active) {
    if (SceneObject* back = challengeBackButtonContainer.Get()) back->SetActive(active);
    if (active)
        HideBottomBar();
    else
        ShowBottomBar();
}

void MainMenuNavigationButtons::HideBottomBar() {
    if (eng::CanvasGroup* group = canvasGroup.Get()) {
        // Alpha alone would leave invisible tabs that still take presses, so input is switched off
        // with it. The object stays active, so OnDisable does not run and unlock events are still
        // heard.
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void MainMenuNavigationButtons::ShowBottomBar() {
    if (eng::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

}  // namespace Drovenix::UI
