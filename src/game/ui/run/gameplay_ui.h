#pragma once

#include <vector>

#include "game/common/engine.h"
#include "game/data/records/end_game_data.h"
#include "game/run/tables/so_player_data.h"
#include "game/ui/kit/forward.h"

namespace eng {
class Graphic;
}

namespace Drovenix::Gameplay {
class BeaconPart;
}

namespace Drovenix::UI {

/// The root of the run display. It turns each gained level into one or more
/// showings of the level-up card popup, one at a time, holding back the
/// experience gained while such a popup is on screen; it swaps the
/// experience bar for the boss bar while a boss lives; and it offers the
/// stand-alone start and reset of a run scene opened without the loader.
class GameplayUI final : public Component {
public:
    using SOPlayerData = Brackenspire::Data::Gameplay::SOPlayerData;

    static void Describe(Schema<GameplayUI>& schema);
    static GameplayUI* Instance() { return instance.Get(); }

    /// Set by the run's experience at the moment a level is gained; cleared
    /// when the level-up popup closes.
    static inline bool UpgradePopupOpen = false;
    /// Experience gained during a shown level-up popup waits for it to hide.
    static inline bool UpgradePopupQueued = false;
    /// What the run's experience becomes once that popup has hidden.
    static inline int nextExp = 0;

    /// Clears the level-up queue; a run starts with none.
    static void ResetRunState();

    void OpenUpgradePopup();
    void StartNewGame();
    void ResetProgress();

    /// Starts holding experience back behind the shown level-up popup.
    void UpdateExpQueue();

    /// The interface elements under the pointer, topmost first; a fresh list
    /// each call, empty when the pointer is over none.
    static std::vector<eng::Graphic*> GetEventSystemRaycastResults();

    SOPlayerData* playerData = nullptr;
    Ref<SceneObject> startButton;
    Ref<SceneObject> resetButton;
    Ref<SceneObject> experienceBar;
    Ref<SceneObject> bossLifeBar;
    Ref<SceneObject> harvestCounter;
    Ref<class BeaconPartProgress> beaconPartBar;
    /// Further popups that the level being shown still owes.
    int upgradeCount = 0;

private:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void HandleLevelUpdated();
    void OpenAfterWheel();
    void UpdateExpNext();
    void HandleBossSpawned(Gameplay::CharacterController& boss, const std::string& bossName);
    void HandleChallengeBossSpawned(Gameplay::CharacterController& boss1, Gameplay::CharacterController& boss2,
                                    const std::string& bossName);
    void HandleBossDie();
    void HandleBeaconPartAppear(Gameplay::BeaconPart& part);
    void HideBeaconPartBar();
    void HandleBeaconPartCompleted(int part);
    void HandleGameEnded(const Brackenspire::Data::EndGameData& data);
    void ShowStandAloneButtons(bool shown);

    /// What the run's experience asks of the display.
    struct Display final : Brackenspire::Data::Gameplay::LevelUpDisplay {
        bool UpgradePopupOpen() const override;
        void QueueExperience(int total) override;
        void AddQueuedExperience(int reward) override;
        bool ExperienceQueued() const override { return UpgradePopupQueued; }
        void MarkUpgradePopupOpen() override { GameplayUI::UpgradePopupOpen = true; }
    };

    static inline Ref<GameplayUI> instance;
    static inline Display display;
    Ref<eng::Popup> queuedBehind;
    Subscriptions queued;  ///< Experience held back until the open cards hide.
    Subscription afterWheel;
    Subscription afterCards;  ///< The next cards, opened once the shown ones hide.
    Subscriptions listening;
};

}  // namespace Drovenix::UI
