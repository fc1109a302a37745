#pragma once

#include <map>
#include <string_view>

#include <string>
#include <vector>

#include "game/characters/stat.h"
#include "game/common/assets_fwd.h"
#include "game/common/json_serialisable_scriptable_object.h"
#include "game/data/local_saves.h"
#include "game/data/records/end_game_data.h"
#include "game/data/records/gear_types.h"
#include "game/data/records/map.h"
#include "game/data/records/pasive_values.h"
#include "game/data/user/so_evolution.h"
#include "game/items/item_type.h"
#include "game/power_ups/power_up_type.h"
#include "game/run/tables/so_player_data.h"

namespace Drovenix::Gameplay {

/// What an interrupted run needs to go on where it stopped: the player's
/// gear, level and life, the run's counters and sheet, the pickups' and
/// power-ups' shared values and the state of the level's mode. The run
/// controller fills it when the game loses focus and writes its text to the
/// device store under `Key`; the next run scene reads it back once.
class SOResumeGameplayData final : public JsonSerialisableScriptableObjectOf<SOResumeGameplayData> {
public:
    using SOPlayerData = Brackenspire::Data::Gameplay::SOPlayerData;

    struct WeaponDamageStat {
        Brackenspire::WeaponType Weapon = Brackenspire::WeaponType::NotNeeded;
        int Damage = 0;
        static void Describe(Schema<WeaponDamageStat>& schema);
    };
    struct ItemDamageStat {
        Brackenspire::ItemType Item = Brackenspire::ItemType::HeatShield;
        float Damage = 0;
        static void Describe(Schema<ItemDamageStat>& schema);
    };

    /// One stat as the snapshot writes it.
    struct SavedStat {
        Stat::StatType Type = Stat::StatType::life;
        float Value = 0;
        float MaxValue = 0;
    };
    /// The run's player data as the snapshot writes it: its numbers, stats
    /// and gear, without the passive abilities (rebuilt from the gear) or
    /// the template it starts from.
    struct SavedPlayer {
        float DamageBonus = 1;
        float WeaponDamageBonus = 0;
        std::vector<int> ExpByLevel;
        int Gold = 0;
        int Exp = 0;
        int Level = 0;
        std::vector<SavedStat> Stats;
        std::vector<SOPlayerData::WeaponEntry> Weapons;
        std::vector<SOPlayerData::ItemEntry> Items;
        std::vector<SOPlayerData::PowerUpEntry> PowerUps;

        static SavedPlayer Of(const SOPlayerData* data);
        /// Into `data`, its gold through the setter that tells the display.
        void Into(SOPlayerData* data) const;
    };

    static void Describe(Schema<SOResumeGameplayData>& schema);
    /// The device store's key of one player's snapshot.
    static std::string Key(int playerId) { return Brackenspire::Data::LocalSaves::ResumeKey(playerId); }

    /// Reads a stored snapshot; throws, naming the fault, when the text does
    /// not hold a run that can go on (no life, no map, a member of the wrong
    /// kind), so that it is set aside rather than offered.
    void ReadStored(std::string_view text);
    /// Fills the snapshot from the running game.
    void SaveResumeData(GameManager& manager);
    void SaveEvolution(const GameplayStats& stats);
    /// The beacon's or the harvest's progress, by the map's mode.
    void SaveModeProgress(Brackenspire::Data::GameMode mode);
    /// The sheet's evolution, passives and boss count as they were saved.
    void SetupEvolution(GameplayStats& stats) const;
    /// Puts back the pickups' and power-ups' shared values.
    void ResetItems() const;

    /// A snapshot is stored for the player this asset was last bound to.
    bool Resume() const;
    /// Engine seconds at which the saved run would have started, had it never stopped.
    float GameStartTime() const;
    void SetPlayerId(int id) { playerId = id; }
    int PlayerId() const { return playerId; }

    SOPlayerData* PlayerData = nullptr;
    SOPlayerData* ResumePlayerData = nullptr;
    /// The profile's claimed evolution as the run began with it.
    Brackenspire::Data::User::ClaimedIngameElementsUserData EvolutionIngame;
    Brackenspire::Data::User::ClaimedPasiveElementsUserData EvolutionPasives;
    float LifeBonus = 0;
    float DamageBonus = 0;
    float Life = 0;
    float MaxLife = 0;
    float Speed = 0;
    std::vector<Brackenspire::ItemType> BannedItemsByPrestige;
    std::vector<Brackenspire::WeaponType> BannedWeaponsByPrestige;
    std::vector<Brackenspire::PowerUpType> BannedPowerUpsByPrestige;
    std::vector<WeaponDamageStat> weaponsDamageStats;
    /// The library number of each challenge modifier of the run, in order (-1: not in the library).
    std::vector<int> GameModifiers;
    /// The passive abilities' own state (counters, flags, time left).
    std::vector<Brackenspire::SavedPasive> Pasives;
    std::vector<ItemDamageStat> itemsDamageStats;
    Brackenspire::Data::Map CurrentMap;
    int KilledBosses = 0;
    float CurrentGameTime = 0;  ///< Game seconds to go on from.
    float ElapsedTime = 0;      ///< Engine seconds the run had lasted.
    int FreeResurrections = 0;
    int ResurrectionCount = 0;
    int KillCount = 0;
    int GoldCount = 0;
    bool RerollUsed = false;
    /// The run values kept for a resume (`RunValueBase::Snapshotted`), by
    /// snapshot name; each is a member of the document of its own.
    std::map<std::string, double, std::less<>> RunValues;
    /// A saved run value, or its neutral value when the snapshot has none.
    double SavedRunValue(std::string_view name) const;
    int HarvestCompletedDroppables = 0;
    float BeaconReadyTime = 0;
    int BeaconSpawnedParts = 0;
    bool BeaconCompleted = false;
    bool BeaconDestroyed = true;
    Stat BeaconLife{Stat::StatType::life, 0, 0};
    int BeaconTutorialStep = 0;
    /// Raised while the snapshot is filled, after the level's mode: the run's
    /// screens put in what they keep of their own (the beacon tutorial its step).
    Event<SOResumeGameplayData&> OnSaving;
    // The challenge being played, so that a resumed challenge keeps its
    // enemies' scaling and still counts as that challenge when it ends.
    int MainChallengeTier = 0;
    int ChallengeIndex = -1;

private:
    int playerId = 0;
};

}  // namespace Drovenix::Gameplay
