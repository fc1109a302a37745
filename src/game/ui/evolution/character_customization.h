#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/data/records/pasive_type.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

class CharacterCustomizationPasiveElement;

/// The survivor screen: the selected survivor's level against the user
/// level, its damage and life with the gain of the next level, the passive
/// abilities its levels unlock, and a slide-in panel that raises its level
/// for gold and essences. It changes the profile; the next save stores it.
class CharacterCustomizationController final : public Component {
public:
    using CharacterViewStateUpdated = Event<bool>;
    using CharacterUpgraded = Event<int>;
    static inline CharacterViewStateUpdated OnCharacterViewStateUpdated;
    static inline CharacterUpgraded OnCharacterUpgraded;

    static void Describe(Schema<CharacterCustomizationController>& schema);

    void SetupStats();
    void SetupPasives();
    void ToggleUpgradePanel();
    void ShowUpgradePanel();
    void HideUpgradePanel();
    void Upgrade();
    void UpgradePrice();
    void SelectCharacter();
    void ChangeOutfit();
    void Back();
    void ShowAlert(const Brackenspire::Data::SOText* text);

    bool UpgradePanelHidden() const { return isUpgradePanelHidden; }
    bool UpgradePanelMoving() const { return isUpgradePanelMoving; }
    /// The selected survivor's level, from 0; -1 when the profile has no entry for it.
    int SurvivorLevel() const;
    Brackenspire::Vantorel::SOVantorelPlayer* Player() const { return userData; }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    Routine FixUpgradePriceLayout();
    void MovePanel(float y, std::function<void()> done);

    Brackenspire::Vantorel::SOVantorelPlayer* userData = nullptr;
    Brackenspire::Data::Survivors::SOSurvivors* survivorsLibrary = nullptr;
    Brackenspire::Data::Survivors::SOSurvivor* selectedSurvivorData = nullptr;
    /// The survivor's own stats before gear or levels: the life a run starts from.
    Drovenix::Gameplay::SOCharacterStats* survivorStats = nullptr;
    Ref<eng::Text> levelText, damageText, nextLevelDamageText, lifeText, nextLevelLifeText, goldPrice, essencesPrice;
    Ref<SceneObject> damageArrow, lifeArrow, enhanceButton, upgradePriceConainer, levelUpButton;
    Ref<eng::RectTransform> upgradesPanel;
    float upgradesPanelMovingTime = 0.3f;
    std::vector<Ref<CharacterCustomizationPasiveElement>> pasiveElements;
    std::string backButtonMessage;
    Ref<MainMenuNavigationButtons> bottomBar;
    Ref<UIAlert> shopAlert;
    Brackenspire::Data::SOText *alertMaxLevel = nullptr, *alertNotResources = nullptr, *alertNotGold = nullptr,
                               *alertNotEssences = nullptr, *alertSoon = nullptr;

    bool isUpgradePanelMoving = false;
    bool isUpgradePanelHidden = true;
    float upgradePanelHidenYPosition = 0;
    Tween panelTween;
};

/// A portrait of the survivor row: lit when the profile owns the survivor,
/// a black shape otherwise, with the owned survivor's level.
class CharacterCustomizationCharacterElement final : public Component {
public:
    static void Describe(Schema<CharacterCustomizationCharacterElement>& schema);

    bool IsUnlocked() const;
    void SetLevel(int level);
    void SelectCharacter();
    void OnCharacterUpgraded(int level);

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<CharacterCustomizationController> controller;
    Brackenspire::Vantorel::SOVantorelPlayer* userData = nullptr;
    Brackenspire::PlayerCharacterId characterId = Brackenspire::PlayerCharacterId::Lenny;
    Ref<eng::Text> levelText;
    Ref<SceneObject> unselectedOverlay;
    Ref<eng::Image> characterPortrait;
    eng::Subscriptions subscriptions;
};

/// One passive ability of the survivor and the level that unlocks it.
class CharacterCustomizationPasiveElement final : public Component {
public:
    static void Describe(Schema<CharacterCustomizationPasiveElement>& schema);

    template <class PasiveData>
    void Setup(const PasiveData& pasiveData, int level) {
        desc = pasiveData.Description();
        ShowIcon(pasiveData.Pasive().Type());
        Show(pasiveData.UnlockLevel(), level);
    }
    void SetState(bool locked);
    bool Locked() const { return locked; }

private:
    void Show(int unlockAt, int level);
    void ShowIcon(Brackenspire::PasiveType ability);

    Ref<eng::Text> description, unlockLevel;
    Ref<eng::Image> background, icon;
    /// The abilities' catalogue, for their icons.
    Brackenspire::Pasives::SOGearPasives* pasives = nullptr;
    Ref<SceneObject> lockIcon;
    Color unlockedColor = Color::White();
    Color lockedColor = Color::Grey();
    Brackenspire::Data::SOText* desc = nullptr;
    Brackenspire::Data::SOText* level = nullptr;
    bool locked = false;
};

}  // namespace Drovenix::UI
