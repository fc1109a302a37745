#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/ui_fwd.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/items/item_type.h"
#include "game/ui/menu/generic_popup.h"

namespace Drovenix::UI {

/// One slot of the pause menu's gear: the piece's picture and a star per
/// level reached, or the red star of an evolution; an empty slot is clear.
class PauseMenuItem final : public Component {
public:
    static void Describe(Schema<PauseMenuItem>& schema);

    void SetItem(const std::string& image, int level);
    void SetEmpty();
    void SetPrestige();
    /// The slot's plate: a piece of gear (the weapon) sits in its rarity's frame.
    void SetPlate(const std::string& sprite);

    Ref<eng::CanvasGroup> group;
    Ref<eng::Image> itemImage;
    Ref<eng::Image> tile;
    std::vector<Ref<SceneObject>> starFills;
    Ref<SceneObject> redStar;
};

/// One row of the damage page: the piece, its damage and its share of all.
class PauseMenuDamageStatsElement final : public Component {
public:
    static void Describe(Schema<PauseMenuDamageStatsElement>& schema);

    void Setup(const std::string& icon, int value, float totalPercent, const std::string& name);
    void UpdateValue(int value, float totalPercent);
    /// 9999, 10K, 1.5M.
    static std::string GetDamageText(int value);

    Ref<eng::Image> image;
    Ref<eng::Text> damageText;
    Ref<eng::Text> itemName;
    Ref<eng::Text> progressPercent;
    Ref<eng::Image> slider;
    int damage = 0;
};

/// The damage page: a row per weapon, then per item, as the run counted them.
class PauseMenuDamageStats final : public Component {
public:
    using WeaponType = Brackenspire::WeaponType;
    using ItemType = Brackenspire::ItemType;

    static void Describe(Schema<PauseMenuDamageStats>& schema);

    bool IsPrestige(WeaponType weapon) const;
    bool IsPrestige(ItemType item) const;
    bool Ready() const { return ready; }

    Gameplay::SOIngameGears* dataBase = nullptr;
    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Ref<PauseMenuDamageStatsElement> statElement;
    Ref<SceneObject> statsContainer;

private:
    // Rows are made on the page's first frame, once it stands in an active tree.
    void Update() override;
    void Build();

    std::vector<std::pair<WeaponType, Ref<PauseMenuDamageStatsElement>>> weaponStatElements;
    std::vector<std::pair<ItemType, Ref<PauseMenuDamageStatsElement>>> itemStatElements;
    bool ready = false;
};

/// The pause menu: it holds the game clock while it is open and shows the
/// run's counters, the gear held with its levels, a sound switch for the
/// run, the damage page, and the exit that ends the run (after asking) and
/// goes back to the menu with nothing granted.
class PauseMenuPopup final : public Component {
public:
    static void Describe(Schema<PauseMenuPopup>& schema);

    static inline Event<bool> OnMusicMuted;
    static inline Event<bool> OnFXMuted;
    /// Offered to a vibration switch and an effects slider (0 to 1) on the panel.
    static inline Event<bool> OnVibrationUpdated;
    static inline Event<float> OnFXVolumeChanged;
    static inline Event<> OnExitToMenu;

    void SetCounters();
    void InitializeItems();
    void InitializePowerUps();
    void InitializeSound();
    void FitPanel();
    void ToggleSound();
    void ToggleDamageStats();
    void Exit();
    void Resume();

    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Gameplay::SOIngameGears* ingameGears = nullptr;
    Brackenspire::Data::SORarities* rarities = nullptr;
    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    Ref<eng::Text> killsCounter;
    Ref<eng::Text> goldCounter;
    Ref<eng::Text> revivalTokenCounter;
    std::vector<Ref<PauseMenuItem>> items;
    std::vector<Ref<PauseMenuItem>> powerUps;
    Ref<SceneObject> mutedSoundIcon;
    Ref<eng::CanvasGroup> pausePanel;
    Ref<SceneObject> damageStatsPanel;
    /// The power-ups' row, and the height the panel loses while it is empty and the gear page shows.
    Ref<SceneObject> powerUpsRow;
    float powerUpsBand = 170;
    float panelShrink = 0;
    /// Leaving the run: quits on its first answer, plays on with the second.
    GenericQuestion leaveRun;

private:
    void OnEnable() override;
    void OnDisable() override;
    void QuitRun();
};

}  // namespace Drovenix::UI
