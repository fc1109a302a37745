/*
 * Shows the selected survivor's stats, passive abilities and upgrade price, and sells the next
 * level for gold and essences. SurvivorLevel supplies a level counted from 0, which indexes the
 * Upgrades table, while the texts show it plus one. The price and the level-up button sit with a
 * sliding panel whose moving and hidden flags decide what a press may do. A purchase changes the
 * profile, redraws the screen, raises OnCharacterUpgraded for the portraits and then saves.
 */
#include "game/ui/evolution/character_customization.h"

#include <fmt/format.h>

#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/characters/stat.h"
#include "game/common/shown.h"
#include "game/data/catalogues/so_survivors.h"
#include "game/data/so_text.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_user_survivor.h"
#include "game/data/user/so_wallet.h"
#include "game/pasives/gear_pasive_controller.h"
#include "game/ui/equipment/ui_alert.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/main/menu_bottom_button.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<CharacterCustomizationController, CharacterCustomizationCharacterElement,
                                        CharacterCustomizationPasiveElement>();
using SurvivorUpgrade = Brackenspire::Data::Survivors::SOSurvivors::SurvivorUpgrade;
}  // namespace

void CharacterCustomizationController::Describe(Schema<CharacterCustomizationController>& schema) {
    schema.Field("userData", &CharacterCustomizationController::userData)
        .Field("survivorsLibrary", &CharacterCustomizationController::survivorsLibrary)
        .Field("selectedSurvivorData", &CharacterCustomizationController::selectedSurvivorData)
        .Field("survivorStats", &CharacterCustomizationController::survivorStats)
        .Field("levelText", &CharacterCustomizationController::levelText)
        .Field("damageText", &CharacterCustomizationController::damageText)
        .Field("nextLevelDamageText", &CharacterCustomizationController::nextLevelDamageText)
        .Field("lifeText", &CharacterCustomizationController::lifeText)
        .Field("nextLevelLifeText", &CharacterCustomizationController::nextLevelLifeText)
        .Field("goldPrice", &CharacterCustomizationController::goldPrice)
        .Field("essencesPrice", &CharacterCustomizationController::essencesPrice)
        .Field("damageArrow", &CharacterCustomizationController::damageArrow)
        .Field("lifeArrow", &CharacterCustomizationController::lifeArrow)
        .Field("enhanceButton", &CharacterCustomizationController::enhanceButton)
        .Field("upgradePriceConainer", &CharacterCustomizationController::upgradePriceConainer)
        .Field("levelUpButton", &CharacterCustomizationController::levelUpButton)
        .Field("upgradesPanel", &CharacterCustomizationController::upgradesPanel)
        .Field("upgradesPanelMovingTime", &CharacterCustomizationController::upgradesPanelMovingTime)
        .Field("pasiveElements", &CharacterCustomizationController::pasiveElements)
        .Field("backButtonMessage", &CharacterCustomizationController::backButtonMessage)
        .Field("bottomBar", &CharacterCustomizationController::bottomBar)
        .Field("shopAlert", &CharacterCustomizationController::shopAlert)
        .Field("alertMaxLevel", &CharacterCustomizationController::alertMaxLevel)
        .Field("alertNotResources", &CharacterCustomizationController::alertNotResources)
        .Field("alertNotGold", &CharacterCustomizationController::alertNotGold)
        .Field("alertNotEssences", &CharacterCustomizationController::alertNotEssences)
        .Field("alertSoon", &CharacterCustomizationController::alertSoon)
        .Method("ToggleUpgradePanel", &CharacterCustomizationController::ToggleUpgradePanel)
        .Method("Upgrade", &CharacterCustomizationController::Upgrade)
        .Method("SelectCharacter", &CharacterCustomizationController::SelectCharacter)
        .Method("ChangeOutfit", &CharacterCustomizationController::ChangeOutfit)
        .Method("Back", &CharacterCustomizationController::Back);
}

// Returns -1 when there is no user data or the selected survivor has no entry. Level 0 is a real
// level, shown as 1, so callers that index Upgrades must test for a negative value and not for
// zero.
int CharacterCustomizationController::SurvivorLevel() const {
    if (!userData) return -1;
    auto& survivors = userData->Data().Survivor();
    const auto* entry = survivors.Get(survivors.SelectedSurvivor());
    return entry ? entry->Level : -1;
}

void CharacterCustomizationController::Awake() {
    isUpgradePanelMoving = false;
    isUpgradePanelHidden = true;
    // The hidden position is read from wherever the panel stands at this moment, so the panel has
    // to start out in its hidden place. The open position is fixed at y = 0.
    if (eng::RectTransform* panel = upgradesPanel.Get()) upgradePanelHidenYPosition = panel->anchoredPosition.y;
}

void CharacterCustomizationController::OnEnable() {
    SetupStats();
    SetupPasives();
    // Announced after the stats and rows are filled, so listeners find the screen already set up;
    // OnDisable sends the matching false.
    OnCharacterViewStateUpdated(true);
}

void CharacterCustomizationController::OnDisable() { OnCharacterViewStateUpdated(false); }

void CharacterCustomizationController::SetupStats() {
    const int level = SurvivorLevel();
    if (!userData || !survivorsLibrary || level < 0) return;
    const auto& upgrades = survivorsLibrary->Upgrades;
    // A stored level beyond the end of the table leaves the texts untouched instead of reading
    // past the last row.
    if (level >= static_cast<int>(upgrades.size())) return;
    auto& profile = userData->Data();
    const SurvivorUpgrade& now = upgrades[static_cast<std::size_t>(level)];
    // The second number is the player's own progress level, the same value that Upgrade passes to
    // SurvivorCanLevelUp. A survivor at level 4 with the player at level 9 reads "5/10".
    if (eng::Text* text = levelText.Get())
        text->SetText(std::to_string(level + 1) + "/" + std::to_string(profile.Progress().Level() + 1));
    if (eng::Text* text = damageText.Get())
        text->SetText(fmt::format("{}", profile.DamageBonus() + static_cast<float>(now.Damage)));
    // The life a run starts with, as the gear locker shows it: the survivor's own, its level's and the gear's.
    const Drovenix::Gameplay::Stat* base =
        survivorStats ? survivorStats->GetStat(Drovenix::Gameplay::Stat::StatType::life) : nullptr;
    // A missing life stat counts as 0, and a fractional one is cut off, not rounded: 99.8 adds 99.
    const int baseLife = base ? static_cast<int>(base->Value()) : 0;
    if (eng::Text* text = lifeText.Get()) text->SetText(std::to_string(baseLife + now.Life + profile.LifeBonus()));
    // With ten rows, level 9 is the last: there is no next row to compare with, so the previews
    // and arrows are hidden and the method returns before reading one. For lower levels the same
    // calls bring them back.
    const bool last = level + 1 == static_cast<int>(upgrades.size());
    SetShown(nextLevelDamageText, !last);
    SetShown(nextLevelLifeText, !last);
    SetShown(damageArrow, !last);
    SetShown(lifeArrow, !last);
    if (last) return;
    // Rows hold a level's total and not its gain, so the preview is the difference of two rows:
    // damage 30 now and 36 next shows "(+6)".
    const SurvivorUpgrade& next = upgrades[static_cast<std::size_t>(level) + 1];
    if (eng::Text* text = nextLevelDamageText.Get())
        text->SetText("(+" + std::to_string(next.Damage - now.Damage) + ")");
    if (eng::Text* text = nextLevelLifeText.Get()) text->SetText("(+" + std::to_string(next.Life - now.Life) + ")");
}

void CharacterCustomizationController::SetupPasives() {
    // The abilities come from this field but the level from the survivor selected in the profile,
    // so the lock states fit only while both mean the same survivor.
    if (!selectedSurvivorData) return;
    const int level = SurvivorLevel();
    const auto& pasives = selectedSurvivorData->pasives;
    // Rows beyond the survivor's abilities stay out of sight.
    for (std::size_t i = 0; i < pasiveElements.size(); ++i) {
        CharacterCustomizationPasiveElement* row = pasiveElements[i].Get();
        if (!row) continue;
        row->Object().SetActive(i < pasives.size());
        if (i < pasives.size()) row->Setup(pasives[i], level);
    }
}

// Slides the panel to the given height, and to x = 0, then calls done. Callers use done to settle
// their flags and to show or hide the buttons.
void CharacterCustomizationController::MovePanel(float y, std::function<void()> done) {
    eng::RectTransform* panel = upgradesPanel.Get();
    if (!panel) {
        // Without a panel there is nothing to wait for, but done must still run, or
        // isUpgradePanelMoving would stay true and block further presses.
        done();
        return;
    }
    // The tween outlives this call, so its lambdas hold a Ref and test it on each use instead of
    // keeping a bare pointer to a panel that may be gone.
    Ref<eng::RectTransform> rect(panel);
    // An earlier slide is stopped first, so that two tweens don't write the same position.
    panelTween.Kill();
    panelTween = TweenTo<Vec2>(
                     panel, [rect] { return rect ? rect->anchoredPosition : Vec2{}; },
                     [rect](Vec2 at) {
                         if (rect) rect->anchoredPosition = at;
                     },
                     Vec2{0, y}, upgradesPanelMovingTime)
                     .OnComplete(std::move(done));
}

void CharacterCustomizationController::ToggleUpgradePanel() {
    // Presses during a slide are dropped, not queued; the hidden flag changes only on arrival, so
    // it can't be relied on before then.
    if (isUpgradePanelMoving) return;
    if (isUpgradePanelHidden)
        ShowUpgradePanel();
    else
        HideUpgradePanel();
}

void CharacterCustomizationController::ShowUpgradePanel() {
    // Must be set before MovePanel, which may call the callback at once; set afterwards, it would
    // never be cleared.
    isUpgradePanelMoving = true;
    StartRoutine(FixUpgradePriceLayout());
    SetShown(enhanceButton, false);
    // The callback can fire after this component is gone, hence the Ref that is tested before use.
    Ref<CharacterCustomizationController> self(this);
    MovePanel(0, [self] {
        if (!self) return;
        self->isUpgradePanelMoving = false;
        self->isUpgradePanelHidden = false;
        SetShown(self->upgradePriceConainer, true);
        SetShown(self->levelUpButton, true);
        // Prices are filled in on arrival, so they reflect the wallet as it stands when the player
        // can first press the button.
        self->UpgradePrice();
    });
}

void CharacterCustomizationController::HideUpgradePanel() {
    isUpgradePanelMoving = true;
    // The reverse order of opening: the price and the level-up button go before the slide starts,
    // and the enhance button returns once it has ended.
    SetShown(levelUpButton, false);
    SetShown(upgradePriceConainer, false);
    Ref<CharacterCustomizationController> self(this);
    MovePanel(upgradePanelHidenYPosition, [self] {
        if (!self) return;
        self->isUpgradePanelMoving = false;
        self->isUpgradePanelHidden = true;
        SetShown(self->enhanceButton, true);
    });
}

// The price row sizes itself only while shown: it is laid out once, then
// hidden again until the panel has arrived.
Routine CharacterCustomizationController::FixUpgradePriceLayout() {
    if (SceneObject* prices = upgradePriceConainer.Get()) {
        prices->SetActive(true);
        LayoutRebuilder::RebuildNow(RectOf(*prices));
    }
    co_await NextFrame{};
    SetShown(upgradePriceConainer, false);
}

void CharacterCustomizationController::Back() {
    if (isUpgradePanelMoving) return;
    // With the panel open, the first press closes it and stays on this screen; a second press,
    // after the slide, leaves.
    if (!isUpgradePanelHidden) {
        HideUpgradePanel();
        return;
    }
    // Back to the screen of the tab the player came from (the gear locker or the battle view); the set
    // message only without a tab bar.
    MainMenuNavigationButtons* bar = bottomBar.Get();
    if (MenuBottomButton* tab = bar ? bar->SelectedButton() : nullptr)
        tab->SetSelected(true);
    else if (!backButtonMessage.empty())
        Views::Raise(backButtonMessage);
    if (bar) bar->ShowBottomBar();
}

void CharacterCustomizationController::UpgradePrice() {
    const int level = SurvivorLevel();
    if (!userData || !survivorsLibrary || level < 0) return;
    const auto& upgrades = survivorsLibrary->Upgrades;
    // At the last level there is no next price, so a dash stands in for both amounts.
    if (level + 1 >= static_cast<int>(upgrades.size())) {
        if (eng::Text* text = goldPrice.Get()) text->SetText("-");
        if (eng::Text* text = essencesPrice.Get()) text->SetText("-");
        return;
    }
    // The row of the next level, the same one Upgrade charges, so the price shown and the price
    // paid agree.
    const SurvivorUpgrade& next = upgrades[static_cast<std::size_t>(level) + 1];
    const auto& wallet = userData->Data().Wallet();
    if (eng::Text* text = goldPrice.Get()) {
        text->SetText(std::to_string(next.GoldPrice));
        // Having exactly the price is enough: 500 gold against a price of 500 stays white, 499
        // turns red. Upgrade applies the same comparison.
        text->color = wallet.Gold() >= next.GoldPrice ? Color::White() : Color::Red();
    }
    if (eng::Text* text = essencesPrice.Get()) {
        text->SetText(std::to_string(next.EssencesPrice));
        text->color = wallet.Essences() >= next.EssencesPrice ? Color::White() : Color::Red();
    }
}

void CharacterCustomizationController::ShowAlert(const SOText* text) {
    if (UIAlert* alert = shopAlert.Get()) alert->Show(SOText::Of(text));
}

void CharacterCustomizationController::Upgrade() {
    if (isUpgradePanelMoving || !userData || !survivorsLibrary) return;
    const int level = SurvivorLevel();
    auto& profile = userData->Data();
    // The negative test comes first so that SurvivorCanLevelUp is not asked about a missing
    // survivor. The read of level + 1 below has no bounds test of its own and relies on that
    // function refusing the last level.
    if (level < 0 ||
        !Brackenspire::Data::User::SurvivorCanLevelUp(level, profile.Progress().Level(), *survivorsLibrary)) {
        ShowAlert(alertMaxLevel);
        return;
    }
    const SurvivorUpgrade& next = survivorsLibrary->Upgrades[static_cast<std::size_t>(level) + 1];
    auto& wallet = profile.Wallet();
    // Both balances are tested before anything is changed, so a purchase can't take one currency
    // and then fail on the other. Lacking both has its own alert; lacking one names that one.
    const bool gold = wallet.Gold() >= next.GoldPrice;
    const bool essences = wallet.Essences() >= next.EssencesPrice;
    if (!gold && !essences) {
        ShowAlert(alertNotResources);
        return;
    }
    if (!gold) {
        ShowAlert(alertNotGold);
        return;
    }
    if (!essences) {
        ShowAlert(alertNotEssences);
        return;
    }
    auto& survivors = profile.Survivor();
    // From here on nothing returns early: the new level and both payments are applied together,
    // before the screen is redrawn.
    survivors.Set(survivors.SelectedSurvivor(), level + 1);
    wallet.Substract(CurrencyType::Gold, next.GoldPrice);
    wallet.Substract(CurrencyType::Essences, next.EssencesPrice);
    SetupStats();
    SetupPasives();
    // Runs after the payments, because the price colours depend on what is left in the wallet. It
    // also moves on to the price of the following level.
    UpgradePrice();
    // Listeners receive the new level counted from 0; the portraits add one when they show it.
    OnCharacterUpgraded(level + 1);
    // Stored as it is shown levelled, with what the listeners counted.
    userData->Save();
}

void CharacterCustomizationController::SelectCharacter() { ShowAlert(alertSoon); }

void CharacterCustomizationController::ChangeOutfit() { ShowAlert(alertSoon); }

// Portraits.

void CharacterCustomizationCharacterElement::Describe(Schema<CharacterCustomizationCharacterElement>& schema) {
    schema.Field("controller", &CharacterCustomizationCharacterElement::controller)
        .Field("userData", &CharacterCustomizationCharacterElement::userData)
        .Field("characterId", &CharacterCustomizationCharacterElement::characterId)
        .Field("levelText", &CharacterCustomizationCharacterElement::levelText)
        .Field("unselectedOverlay", &CharacterCustomizationCharacterElement::unselectedOverlay)
        .Field("characterPortrait", &CharacterCustomizationCharacterElement::characterPortrait)
        .Method("SelectCharacter", &CharacterCustomizationCharacterElement::SelectCharacter);
}

// Missing user data counts as locked, so such a portrait is blackened and shows no level.
bool CharacterCustomizationCharacterElement::IsUnlocked() const {
    return userData && userData->Data().Survivor().IsUnlocked(characterId);
}

void CharacterCustomizationCharacterElement::OnEnable() {
    // White leaves the portrait's own colours as they are, while black turns it into a silhouette.
    // This is decided when the portrait is enabled, not on later upgrades.
    if (eng::Image* portrait = characterPortrait.Get())
        portrait->color = IsUnlocked() ? Color::White() : Color::Black();
    // The level is read afresh here because upgrades made while the portrait was disabled did not
    // reach it.
    if (const CharacterCustomizationController* owner = controller.Get()) SetLevel(owner->SurvivorLevel());
    subscriptions += CharacterCustomizationController::OnCharacterUpgraded.Subscribe(
        this, &CharacterCustomizationCharacterElement::OnCharacterUpgraded);
}

void CharacterCustomizationCharacterElement::OnDisable() { subscriptions.Clear(); }

void CharacterCustomizationCharacterElement::SetLevel(int level) {
    // Level 0 reads "Lv.1"; a locked character gets an empty text, even when an upgrade event
    // arrives.
    if (eng::Text* text = levelText.Get()) text->SetText(IsUnlocked() ? "Lv." + std::to_string(level + 1) : "");
}

void CharacterCustomizationCharacterElement::OnCharacterUpgraded(int level) { SetLevel(level); }

void CharacterCustomizationCharacterElement::SelectCharacter() {
    // A press on an unlocked portrait does nothing; a locked one passes it to the controller,
    // which answers with the alertSoon message.
    if (IsUnlocked()) return;
    if (CharacterCustomizationController* owner = controller.Get()) owner->SelectCharacter();
}

// Passive rows.

void CharacterCustomizationPasiveElement::Describe(Schema<CharacterCustomizationPasiveElement>& schema) {
    schema.Field("description", &CharacterCustomizationPasiveElement::description)
        .Field("unlockLevel", &CharacterCustomizationPasiveElement::unlockLevel)
        .Field("background", &CharacterCustomizationPasiveElement::background)
        .Field("lockIcon", &CharacterCustomizationPasiveElement::lockIcon)
        .Field("icon", &CharacterCustomizationPasiveElement::icon)
        .Field("pasives", &CharacterCustomizationPasiveElement::pasives)
        .Field("unlockedColor", &CharacterCustomizationPasiveElement::unlockedColor)
        .Field("lockedColor", &CharacterCustomizationPasiveElement::lockedColor)
        .Field("desc", &CharacterCustomizationPasiveElement::desc)
        .Field("level", &CharacterCustomizationPasiveElement::level);
}

void CharacterCustomizationPasiveElement::Show(int unlockAt, int survivorLevel) {
    if (eng::Text* text = description.Get()) text->SetText(SOText::Of(desc));
    // Levels show from 1 on this screen, as the survivor's own does.
    if (eng::Text* text = unlockLevel.Get()) text->SetText("Lv." + std::to_string(unlockAt + 1));
    // Reaching the level is enough: an ability set to unlock at 4 is locked at survivor level 3
    // and open at 4. The -1 of a missing survivor locks even an ability that unlocks at 0.
    SetState(survivorLevel < unlockAt);
}

void CharacterCustomizationPasiveElement::ShowIcon(Brackenspire::PasiveType ability) {
    const Brackenspire::Pasives::SOGearPasive* entry = pasives ? pasives->GetPasive(ability) : nullptr;
    // An unknown ability clears the sprite, so a reused row doesn't keep the previous icon; the
    // icon is then hidden, as it is for an entry with no icon name.
    if (eng::Image* shown = icon.Get()) shown->sprite = entry ? entry->Icon : std::string();
    SetShown(icon, entry && !entry->Icon.empty());
}

void CharacterCustomizationPasiveElement::SetState(bool isLocked) {
    locked = isLocked;
    if (eng::Image* plate = background.Get()) plate->color = locked ? lockedColor : unlockedColor;
    // The required level and the lock are of use only until the ability opens, so both disappear
    // with the lock state, while the icon stays and merely loses its grey.
    SetShown(unlockLevel, locked);
    SetShown(lockIcon, locked);
    if (eng::Image* shown = icon.Get()) shown->greyed = locked;
}

}  // namespace Drovenix::UI
