#include "game/ui/menu/main/tutorial_manager.h"

#include "engine/ui/button.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/shown.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/menu/main/menu_bottom_button.h"
#include "game/ui/menu/main/unlock_feature_popup.h"
#include "game/ui/menu/popup_manager.h"

namespace Drovenix::UI {

namespace {
const auto registered = RegisterClass<TutorialManager>("TutorialManager");
const auto registeredTab = RegisterClass<TutorialTabStep>("TutorialTabStep");
const auto registeredPress = RegisterClass<TutorialPressStep>("TutorialPressStep");
const auto registeredChest = RegisterClass<Tutorial_BuyFirstChest>("Tutorial_BuyFirstChest");
using Brackenspire::Feature;
using Brackenspire::Data::CurrencyType;
using TS = Brackenspire::TutorialStep;
}  // namespace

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

std::vector<Ref<SceneObject>> TutorialManager::Guidance() const {
    return {goToEvolutionTutorial, openFirstEvolutionItem, buyFirstEvolutionItem, goToShopTutorial,
            buyFirstChest,         goToEquipment,          openFirstWeapon,       equipFirstWeapon};
}

TS TutorialManager::CurrentStep() const { return player ? player->Data().Progress().TutorialStep() : FinalStep(); }

void TutorialManager::OnEnable() {
    const TS step = CurrentStep();
    if (step == FinalStep()) return;
    ResumeStep(step);
}

void TutorialManager::ResumeStep(TS step) {
    if (step == FinalStep()) return;
    if (step < TS::BuyFirstEvolutionItem)
        CompleteStep(TS::None);
    else if (step <= TS::GoToShop)
        CompleteStep(TS::BuyFirstEvolutionItem);
    else
        CompleteStep(TS::BuyFirstChest);
}

void TutorialManager::CompleteStep(TS step) {
    if (!player) return;
    player->Data().Progress().SetTutorialStep(step);
    OnStepFinished(step);
    const auto guidance = Guidance();
    const auto index = static_cast<std::size_t>(step);
    switch (step) {
        case TS::None:
            if (player->Data().Progress().ShouldBeUnlocked(Feature::Evolution)) SetShown(goToEvolutionTutorial, true);
            UnlockFeature(Feature::Evolution);
            break;
        case TS::BuyFirstEvolutionItem:
            SetShown(buyFirstEvolutionItem, false);
            SetShown(goToShopTutorial, true);
            UnlockFeature(Feature::Shop);
            break;
        case TS::BuyFirstChest:
            SetShown(goToEquipment, true);
            SetShown(buyFirstChest, false);
            UnlockFeature(Feature::Equipment);
            break;
        case TS::EquipFirstWeapon:
            SetShown(equipFirstWeapon, false);
            OnCompleted();
            break;
        default:
            if (index >= 1 && index < guidance.size()) {
                SetShown(guidance[index - 1], false);
                SetShown(guidance[index], true);
            }
            break;
    }
}

void TutorialManager::Cancel(TS step) {
    for (const Ref<SceneObject>& object : Guidance()) SetShown(object, false);
    if (player) player->Data().Progress().SetTutorialStep(FinalStep());
    OnCancelled(step);
    UnlockFeature(Feature::Evolution);
    UnlockFeature(Feature::Shop);
    UnlockFeature(Feature::Equipment);
}

void TutorialManager::UnlockFeature(Feature feature) {
    if (!player || !player->Data().Progress().Unlock(feature)) return;
    Popup& popup = Popups::Get("UnlockedFeaturePopup");
    if (auto* unlock = popup.Get<UnlockFeaturePopup>()) unlock->Setup(feature);
    PopupManager::Show(popup);
}

void TutorialManager::CheckNeededCurrencyToGetEvolutionItem() {
    if (!player) return;
    auto& wallet = player->Data().Wallet();
    if (wallet.Get(CurrencyType::Gold) > 99) return;
    wallet.Add(CurrencyType::Gold, 100);
    player->Save();
}

void TutorialManager::CheckNeededCurrencyToOpenChest() {
    if (!player) return;
    auto& wallet = player->Data().Wallet();
    if (wallet.Get(CurrencyType::Keys) >= 1) return;
    wallet.Add(CurrencyType::Keys, 1);
    player->Save();
}

void TutorialStepComponent::CloseTutorial() {
    if (TutorialManager* owner = manager.Get()) owner->Cancel(step);
}

void TutorialStepComponent::Complete() {
    if (TutorialManager* owner = manager.Get()) owner->CompleteStep(step);
}

void TutorialTabStep::Describe(Schema<TutorialTabStep>& schema) {
    DescribeStep(schema);
    schema.Field("navigationButtons", &TutorialTabStep::navigationButtons)
        .Field("bottomButton", &TutorialTabStep::bottomButton)
        .Field("topUpGold", &TutorialTabStep::topUpGold)
        .Field("battleBottomButtonLayoutElement", &TutorialTabStep::battleBottomButtonLayoutElement)
        .Field("fakeBattleBottomButtonLayoutElement", &TutorialTabStep::fakeBattleBottomButtonLayoutElement)
        .Field("fakeShopBottomButtonLayoutElement", &TutorialTabStep::fakeShopBottomButtonLayoutElement)
        .Method("UseButton", &TutorialTabStep::UseButton);
}

void TutorialTabStep::Start() {
    eng::LayoutElement* real = battleBottomButtonLayoutElement.Get();
    if (!real || real->flexibleWidth != 2) return;
    if (eng::LayoutElement* fake = fakeBattleBottomButtonLayoutElement.Get()) fake->flexibleWidth = 2;
    if (eng::LayoutElement* fake = fakeShopBottomButtonLayoutElement.Get()) fake->flexibleWidth = 1;
}

void TutorialTabStep::UseButton() {
    if (topUpGold)
        if (TutorialManager* owner = manager.Get()) owner->CheckNeededCurrencyToGetEvolutionItem();
    if (MainMenuNavigationButtons* bar = navigationButtons.Get()) bar->UpdateSelectedButton(bottomButton.Get());
    Complete();
}

void TutorialPressStep::Describe(Schema<TutorialPressStep>& schema) {
    DescribeStep(schema);
    schema.Field("realButton", &TutorialPressStep::realButton)
        .Field("fakeButton", &TutorialPressStep::fakeButton)
        .Method("UsePress", &TutorialPressStep::UsePress);
}

// The copy sits exactly over the real control, wherever the screen put it.
void TutorialPressStep::LateUpdate() {
    eng::Button* real = realButton.Get();
    SceneObject* fake = fakeButton.Get();
    SetShown(fake, real && real->Object().ActiveInHierarchy());
    if (real && fake) fake->SetPosition(real->Object().Position());
}

void TutorialPressStep::UsePress() {
    if (eng::Button* real = realButton.Get()) real->Press();
    Complete();
}

void Tutorial_BuyFirstChest::Describe(Schema<Tutorial_BuyFirstChest>& schema) {
    DescribeStep(schema);
    schema.Field("scrollRect", &Tutorial_BuyFirstChest::scrollRect)
        .Field("fakeBuyButton", &Tutorial_BuyFirstChest::fakeBuyButton)
        .Field("realBuyButton", &Tutorial_BuyFirstChest::realBuyButton)
        .Field("normalizedPosition", &Tutorial_BuyFirstChest::normalizedPosition)
        .Method("UseBuyButton", &Tutorial_BuyFirstChest::UseBuyButton);
}

// Listening only while shown: a cancelled step must not hear a later reward
// popup, or it would write its step over the finished tutorial.
void Tutorial_BuyFirstChest::OnEnable() {
    if (!toppedUp) {
        toppedUp = true;
        if (TutorialManager* owner = manager.Get()) owner->CheckNeededCurrencyToOpenChest();
    }
    ChestOpenPopup::OnChestPopupClosed.Add(this, &Tutorial_BuyFirstChest::HandleChestPopupClosed);
}

void Tutorial_BuyFirstChest::OnDisable() { ChestOpenPopup::OnChestPopupClosed.RemoveAll(this); }

void Tutorial_BuyFirstChest::LateUpdate() {
    if (eng::ScrollRect* view = scrollRect.Get()) view->SetVerticalNormalizedPosition(normalizedPosition);
    eng::Button* real = realBuyButton.Get();
    if (SceneObject* fake = fakeBuyButton.Get(); fake && real) fake->SetPosition(real->Object().Position());
}

void Tutorial_BuyFirstChest::UseBuyButton() {
    if (eng::Button* real = realBuyButton.Get()) real->Press();
}

void Tutorial_BuyFirstChest::HandleChestPopupClosed(const std::vector<Brackenspire::Data::Product>*) {
    ChestOpenPopup::OnChestPopupClosed.RemoveAll(this);
    Complete();
}

}  // namespace Drovenix::UI
