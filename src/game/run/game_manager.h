#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/common/singleton.h"
#include "game/data/records/end_game_data.h"
#include "game/data/records/gear_types.h"
#include "game/data/records/map.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_levels_data.h"

namespace Brackenspire::Vantorel {
class SOEnemyDamageData;
class SOEnemyLifeData;
}

namespace Brackenspire::Data::Survivors {
class SOSurvivors;
}

namespace Brackenspire::Data::User {
class SOUserSurvivor;
}

namespace eng {
class AudioSource;
class Camera;
class Popup;
}

namespace Drovenix::Gameplay {

class AlienSpawner;

/// Runs one level from its start to its end: reads the level's description,
/// creates the player, holds the game clock until the run starts, tests the
/// mode's end rule each frame, handles the player's death and resurrection,
/// and ends or quits the run once with its summary. One per run scene;
/// everything else in a run reads it through `Instance()`.
class GameManager final : public SceneInstanceOf<GameManager> {
public:
    using Map = Brackenspire::Data::Map;
    using EndGameData = Brackenspire::Data::EndGameData;

    /// Which introduction of an objective mode starts a map's run in place of
    /// the controller.
    BRACKEN_NESTED_ENUM(ModeTutorial, int, None, Beacon, Harvest)

    static void Describe(Schema<GameManager>& schema);

    static inline Event<const Map&> OnGameStarted;
    static inline Event<Player&> OnPlayerSpawned;
    static inline Event<const EndGameData&> OnGameEnded;
    static inline Event<> OnPlayerRevived;
    /// (the run's kill count) after each enemy's death.
    static inline Event<int> OnKillCounted;

    void StartNewGame();
    /// Back to a fresh run's gold, level, experience, stats, gear and passive abilities.
    void ResetProgress();
    /// The life, speed and damage the profile brings to a new run (part of `ResetProgress`).
    void ApplyProfileBonuses();
    /// Rebuilds the run's passive abilities: the equipped weapons' and
    /// equipment's at their rarities, then the unlocked survivors'.
    void InitializePasives();
    /// With the prestige weapon passive or a challenge's prestige rule, the
    /// main weapon gives way to the weapon it evolves into, and is banned.
    void EquipPrestigeAtStart();
    /// The base weapon a prestige weapon evolves from; `NotNeeded` when none does.
    Brackenspire::WeaponType GetWeaponFromPrestige(Brackenspire::WeaponType prestige) const;
    void EndGame(bool victory);
    void Quit();
    void SaveResumeData();
    void OnPlayerDie(Player& player);
    void OpenRevivalPopup();
    void RevivePlayer();
    /// The level-up cards owed before a run starts, one after the other
    /// (`UpgradesBeforeGameStart`): the clock runs, and the start events come
    /// again, once the last has closed.
    void LevelStartPasiveUpgradePopupHide();
    /// The cards owed after resurrections (`UpgradesAfterResurrection`),
    /// counted over the whole run: a second resurrection shows one at most.
    void OnResurrectionUpgradePopupHide();
    /// A beacon run's upgrade allowance, one card after the other: counted
    /// in `BeaconModeRewardCount`, the start events come once it is spent.
    void OnBeaconModeUpgradePopupHide();
    void OnCharacterDied(Character& character);
    /// Shows or hides the darkness that leaves the player a circle of light.
    void SetFogOfWar(bool active);

    /// A resume snapshot is stored for this player.
    bool ResumeStored() const;
    /// This run goes on from a snapshot read when the scene was built.
    bool Resumed() const { return resumed; }
    /// The snapshot this run goes on from; null for a new run.
    const SOResumeGameplayData* Snapshot() const { return resumed ? resumeData : nullptr; }
    /// The game time a snapshot taken at `now` resumes at: ten seconds back
    /// during a boss fight, else the start of the spawn wave under way
    /// (`waves` in game seconds, ascending); `now` when there are no waves.
    static float ResumeTime(float now, bool bossFight, const std::vector<float>& waves);
    const Map& CurrentMap() const;
    /// The regular level of the chapter that introduces beacon or harvest
    /// play waits for that mode's tutorial to start it; every other map
    /// starts by itself. The tutorials ask this, so both sides agree.
    ModeTutorial TutorialOf(const Map& map) const;
    SOLevelsData::MapData* CurrentMapData() const;
    Brackenspire::Data::GameMode Mode() const;
    int LevelNumber() const;
    float MapEndTime() const;
    /// The level's whole seconds as its clock shows them: the end time less one.
    int LevelTotalTime() const { return static_cast<int>(MapEndTime()) - 1; }
    float ElapsedGameTime() const;
    float ElapsedRealTime() const { return RealTime - gameplayStartTime; }
    /// The enemies' damage multiplier of this map, chapter and challenge tier.
    float EnemyDamageFactor() const;
    /// The life of an ordinary enemy of that kind created now, from its base life.
    float EnemyLife(int characterType, float baseLife) const;
    /// The life of the level's boss of that place (0 to 2), from its base life.
    float BossLife(float baseLife, int bossIndex) const;
    /// The chapter whose tables scale this run: a regular level's number, the
    /// chapter after the next unwon one for a daily challenge, else 1.
    int ScalingChapter() const;
    /// The highest chapter the profile had won when the run began (`Chapters`, -1 for none).
    int ProfileChapter() const { return profileChapter; }
    /// The profile's level when the run began.
    int ProfileLevel() const { return profileLevel; }
    /// The map's chapter lies past every chapter the profile had won when the run began.
    bool FirstTimeOnCurrentChapter() const { return firstTimeOnCurrentChapter; }
    void SetFirstTimeOnCurrentChapter(bool value) { firstTimeOnCurrentChapter = value; }
    int MaxExpItems() const { return maxExpItems; }
    /// The upgrades a beacon run offers, and how many of them it has granted.
    int MaxBeaconModeUpgrades() const { return maxBeaconModeUpgrades; }
    void SetMaxBeaconModeUpgrades(int count) { maxBeaconModeUpgrades = count; }
    int BeaconModeRewardCount() const { return beaconModeRewardCount; }
    void SetBeaconModeRewardCount(int count) { beaconModeRewardCount = count; }
    bool IsGameStarted() const { return isGameStarted; }
    bool Ended() const { return exitFromEngGamePopup || exitFromPause; }
    /// How the run ended; `Interrupted` while it goes on.
    Brackenspire::Data::GameOutcome Outcome() const { return outcome; }

    /// The run as its scene's components see it; null only when the scene
    /// lacks the stat sheet or the player data.
    RunContext* Context() const { return context.get(); }
    Player* GetPlayer() const { return player.Get(); }
    GameplayStats* GameStats() const { return gameStats.Get(); }
    Brackenspire::Data::Gameplay::SOPlayerData* PlayerData() const { return playerData; }
    CharacterFactory* GetCharacterFactory() const { return characterFactory.Get(); }
    SceneObject* AliensContainer() const { return aliensContainer.Get(); }
    AlienSpawner* AliensSpawner() const { return aliensSpawner.Get(); }

    SOLevelsData* mapsData = nullptr;
    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    Brackenspire::Data::Gameplay::SOPlayerData* defaultPlayerData = nullptr;
    /// The profile's gear: the weapons it has equipped are the run's.
    Brackenspire::Data::User::SOInventory* inventory = nullptr;
    /// The profile's level and experience: gear adds damage only once it has gained any.
    Brackenspire::Data::User::SOProgress* progress = nullptr;
    /// The selected survivor's level gives its life and damage.
    Brackenspire::Data::User::SOUserSurvivor* survivor = nullptr;
    SOResumeGameplayData* resumeData = nullptr;
    /// The gear and survivor catalogues whose passive abilities the run takes.
    Brackenspire::Data::Items::SOWeapons* weapons = nullptr;
    Brackenspire::Data::Items::SOEquipments* equipment = nullptr;
    Brackenspire::Data::Survivors::SOSurvivors* survivorsLibrary = nullptr;
    /// What evolves into what: the main weapon's prestige form.
    SORecipes* recipes = nullptr;
    Brackenspire::Vantorel::SOEnemyDamageData* enemyDamageData = nullptr;
    Brackenspire::Vantorel::SOEnemyLifeData* enemyLifeData = nullptr;
    Ref<SceneObject> playerDirectionIndicator;
    Ref<PlayerController> playerTemplate;
    SOCharacterData* playerCharacterData = nullptr;
    Ref<Camera> virtualCamera;
    /// Plays the map's music: its clip is the map's theme from the moment the
    /// level is read.
    Ref<eng::AudioSource> musicSource;
    /// The full-screen picture over the world that a challenge's dark vision
    /// shows, by the material that draws its circle of light.
    std::string fogOfWar = "CircleWarFog";
    Ref<CharacterFactory> characterFactory;
    Ref<SceneObject> aliensContainer;
    Ref<AlienSpawner> aliensSpawner;
    /// The menu's scene loader launches runs; a run scene opened without it
    /// starts at once when this is set.
    bool startWithoutLoader = false;
    int maxExpItems = 500;
    int maxBeaconModeUpgrades = 6;
    /// The fog's circle of light, as a share of the screen's width, before
    /// the dark-vision factor.
    float fogOfWarRadius = 0.35f;
    std::vector<Ref<SceneObject>> burguerLoot;
    std::vector<Ref<SceneObject>> goldLoot;
    Brackenspire::Chapters firstBeaconLevelChapter = Brackenspire::Chapters::_09_TheBeaconOfTheCommunicationBlast;
    Brackenspire::Chapters firstHarvestLevelChapter = Brackenspire::Chapters::_06_2Beacons2Comunications;
    /// Read from the profile as the scene wakes, before the run can change it.
    int profileChapter = -1;
    int profileLevel = 0;
    int playerId = 0;
    /// The signed-in player, whose id keys the resume snapshot.
    Brackenspire::Vantorel::SOVantorelPlayer* signedIn = nullptr;

    bool Victory = false;
    int KillCount = 0;
    int GoldCount = 0;
    bool UpgradePopupReRoll = false;
    bool WheelsReRoll = false;
    int ResurrectionCount = 0;
    float RealTime = 0;  ///< Engine seconds of the current frame.
    int freeResurrections = 0;

private:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void Update() override;

    void ReadLevelData();
    void ReadResumeData();
    void RestoreFromSnapshot();
    void RestorePlayerStats();
    void RestoreGear();
    void GrantFreeStartItems();
    void CreatePlayer();
    void TestEndOfRun();
    void ResurrectionBlast();
    void RaiseStartEvents();
    /// Shows the level-up cards, `then` called once they have hidden; false
    /// when the popup cannot be built (the failure is logged).
    bool ShowUpgradePopup(void (GameManager::*then)());
    void ShowResurrectionUpgradesAfterLevelUp();
    /// The level-up cards that a gained level has on screen now, if any.
    Popup* ShownLevelUpCards() const;
    static void ReleaseClock();

    Ref<GameplayStats> gameStats;
    std::unique_ptr<RunContext> context;
    Ref<Player> player;
    bool playerDead = false;
    float gameplayStartTime = 0;
    bool isGameStarted = false;
    bool exitFromPause = false;
    bool exitFromEngGamePopup = false;
    bool finishGame = false;
    bool resumed = false;
    bool firstTimeOnCurrentChapter = false;
    Brackenspire::Data::GameOutcome outcome = Brackenspire::Data::GameOutcome::Interrupted;
    bool modifiersShown = false;
    int levelStartUpgradePasiveRewardCount = 0;
    int beaconModeRewardCount = 0;
    int resurrectionPasiveRewardCount = 0;
    Subscriptions subscriptions;
    /// The resurrection's cards waiting for the level-up popup to hide.
    Subscription upgradeBehind;
};

}  // namespace Drovenix::Gameplay
