#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/common/gear_fwd.h"
#include "game/data/records/end_game_data.h"
#include "game/run/run_context.h"
#include "game/run/run_screens.h"
#include "game/run/tables/so_player_data.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::Gameplay {
class BeaconPart;
}

namespace Drovenix::Items {
class ShieldItem;
}

namespace Drovenix::UI {

/// The root of the run display. It turns each gained level into one or more
/// showings of the level-up card popup, one at a time, holding back the
/// experience gained while such a popup is on screen; it swaps the
/// experience bar for the boss bar while a boss lives; it gives each shield
/// the survivor gains a bar of its charge, taken away once the shield is
/// spent; it offers the stand-alone start and reset of a run scene opened
/// without the loader; and it tells the run controller which level-up cards
/// are on screen.
class GameplayUI final : public Component, public Gameplay::RunScreens {
public:
    using SOPlayerData = Brackenspire::Data::Gameplay::SOPlayerData;

    static void Describe(Schema<GameplayUI>& schema);
    /// The display of the run `from` plays in; null outside one.
    static GameplayUI* In(const Component& from);

    /// Clears the run's level-up queue; a run starts with none.
    void ResetRunState();

    void OpenUpgradePopup();
    eng::Popup* ShownLevelUpCards() const override;
    void StartNewGame();
    void ResetProgress();

    /// Starts holding experience back behind the shown level-up popup.
    void UpdateExpQueue();

    /// A spent shield gives up its bar and is no longer heard.
    void OnShieldUpdated(Items::ShieldItem& item, Gameplay::Stat& stat);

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
    /// Where a shield's bar is made: the scene path of a holder under the
    /// survivor's floating life bar, which lies outside the display; from
    /// which template and in which colour.
    std::string statBarsParent;
    Ref<class StatBar> statBarTemplate;
    Color shieldColor = Color::Hex(0x4aa8ff);
    /// The bars of single stats, by the stat each follows.
    std::map<const Gameplay::Stat*, Ref<class StatBar>> statBars;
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
    void HandlePlayerSpawned(Gameplay::Player& player);
    void HandleItemEquiped(Items::Item& item);
    /// A bar for a shield with charge that has none yet.
    void AddShieldBar(Items::ShieldItem& shield);
    void RemoveStatBar(const Gameplay::Stat& stat);
    void ShowStandAloneButtons(bool shown);

    /// The run's level-up cards; null outside a run.
    Gameplay::RunContext::LevelUpCards* Cards() const;

    /// What the run's experience asks of the display.
    struct Display final : Brackenspire::Data::Gameplay::LevelUpDisplay {
        explicit Display(GameplayUI& owner) : owner(owner) {}
        bool UpgradePopupOpen() const override;
        void QueueExperience(int total) override;
        void AddQueuedExperience(int reward) override;
        bool ExperienceQueued() const override;
        void MarkUpgradePopupOpen() override;

        GameplayUI& owner;
    };

    Display display{*this};
    Ref<eng::Popup> queuedBehind;
    Subscriptions queued;  ///< Experience held back until the open cards hide.
    Subscription afterWheel;
    Subscription afterCards;  ///< The next cards, opened once the shown ones hide.
    Subscriptions listening;
    Subscription playerItems;
    /// Each shield's charge (to give a refilled one its bar back) and, while
    /// it has a bar, its updates.
    std::map<const Items::ShieldItem*, Subscription> shieldCharges;
    std::map<const Items::ShieldItem*, Subscription> shieldUpdates;
};

}  // namespace Drovenix::UI
