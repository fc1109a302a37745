#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/end_game_data.h"
#include "game/data/records/map.h"
#include "game/run/tables/so_player_data.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// The colour feedback of an experience bar: it tweens the image's two
/// gradient colours a step at a time through a list of colours, the first
/// towards the next step's colour and the second towards this step's. It
/// reads the bar's image and colours as they stand at each step.
class ColourSweep {
public:
    ColourSweep(Component& owner, const Ref<eng::Image>& image, const std::vector<Color>& colors)
        : owner(owner), image(image), colors(colors) {}
    /// Its tweens call back into this one.
    ColourSweep(const ColourSweep&) = delete;
    ColourSweep& operator=(const ColourSweep&) = delete;

    /// Once through the colours from the first, `seconds` a step, then `done`.
    void Once(float seconds, std::function<void()> done);
    /// Round and round, on from the step it stands at.
    void Loop(float seconds);
    void Stop();
    int Index() const { return feedbackColorIndex; }

private:
    /// Only the first colour's tween calls back.
    void Step(float seconds, std::function<void()> next);
    void OnComplete(float seconds, std::function<void()> done);
    void LoopOnComplete(float seconds);

    Component& owner;
    const Ref<eng::Image>& image;
    const std::vector<Color>& colors;
    int feedbackColorIndex = 0;
    Tween tween1;
    Tween tween2;
};

/// The experience bar: the share of the way to the next level and "Lv N".
/// Each gain sweeps the fill's two gradient colours once through
/// `feedbackColors`; while the level-up popup is on screen the bar runs full
/// and the sweep loops, and when it closes the bar returns to the share it
/// had when the popup opened.
class PlayerExperience final : public Component {
public:
    static void Describe(Schema<PlayerExperience>& schema);

    void UpdateExperience();
    void OnGameStart(const Brackenspire::Data::Map& map);
    void OnUpgradeScreen(bool enabled);
    void PlayOneShotFeedback();
    void PlayFeedbackLoop();
    int FeedbackColorIndex() const { return sweep.Index(); }
    /// For the player's first play: the gem beside the bar, and the bar
    /// lowered 100 units; offered to scene events by name.
    void EnableFirstTime();
    void DisableFirstTime();

    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    Ref<eng::Image> barFill;
    Ref<eng::Text> levelText;
    Ref<SceneObject> gemIcon;
    Color fillColor = Color::White();
    std::vector<Color> feedbackColors;
    float oneShotFeedbackTime = 0.08f;  ///< Seconds a step.
    float loopFeedbackTime = 0.25f;

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Rest();

    float fillAmount = 0;
    Vec3 startPosition{0, 0, 0};
    ColourSweep sweep{*this, barFill, feedbackColors};
    Subscriptions listening;
};

/// A bar that shows the run's level without live experience: its colours
/// loop from its start on, as the live bar's do under the level-up cards.
class FakePlayerExperience final : public Component {
public:
    static void Describe(Schema<FakePlayerExperience>& schema);
    int FeedbackColorIndex() const { return sweep.Index(); }

    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    /// The bar whose two gradient colours loop.
    Ref<eng::Image> gradient;
    Ref<eng::Text> levelText;
    std::vector<Color> feedbackColors;
    float loopFeedbackTime = 0.25f;

private:
    void Start() override;
    void OnDisable() override;

    ColourSweep sweep{*this, gradient, feedbackColors};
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
    Subscriptions listening;
};

/// The gold gathered in this run; hidden on challenge maps.
class GoldCounter final : public Component {
public:
    static void Describe(Schema<GoldCounter>& schema);
    /// The gold the counter of the run `in` plays in shows; 0 outside one.
    static int GoldCount(const Component& in);

    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    Ref<eng::Text> counter;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void HandleGameStarted(const Brackenspire::Data::Map& map);
    void HandleGoldUpdated();
    void Show();
    Subscriptions listening;
};

/// The enemies killed in this run, as the run counts them.
class KillsCounter final : public Component {
public:
    static void Describe(Schema<KillsCounter>& schema);
    /// The kill count of the run `in` plays in; 0 outside a run.
    static int KillsCount(const Component& in);

    Ref<eng::Text> counter;

private:
    void OnEnable() override;
    void OnDisable() override;
    void HandleGameStarted(const Brackenspire::Data::Map& map);
    void HandleKillCounted(int) { Show(); }
    void Show();
    Subscriptions listening;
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
    Subscriptions listening;
    /// The pause popup's hiding; heard also while this is disabled.
    Subscription pauseHidden;
};

}  // namespace Drovenix::UI
