#pragma once

#include <string>

#include "game/common/engine.h"
#include "game/data/records/end_game_data.h"
#include "game/data/records/map.h"
#include "game/run/so_player_data.h"

namespace eng {
class Image;
class Popup;
class Text;
}  // namespace eng

namespace Drovenix::Gameplay {
class Character;
class CharacterController;
}  // namespace Drovenix::Gameplay

namespace Drovenix::UI {

/// The experience bar: the share of the way to the next level and "Lv N".
/// It runs full while the level-up popup is on screen and returns to the
/// share it had when the popup closes.
class PlayerExperience final : public Component {
public:
    static void Describe(Schema<PlayerExperience>& schema);

    void UpdateExperience();
    void OnUpgradeScreen(bool enabled);

    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    Ref<eng::Image> barFill;
    Ref<eng::Text> levelText;

private:
    void OnEnable() override;
    void OnDisable() override;
    void HandleGameStarted(const Brackenspire::Data::Map& map);

    float fillAmount = 0;
};

/// The run clock as minutes and seconds of level time, boss fights left out;
/// while a boss lives it shows the boss's name.
class GameTimeUI final : public Component {
public:
    static void Describe(Schema<GameTimeUI>& schema);
    /// "MM:SS" of `seconds`, held at `total`.
    static std::string Clock(float seconds, int total);

    Ref<eng::Text> timeText;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void HandleBossSpawned(Gameplay::CharacterController& boss, const std::string& bossName);
    void HandleChallengeBossSpawned(Gameplay::CharacterController& boss1, Gameplay::CharacterController& boss2,
                                    const std::string& bossName);
    void HandleBossDie() { onBoss = false; }

    bool onBoss = false;
};

/// The gold gathered in this run; hidden on challenge maps.
class GoldCounter final : public Component {
public:
    static void Describe(Schema<GoldCounter>& schema);
    static inline int GoldCount = 0;

    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    Ref<eng::Text> counter;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void HandleGameStarted(const Brackenspire::Data::Map& map);
    void HandleGoldUpdated();
    void Show();
};

/// Ordinary enemies killed in this run.
class KillsCounter final : public Component {
public:
    static void Describe(Schema<KillsCounter>& schema);
    static inline int KillsCount = 0;

    Ref<eng::Text> counter;

private:
    void OnEnable() override;
    void OnDisable() override;
    void HandleGameStarted(const Brackenspire::Data::Map& map);
    void HandleCharacterDied(Gameplay::Character& character);
    void Show();
};

/// The pause button: opens and closes the pause menu, ignoring presses for
/// a second after each one it takes.
class GamePause final : public Component {
public:
    static void Describe(Schema<GamePause>& schema);

    void TogglePause();

    Ref<SceneObject> pauseButton;
    Ref<eng::Image> pauseButtonIcon;
    std::string pauseIcon;
    std::string playIcon;

private:
    void OnEnable() override;
    void OnDisable() override;
    void HandleGameStarted(const Brackenspire::Data::Map& map);
    void HandleGameEnded(const Brackenspire::Data::EndGameData& data);
    void OnPopupHide();

    bool paused = false;
    bool pauseLocked = false;
    Ref<eng::Popup> pausePopup;
};

}  // namespace Drovenix::UI
