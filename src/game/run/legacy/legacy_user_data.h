#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/common/json_serialisable_scriptable_object.h"
#include "game/data/records/claimed_state.h"
#include "game/data/records/gear_types.h"
#include "game/data/records/map.h"
#include "game/data/so_system_data.h"
#include "game/data/user/pasive_values.h"
#include "game/run/legacy/legacy_gear_data.h"
#include "game/run/legacy/legacy_ids.h"

/// The flat player record of the game's previous generation, kept beside
/// today's profile (`Brackenspire::Data::User::SOUserData`). Nothing in the
/// game makes, loads or stores one.
namespace Drovenix::Data {

using Brackenspire::Data::ClaimedState;
using Brackenspire::Data::MapType;

class SOConfigData;
class SOMissionStats;
class SOVantorelStats;
class SOUserFlags;
class SOWallet;

/// The device the game runs on, read afresh at every call.
class DeviceInfo final {
public:
    std::string operatingSystem() const;
    std::string deviceModel() const;
    std::string resolution() const;
    std::string processor() const;
    /// "{n}MB".
    std::string memorySize() const;
    std::string systemLanguage() const;
    /// Never measured: "Unknown".
    std::string connectionType() const { return "Unknown"; }
    std::string ip() const;
    std::string country() const;

    /// Nothing of it is stored.
    static void Describe(Schema<DeviceInfo>&) {}
};

class SOUserData final : public JsonSerialisableScriptableObjectOf<SOUserData>,
                         public Brackenspire::Data::Evolution::PasiveValues {
public:
    static constexpr int VERSION = 2;
    static constexpr std::size_t LevelChestCount = 49;

    BRACKEN_NESTED_ENUM(RewardState, int, locked, unlocked, claimed)

    using UserWeapon = WeaponData::UserWeapon;
    struct UserEquipment {
        EquipmentEnum ID = EquipmentEnum::StarDust_Necklace;
        int Level = 0;
        bool Equiped = false;

        UserEquipment() = default;
        explicit UserEquipment(EquipmentEnum id) : ID(id) {}
        static void Describe(Schema<UserEquipment>& schema);
    };
    struct UserItemPart {
        SOSystemData::EquipmentBodyPart Part = SOSystemData::EquipmentBodyPart::Necklace;
        int Count = 0;

        UserItemPart() = default;
        UserItemPart(SOSystemData::EquipmentBodyPart part, int count) : Part(part), Count(count) {}
        static void Describe(Schema<UserItemPart>& schema);
    };
    struct ShopPack {
        int id = 0;
        int count = 0;
        /// Unix time in milliseconds.
        std::int64_t timeStamp = 0;

        static void Describe(Schema<ShopPack>& schema);
    };
    /// The gems bank fills by steps; at its last step the claim opens, and it
    /// closes again a day later.
    struct GemsBankData {
        int size = 0;
        int step = 0;
        DateTime timestamp;

        bool CanBeClaimed() const { return timestamp != DateTime::MinValue(); }
        bool ClaimExpired() const;
        void NextStep(int steps);
        void NextSize(int sizes);

        static void Describe(Schema<GemsBankData>& schema);
    };
    struct ChallengeCollection {
        std::vector<ClaimedState> Collection;

        static void Describe(Schema<ChallengeCollection>& schema);
    };

    // Identity
    int Version = 0;
    std::int64_t TimeStamp = 0;
    int UserID = 0;
    std::string Alias;
    Data::DeviceInfo DeviceInfo;
    // Level
    int Level = 0;
    int LastRewardedLevel = 0;
    int Exp = 0;
    /// The chapter reached.
    int Map = 0;
    int ResurrectionTokens = 0;
    int EvolutionTokens = 0;
    int TutorialStep = 0;
    // Stats modifiers
    int LifeEquipmentBonus = 0;
    float DamageEquipmentBonus = 0;
    // Equipment
    std::vector<UserWeapon> Weapons;
    std::vector<UserEquipment> Necklaces;
    std::vector<UserEquipment> Gloves;
    std::vector<UserEquipment> Armours;
    std::vector<UserEquipment> Belts;
    std::vector<UserEquipment> Boots;
    // Economy
    std::vector<UserItemPart> ItemParts;
    std::array<bool, LevelChestCount> ReadyLevelChest{};
    std::array<bool, LevelChestCount> ClaimedLevelChests{};
    std::vector<int> ShopSlotProductProgression;
    std::vector<ShopPack> ShopPacks;
    GemsBankData GemsBank;
    // Missions
    std::vector<bool> DailyClaimedMissions;
    std::vector<bool> WeeklyClaimedMissions;
    std::vector<bool> ArchivementClaimedMissions;
    std::int64_t lastInitSessionCounterUpdateDate = 0;
    int DailyMedals = 0;
    int WeeklyMedals = 0;
    std::vector<bool> DailyClaimedChests;
    std::vector<bool> WeeklyClaimedChests;
    // Evolution
    int LastClaimedIngameElement = 0;
    int LastClaimedPasiveElement = 0;
    float BombDamageFactor = 0;
    int BurguerLifeBonus = 0;
    int LifeBonus = 0;
    float DamageBonus = 0;
    // Passives: the values of the base
    // Patrol
    std::int64_t PatrolLastClaimedTime = 0;
    std::int64_t GameplayTime = 0;
    std::int64_t PatrolQuickNextReset = 0;
    int PatrolQuickAdRemaining = 0;
    int PatrolQuickEnergyRemaining = 0;
    // Energy
    std::int64_t LastEnergyTime = 0;
    std::int64_t EnergyTimestamp = 0;
    int EnergyAdCount = 0;
    int EnergyGemsCount = 0;
    // Rewards
    std::vector<bool> ClaimedRewards;
    std::int64_t RewardsNextResetTimeDay = 0;
    bool SecondDailyRewardClaimed = false;
    // Records: best durations.
    std::vector<float> LevelRecords;
    std::vector<float> SpecialLevelRecords;
    // Challenges
    std::vector<ChallengeCollection> Challenges;
    std::vector<ClaimedState> Megachallenges;
    std::vector<RewardState> DailyChallengeRewards;
    DateTime DailyChallengeResetTime;
    int DailyChallengeGamesRemaining = 2;

    Event<int> OnEnergyUpdated;
    /// Never raised.
    Event<> OnExpUpdated;
    /// Never raised.
    Event<int> OnLevelUpdated;

    /// The linked assets; setting one to null keeps the one held.
    SOConfigData* Config() const { return configData; }
    SOMissionStats* MissionStats() const { return missionStats; }
    SOVantorelStats* VantorelStats() const { return vantorelStats; }
    SOWallet* Wallet() const { return wallet; }
    SOUserFlags* Flags() const { return flags; }
    void SetConfig(SOConfigData* value) { KeepUnlessNull(configData, value); }
    void SetMissionStats(SOMissionStats* value) { KeepUnlessNull(missionStats, value); }
    void SetVantorelStats(SOVantorelStats* value) { KeepUnlessNull(vantorelStats, value); }
    void SetWallet(SOWallet* value) { KeepUnlessNull(wallet, value); }
    void SetFlags(SOUserFlags* value) { KeepUnlessNull(flags, value); }

    int Energy() const { return energy; }
    /// Announces the change after storing it.
    void SetEnergy(int value);

    /// Experience is not kept here.
    void AddExp(int) {}

    /// The first pack of that id; null when there is none.
    ShopPack* GetShopPack(int id);
    /// Adds the pack at the end when there is none of that id.
    void SetShopPack(int id, DateTime date, int count);
    /// 0 when the part has no entry.
    int GetItemPartCount(SOSystemData::EquipmentBodyPart part) const;

    /// `records` grown with zeros to hold `index`, with `duration` there.
    static std::vector<float> CreateLevelRecords(std::vector<float> records, int index, float duration);
    /// Regular levels count from 1; other maps keep one record each, at the
    /// map type's number.
    void SetLevelRecord(MapType type, int level, float duration);
    /// 0 when there is no record.
    float GetLevelRecord(int level) const;
    float GetSpecialLevelRecord(MapType type) const;

    /// Removes `count` entries of the id, the last first; a count of 0 or
    /// less removes all of them. Equipment is taken from the necklaces, then
    /// gloves, armours, belts and boots.
    void RemoveWeapon(WeaponEnum weaponID, int count);
    void RemoveEquipment(EquipmentEnum equipmentID, int count);

    static void Describe(Schema<SOUserData>& schema);

private:
    template <class T>
    static void KeepUnlessNull(T*& held, T* value) {
        if (value) held = value;
    }

    SOConfigData* configData = nullptr;
    SOMissionStats* missionStats = nullptr;
    SOVantorelStats* vantorelStats = nullptr;
    SOWallet* wallet = nullptr;
    SOUserFlags* flags = nullptr;
    int energy = 0;
};

}  // namespace Drovenix::Data
