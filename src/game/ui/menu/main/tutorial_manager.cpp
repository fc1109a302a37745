/*
 * Leads a new player from the evolution tab through the shop to equipping a first weapon.
 * TutorialManager keeps the current step in the player's progress and switches guidance objects on
 * and off. The step components lay a copy over a real control and keep it in place from
 * LateUpdate; a press on the copy runs the real action, and the step then reports back through
 * CompleteStep, which brings up the next guidance. Cancel ends the sequence from any step. The
 * equip step also depends on the manager knowing the gear popup, which it learns from the popup's
 * open event.
 */
#include "game/ui/menu/main/tutorial_manager.h"

#include <algorithm>

#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/shown.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/equipment/equipment_item.h"
#include "game/ui/equipment/equipment_item_popup.h"
#include "game/ui/equipment/equipment_menu_controller.h"
#include "game/ui/equipment/item_auto_view.h"
#include "game/ui/evolution/evolution_controller.h"
#include "game/ui/evolution/evolution_elements.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/main/menu_bottom_button.h"
#include "game/ui/menu/main/popups/unlock_feature_popup.h"
#include "game/ui/menu/popup_manager.h"
#include "game/ui/shop/cards/crate_card.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<TutorialManager, Tutorial_GoToEvolution, Tutorial_OpenFirstEvolutionItem,
                                        Tutorial_PurchaseEvolution, Tutorial_GoToShop, Tutorial_BuyFirstChest,
                                        Tutorial_GoToEquipment, Tutorial_OpenFirstWeapon, Tutorial_EquipFirstWeapon>();
using TS = Brackenspire::TutorialStep;

/// The gear popup opens as it lands; the copy of its button waits until then.
constexpr double equipButtonDelay = 0.3;

// Gives the smallest rectangle holding both. For (0, 0, 4, 2) and (3, 1, 5, 5) the corners are (0,
// 0) and (8, 6), so the result is (0, 0, 8, 6).
Rect Union(const Rect& a, const Rect& b) {
    const Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vec2 high{std::max(a.Max().x, b.Max().x), std::max(a.Max().y, b.Max().y)};
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}
}  // namespace

// The manager.

void TutorialManager::Describe(Schema<TutorialManager>& schema) {
    schema.Field("player", &TutorialManager::player)
        .Field("goToEvolutionTutorial", &TutorialManager::goToEvolutionTutorial)
        .Field("openFirstEvolutionItem", &TutorialManager::openFirstEvolutionItem)
        .Field("buyFirstEvolutionItem", &TutorialManager::buyFirstEvolutionItem)
        .Field("goToShopTutorial", &TutorialManager::goToShopTutorial)
        .Field("buyFirstChest", &TutorialManager::buyFirstChest)
        .Field("goToEquipment", &TutorialManager::goToEquipment)
        .Field("openFirstWeapon", &TutorialManager::openFirstWeapon)
        .Field("equipFirstWeapon", &TutorialManager::equipFirstWeapon);
}

// The order is tied to the numeric values of TutorialStep: in CompleteStep, entry n - 1 is the
// guidance of step n itself and entry n is what follows it. Reordering either side alone would
// show the wrong object.
std::vector<Ref<SceneObject>> TutorialManager::Guidance() const {
    return {goToEvolutionTutorial, openFirstEvolutionItem, buyFirstEvolutionItem, goToShopTutorial,
            buyFirstChest,         goToEquipment,          openFirstWeapon,       equipFirstWeapon};
}

Brackenspire::Data::User::SOProgress* TutorialManager::Progress() const {
    return player ? &player->Data().Progress() : nullptr;
}

// With no player the tutorial counts as finished, so OnEnable starts no guidance.
TS TutorialManager::CurrentStep() const {
    const auto* progress = Progress();
    return progress ? progress->TutorialStep() : FinalStep();
}

void TutorialManager::SetEquipmentItemPopup(UI::EquipmentItemPopup* popup) { equipmentItemPopup = popup; }

void TutorialManager::OnEquipmentPopupOpen(UI::EquipmentItemPopup& popup) { equipmentItemPopup = &popup; }

void TutorialManager::OnEnable() {
    // Subscribed before any step resumes, so that a gear popup opened from then on is known when
    // the equip step asks for it.
    popupOpen = UI::EquipmentItemPopup::OnPopupOpen.Subscribe(this, &TutorialManager::OnEquipmentPopupOpen);
    const TS step = CurrentStep();
    if (step == FinalStep()) return;
    ResumeStep(step);
}

void TutorialManager::OnDisable() { popupOpen.Reset(); }

// A menu opened again starts over from the last step that left the player
// somewhere sensible: the evolution tab, the shop tab or the equipment tab.
void TutorialManager::ResumeStep(TS step) {
    if (step == FinalStep()) return;
    // Replays a finished step, because CompleteStep shows the guidance that comes after the step
    // it is given. A stored GoToShop becomes BuyFirstEvolutionItem, which points at the shop tab
    // again; any later step short of the final one becomes BuyFirstChest, which points at the
    // equipment tab.
    if (step < TS::BuyFirstEvolutionItem)
        CompleteStep(TS::None);
    else if (step <= TS::GoToShop)
        CompleteStep(TS::BuyFirstEvolutionItem);
    else
        CompleteStep(TS::BuyFirstChest);
}

// Records a step as finished and brings up what follows. It is also called with earlier steps, by
// ResumeStep and when the gear popup is closed early, so the stored step can move backwards and
// OnStepFinished can be raised again for the same step.
void TutorialManager::CompleteStep(TS step) {
    auto* progress = Progress();
    if (!progress) return;
    progress->SetTutorialStep(step);
    // Raised after the step is stored, so a listener that reads CurrentStep sees the new value,
    // but before the guidance changes.
    OnStepFinished(step);
    const auto guidance = Guidance();
    const auto index = static_cast<std::size_t>(step);
    switch (step) {
        case TS::None:
            // The pointer to the evolution tab depends on the feature being due, while
            // UnlockFeature is called either way and makes its own check.
            if (progress->ShouldBeUnlocked(Feature::Evolution)) SetShown(goToEvolutionTutorial, true);
            UnlockFeature(Feature::Evolution);
            break;
        case TS::BuyFirstEvolutionItem:
            SetShown(buyFirstEvolutionItem, false);
            SetShown(goToShopTutorial, true);
            UnlockFeature(Feature::Shop);
            // The element is stored as it is bought: the step goes with it, or a
            // restart would lead to the element again when it is owned.
            player->Save();
            break;
        case TS::BuyFirstChest:
            SetShown(goToEquipment, true);
            SetShown(buyFirstChest, false);
            UnlockFeature(Feature::Equipment);
            // The crate's purchase is stored already: the step goes with it, or a
            // restart would lead to the crate again and top up another free key.
            player->Save();
            break;
        // The last step has no guidance after it, so its own is hidden and completion is
        // announced.
        case TS::EquipFirstWeapon:
            SetShown(equipFirstWeapon, false);
            OnCompleted();
            break;
        default:
            // The lower bound keeps index - 1 from wrapping around, as the index is unsigned, and
            // the upper bound keeps the read inside the list. A step of value 1 hides entry 0 and
            // shows entry 1.
            if (index >= 1 && index < guidance.size()) {
                SetShown(guidance[index - 1], false);
                SetShown(guidance[index], true);
            }
            break;
    }
}

// The final step is stored so that enabling the menu again does not resume the tutorial, while the
// event carries the step at which it was left. The three features the steps would have unlocked
// are unlocked here, so leaving early does not keep them from the player.
void TutorialManager::Cancel(TS step) {
    for (const Ref<SceneObject>& object : Guidance()) SetShown(object, false);
    if (auto* progress = Progress()) progress->SetTutorialStep(FinalStep());
    OnCancelled(step);
    UnlockFeature(Feature::Evolution);
    UnlockFeature(Feature::Shop);
    UnlockFeature(Feature::Equipment);
}

void TutorialManager::UnlockFeature(Feature feature) {
    auto* progress = Progress();
    // When Unlock returns false no popup is shown, so asking for a feature does not by itself mean
    // an announcement.
    if (!progress || !progress->Unlock(feature)) return;
    Popup& popup = Popups::Get("UnlockedFeaturePopup");
    // The feature must be set before the popup is shown, since showing it starts the animation and
    // hiding it announces the stored feature.
    if (auto* unlock = popup.Get<UnlockFeaturePopup>()) unlock->Setup(feature);
    PopupManager::Show(popup);
}

void TutorialManager::CheckNeededCurrencyToGetEvolutionItem() {
    if (!player) return;
    auto& wallet = player->Data().Wallet();
    // Adds a flat 100 rather than filling up to 100: 40 gold becomes 140, while a balance of 100
    // or more is left alone. The wallet is saved only when something was added.
    if (wallet.Get(CurrencyType::Gold) > 99) return;
    wallet.Add(CurrencyType::Gold, 100);
    player->Save();
}

void TutorialManager::CheckNeededCurrencyToOpenChest() {
    if (!player) return;
    auto& wallet = player->Data().Wallet();
    // One key is added to an empty balance; a player who already holds a key gets nothing.
    if (wallet.Get(CurrencyType::Keys) >= 1) return;
    wallet.Add(CurrencyType::Keys, 1);
    player->Save();
}

// What the steps share.

void TutorialStepComponent::CloseTutorial() {
    // Passes the component's own step, which the manager hands on to OnCancelled listeners.
    if (TutorialManager* owner = manager.Get()) owner->Cancel(step);
}

void TutorialStepComponent::Complete() {
    if (TutorialManager* owner = manager.Get()) owner->CompleteStep(step);
}

// Lays the copy exactly over a target given in world coordinates, whatever parent the copy has.
// With the parent's centre at (0, 0), local corners (100, 50) and (300, 110) and a central pivot,
// the size is (200, 60) and the position (100, 50) + (200, 60) * 0.5 = (200, 80).
void TutorialStepComponent::PlaceOver(SceneObject& copy, const Rect& target) {
    eng::RectTransform& rect = RectOf(copy);
    SceneObject* parent = copy.Parent();
    if (!parent) return;
    eng::RectTransform& space = RectOf(*parent);
    // The parent's transforms are brought up to date first, since the conversion of both corners
    // depends on them.
    space.SyncChain();
    const Vec2 low = parent->InverseTransformPoint(target.Min());
    const Vec2 high = parent->InverseTransformPoint(target.Max());
    // With both anchors on one point, sizeDelta is the full size and the position counts from the
    // parent's centre, which is why that centre is subtracted below.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = high - low;
    rect.anchoredPosition = low + (high - low) * rect.pivot - space.LocalRect().Center();
    rect.Sync();
}

// Yields nothing for a control that is null, inactive anywhere up its hierarchy, or without a
// RectTransform. Callers take that as having nothing to cover.
std::optional<Rect> TutorialStepComponent::ScreenRect(const SceneObject* control) {
    if (!control || !control->ActiveInHierarchy()) return std::nullopt;
    const auto* rect = control->Get<eng::RectTransform>();
    if (!rect) return std::nullopt;
    return rect->WorldRect();
}

// Meant to run every frame: the copy follows a control that moves or resizes, and is hidden while
// the control cannot be measured.
void TutorialStepComponent::Cover(const Ref<SceneObject>& copy, const SceneObject* control) {
    SceneObject* shown = copy.Get();
    if (!shown) return;
    const std::optional<Rect> target = ScreenRect(control);
    SetShown(shown, target.has_value());
    if (target) PlaceOver(*shown, *target);
}

// The tab steps.

void TutorialTabStep::SelectTab() {
    // The real tab is switched before the step completes, so the next guidance comes up with its
    // tab already selected.
    if (MainMenuNavigationButtons* bar = navigationButtons.Get()) bar->UpdateSelectedButton(bottomButton.Get());
    Complete();
}

void TutorialTabStep::LateUpdate() {
    MenuBottomButton* tab = bottomButton.Get();
    Cover(fakeButton, tab ? &tab->Object() : nullptr);
}

void Tutorial_GoToEvolution::Describe(Schema<Tutorial_GoToEvolution>& schema) {
    DescribeTab(schema, "evolutionBottomButton");
    schema.Method("UseEvolutionButton", &Tutorial_GoToEvolution::UseEvolutionButton);
}

void Tutorial_GoToEvolution::UseEvolutionButton() {
    // The gold is topped up before the tab opens, so it is in the wallet by the time the element
    // can be bought.
    if (TutorialManager* owner = manager.Get()) owner->CheckNeededCurrencyToGetEvolutionItem();
    SelectTab();
}

void Tutorial_GoToShop::Describe(Schema<Tutorial_GoToShop>& schema) {
    DescribeTab(schema, "shopBottomButton");
    schema.Method("UseShopButton", &Tutorial_GoToShop::UseShopButton);
}

void Tutorial_GoToShop::UseShopButton() { SelectTab(); }

void Tutorial_GoToEquipment::Describe(Schema<Tutorial_GoToEquipment>& schema) {
    DescribeTab(schema, "equipmentBottomButton");
    // Registered under the same method name as in the shop step, though the tab selected here is
    // the equipment one. Whatever binds to it by name depends on that spelling.
    schema.Method("UseShopButton", &Tutorial_GoToEquipment::UseShopButton);
}

void Tutorial_GoToEquipment::UseShopButton() { SelectTab(); }

// The evolution steps.

void TutorialEvolutionStep::Start() { Element(); }

// Looks the first element up once and keeps it. While the track has none to give, each call tries
// again, so LateUpdate picks it up as soon as it exists; callers must handle null until then.
EvolutionIngameElement* TutorialEvolutionStep::Element() {
    if (!firstIngameElement)
        if (EvolutionController* track = evolutionController.Get()) firstIngameElement = track->GetFirstIngameElement();
    return firstIngameElement.Get();
}

void Tutorial_OpenFirstEvolutionItem::Describe(Schema<Tutorial_OpenFirstEvolutionItem>& schema) {
    DescribeStep(schema);
    schema.Field("evolutionController", &Tutorial_OpenFirstEvolutionItem::evolutionController)
        .Field("fakeFirstElement", &Tutorial_OpenFirstEvolutionItem::fakeFirstElement)
        .Method("SelectFirstEvolutionItem", &Tutorial_OpenFirstEvolutionItem::SelectFirstEvolutionItem);
}

void Tutorial_OpenFirstEvolutionItem::LateUpdate() {
    EvolutionIngameElement* element = Element();
    eng::Button* tile = element ? element->InfoButton() : nullptr;
    Cover(fakeFirstElement, tile ? &tile->Object() : nullptr);
}

// The info is a toggle: a press must leave it open for the purchase step.
void Tutorial_OpenFirstEvolutionItem::SelectFirstEvolutionItem() {
    if (EvolutionIngameElement* element = Element(); element && !element->InfoShown()) element->ShowInfo();
    Complete();
}

void Tutorial_PurchaseEvolution::Describe(Schema<Tutorial_PurchaseEvolution>& schema) {
    DescribeStep(schema);
    schema.Field("evolutionController", &Tutorial_PurchaseEvolution::evolutionController)
        .Field("fakeFirstInfo", &Tutorial_PurchaseEvolution::fakeFirstInfo)
        .Method("BuyFirstEvolutionItem", &Tutorial_PurchaseEvolution::BuyFirstEvolutionItem);
}

// The copy takes in the info panel and its buy button, so both stay readable.
void Tutorial_PurchaseEvolution::LateUpdate() {
    SceneObject* copy = fakeFirstInfo.Get();
    if (!copy) return;
    EvolutionIngameElement* element = Element();
    std::optional<Rect> target = element ? ScreenRect(element->Info()) : std::nullopt;
    // Four outcomes are possible: the panel and the button give their union, one alone gives its
    // own rectangle, and neither leaves the target empty, which hides the copy.
    if (eng::Button* buy = element ? element->BuyButton() : nullptr)
        if (const std::optional<Rect> button = ScreenRect(&buy->Object()))
            target = target ? Union(*target, *button) : *button;
    SetShown(copy, target.has_value());
    if (target) PlaceOver(*copy, *target);
}

void Tutorial_PurchaseEvolution::BuyFirstEvolutionItem() {
    // The purchase comes first, so the step is not recorded ahead of it.
    if (EvolutionIngameElement* element = Element()) element->Buy();
    Complete();
}

// The crate step.

void Tutorial_BuyFirstChest::Describe(Schema<Tutorial_BuyFirstChest>& schema) {
    DescribeStep(schema);
    schema.Field("scrollRect", &Tutorial_BuyFirstChest::scrollRect)
        .Field("fakeBuyButton", &Tutorial_BuyFirstChest::fakeBuyButton)
        .Field("realBuyButton", &Tutorial_BuyFirstChest::realBuyButton)
        .Field("crateCard", &Tutorial_BuyFirstChest::crateCard)
        .Field("normalizedPosition", &Tutorial_BuyFirstChest::normalizedPosition)
        .Method("UseBuyButton", &Tutorial_BuyFirstChest::UseBuyButton);
}

// Listening only while shown: a cancelled step must not hear a later reward
// popup, or it would write its step over the finished tutorial.
void Tutorial_BuyFirstChest::OnEnable() {
    // The check for a key runs on the first enabling alone. Without the flag, enabling the step
    // again after the key was spent would give another one.
    if (!toppedUp) {
        toppedUp = true;
        if (TutorialManager* owner = manager.Get()) owner->CheckNeededCurrencyToOpenChest();
    }
    chestClosed = ChestOpenPopup::OnChestPopupClosed.Subscribe(this, &Tutorial_BuyFirstChest::HandleChestPopupClosed);
}

void Tutorial_BuyFirstChest::OnDisable() { chestClosed.Reset(); }

void Tutorial_BuyFirstChest::LateUpdate() {
    // The scroll position is forced on each update, which keeps the crate from being scrolled
    // away. It is set before the copy is placed, so the button is measured where it ends up.
    if (eng::ScrollRect* view = scrollRect.Get()) view->SetVerticalNormalizedPosition(normalizedPosition);
    eng::Button* real = realBuyButton.Get();
    Cover(fakeBuyButton, real ? &real->Object() : nullptr);
}

// A press does not complete the step; that waits until the chest popup closes. A press that leads
// to no chest leaves the guidance in place.
void Tutorial_BuyFirstChest::UseBuyButton() {
    if (Purchases::Shop::CrateCard* card = crateCard.Get()) card->TouchCurrency();
}

void Tutorial_BuyFirstChest::HandleChestPopupClosed(const std::vector<Brackenspire::Data::Product>*) {
    // Dropped before completing, so another chest closing cannot complete the step a second time.
    chestClosed.Reset();
    Complete();
}

// The locker steps.

void Tutorial_OpenFirstWeapon::Describe(Schema<Tutorial_OpenFirstWeapon>& schema) {
    DescribeStep(schema);
    schema.Field("equipmentMenuController", &Tutorial_OpenFirstWeapon::equipmentMenuController)
        .Field("fakeWeaponButton", &Tutorial_OpenFirstWeapon::fakeWeaponButton)
        .Field("item", &Tutorial_OpenFirstWeapon::item)
        .Field("inventory", &Tutorial_OpenFirstWeapon::inventory)
        .Method("UseWeaponButton", &Tutorial_OpenFirstWeapon::UseWeaponButton);
}

// Shows the player's own first item in the guidance: the first equipment piece if there is one,
// otherwise the first weapon. With neither, the view is left as it was.
void Tutorial_OpenFirstWeapon::OnEnable() {
    ItemAutoView* view = item.Get();
    if (!view || !inventory) return;
    if (const auto pieces = inventory->Equipment(); !pieces.empty())
        view->Setup(*pieces.front());
    else if (const auto weapons = inventory->Weapons(); !weapons.empty())
        view->Setup(*weapons.front());
}

namespace {
// Null covers a missing locker, an empty collection and a first tile that no longer exists.
EquipmentItem* FirstTile(EquipmentMenuController* locker) {
    if (!locker) return nullptr;
    const auto& tiles = locker->EquipmentCollection();
    return tiles.empty() ? nullptr : tiles.front().Get();
}
}  // namespace

void Tutorial_OpenFirstWeapon::LateUpdate() {
    EquipmentItem* first = FirstTile(equipmentMenuController.Get());
    Cover(fakeWeaponButton, first ? &first->Object() : nullptr);
}

void Tutorial_OpenFirstWeapon::UseWeaponButton() {
    EquipmentItem* first = FirstTile(equipmentMenuController.Get());
    // Without a tile the press does nothing and the step stays open, rather than moving on to a
    // gear popup that was not opened.
    if (!first) return;
    // Used before completing, because the equip step looks for the gear popup as soon as it is
    // enabled.
    first->UseItem();
    Complete();
}

void Tutorial_EquipFirstWeapon::Describe(Schema<Tutorial_EquipFirstWeapon>& schema) {
    DescribeStep(schema);
    schema.Field("fakeEquipButton", &Tutorial_EquipFirstWeapon::fakeEquipButton)
        .Method("UseEquipButton", &Tutorial_EquipFirstWeapon::UseEquipButton);
}

// Moves the whole guidance object under the gear popup, so that it is part of the popup while the
// button is pointed out. The copy stays hidden until the delay has passed.
void Tutorial_EquipFirstWeapon::OnEnable() {
    TutorialManager* owner = manager.Get();
    UI::EquipmentItemPopup* gear = owner ? owner->EquipmentItemPopup() : nullptr;
    Popup* shownIn = gear ? gear->popup.Get() : nullptr;
    SetShown(fakeEquipButton, false);
    // Skips the move when there is no popup or the guidance is already attached to this one.
    // MoveBack clears the member, so a later opening attaches again.
    if (!shownIn || popup.Get() == shownIn) return;
    popup = shownIn;
    // The home parent is noted only when it is not the popup itself, or MoveBack would have
    // nowhere else to return to.
    if (SceneObject* own = Object().Parent(); own && own != &shownIn->Object()) parent = own;
    Ref<SceneObject> fake = fakeEquipButton;
    showFake = DelayedCall(this, equipButtonDelay, [fake] { SetShown(fake, true); });
    hidden = shownIn->OnHide.Subscribe(this, &Tutorial_EquipFirstWeapon::HandlePopupHidden);
    eng::RectTransform& rect = RectOf(Object());
    rect.MoveUnder(shownIn->Object());
    rect.Stretch();
}

void Tutorial_EquipFirstWeapon::OnDisable() {
    // Stops a delay still running, which would otherwise switch the copy on after the step has
    // ended.
    showFake.Kill();
    hidden.Reset();
}

void Tutorial_EquipFirstWeapon::LateUpdate() {
    SceneObject* fake = fakeEquipButton.Get();
    if (!fake || !fake->ActiveSelf()) return;
    TutorialManager* owner = manager.Get();
    UI::EquipmentItemPopup* gear = owner ? owner->EquipmentItemPopup() : nullptr;
    eng::RectTransform* button = gear ? gear->EquipButtonTransform.Get() : nullptr;
    // Unlike Cover, this leaves the copy visible at its last place when the button cannot be
    // measured; showing it is left to the delayed call.
    if (const std::optional<Rect> target = ScreenRect(button ? &button->Object() : nullptr)) PlaceOver(*fake, *target);
}

// Undoes the move made in OnEnable. Pressing the copy, cancelling and losing the popup all come
// through here, so it accepts being called when the object is already home or no home was noted.
void Tutorial_EquipFirstWeapon::MoveBack() {
    hidden.Reset();
    popup = {};
    SceneObject* home = parent.Get();
    if (!home || Object().Parent() == home) return;
    eng::RectTransform& rect = RectOf(Object());
    rect.MoveUnder(*home);
    rect.Stretch();
}

void Tutorial_EquipFirstWeapon::UseEquipButton() {
    // Released before the equip action, because the popup may hide in response and
    // HandlePopupHidden would then send the player back to the tile.
    hidden.Reset();
    TutorialManager* owner = manager.Get();
    if (UI::EquipmentItemPopup* gear = owner ? owner->EquipmentItemPopup() : nullptr) gear->EquipAndUnequip();
    Complete();
    MoveBack();
}

void Tutorial_EquipFirstWeapon::CloseTutorial() {
    // The object goes home first, so it is not left inside the popup once the tutorial is
    // cancelled.
    MoveBack();
    TutorialStepComponent::CloseTutorial();
}

// The popup went without the piece equipped (its close button, the back
// key): the guidance must not go down with it, and points at the tile again.
void Tutorial_EquipFirstWeapon::HandlePopupHidden() {
    MoveBack();
    // Hidden by hand, since completing GoToEquipment switches the guidance around the weapon tile
    // and does not touch this object.
    SetShown(&Object(), false);
    if (TutorialManager* owner = manager.Get()) owner->CompleteStep(TS::GoToEquipment);
}

}  // namespace Drovenix::UI
