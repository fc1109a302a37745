#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/data/user/events/event_texts.h"
#include "game/data/user/events/seven_day_event.h"
#include "game/data/user/so_progress.h"

namespace Brackenspire::Data::User {

class SOEvolution;
class SOGameplayStats;
class EquipmentUserData;
class WeaponUserData;

// clang-format off
BRACKEN_ENUM(LaunchChallengesRequirements, int,
    Init_Session_Day_1, Init_Session_Day_2, Init_Session_Day_3, Init_Session_Day_4, Init_Session_Day_5,
    Init_Session_Day_6, Init_Session_Day_7,
    Reach_Level_3, Reach_Level_8, Reach_Level_11, Reach_Level_14, Reach_Level_16, Reach_Level_18, Reach_Level_20,
    Claim_5_Evolution_Ingame, Claim_10_Evolution_Ingame, Claim_20_Evolution_Ingame, Claim_30_Evolution_Ingame,
    Claim_40_Evolution_Ingame, Claim_50_Evolution_Ingame, Claim_60_Evolution_Ingame,
    Claim_1_Evolution_Pasive, Claim_3_Evolution_Pasive, Claim_4_Evolution_Pasive, Claim_6_Evolution_Pasive,
    Claim_7_Evolution_Pasive, Claim_8_Evolution_Pasive,
    Equip_1_Common_Equipment, Equip_1_Uncommon_Equipment, Equip_1_Rare_Equipment, Equip_1_Epic_Equipment,
    Equip_2_Epic_Equipment,
    Equip_Common_Set, Equip_Uncommon_Set, Equip_Rare_Set, Equip_Epic_Set,
    Equip_1_Level_2_Equipment, Equip_1_Level_5_Equipment, Equip_1_Level_8_Equipment, Equip_1_Level_10_Equipment,
    Equip_1_Level_15_Equipment, Equip_1_Level_20_Equipment, Equip_1_Level_25_Equipment,
    Equip_Level_3_Set, Equip_Level_8_Set, Equip_Level_10_Set, Equip_Level_14_Set, Equip_Level_18_Set,
    Equip_Level_20_Set,
    Kill_1000_Enemies, Kill_10000_Enemies, Kill_30000_Enemies, Kill_50000_Enemies, Kill_100000_Enemies,
    Kill_200000_Enemies, Kill_300000_Enemies,
    Open_1_SpecialChest, Open_3_SpecialChest, Open_5_SpecialChest, Open_10_SpecialChest, Open_20_SpecialChest,
    Open_30_SpecialChest, Open_40_SpecialChest, Open_50_SpecialChest,
    Complete_2_Chapters, Complete_5_Chapters, Complete_6_Chapters, Complete_7_Chapters, Complete_8_Chapters,
    Complete_10_Chapters,
    Obtain_50000_Gold, Obtain_100000_Gold, Obtain_200000_Gold, Obtain_300000_Gold, Obtain_400000_Gold,
    Obtain_500000_Gold, Obtain_800000_Gold, Obtain_1200000_Gold, Obtain_1500000_Gold,
    Obtain_200_Gems, Obtain_500_Gems, Obtain_1000_Gems, Obtain_5000_Gems, Obtain_7000_Gems, Obtain_10000_Gems,
    Obtain_15000_Gems, Obtain_20000_Gems)
// clang-format on

/// One task row of the event screen.
using LaunchChallenge = EventTask<LaunchChallengesRequirements, "LaunchChallenge">;

/// What each requirement of the launch challenges asks (`data/events/launch_challenges_goals`).
using SOLaunchChallengesGoals = EventGoalsOf<LaunchChallengesRequirements>;
/// The task texts and button labels of its screen (`data/events/*_texts`).
using SOLaunchChallengesTexts = EventTextsOf<LaunchChallengesRequirements>;
/// Why the launch challenges cannot judge a rule: gear levels and rarities
/// without a latched flag, special operations.
std::string EventRuleProblem(LaunchChallengesRequirements, const EventRule& rule);

/// The seven-day event that opens for a new player after the first weapon
/// is opened: a task list per day, medals for the tasks and chests for the
/// medals. Every count but the sign-in days and the equipment flags is over
/// the player's whole history, so a task can be met before its day.
class SOLaunchChallenges final : public SevenDayEvent<LaunchChallenge, 8> {
public:
    /// Pieces of a full set beside the weapon.
    static constexpr int SetPieces = 5;

    void Reset();
    void Load();
    void Suscribe();
    void CheckToday();
    void OnFeatureUnlocked(Feature feature);
    void OnWeaponUpdated(WeaponUserData&);
    void OnEquipmentUpdated(EquipmentUserData&);

    bool Active() const;
    bool Finished() const;

    void CheckEquipmentUnlocks();
    bool CanBeClaimed(LaunchChallengesRequirements requirement) const override;
    int Required(LaunchChallengesRequirements requirement) const override;
    int Progress(LaunchChallengesRequirements requirement) const override;

    std::vector<EquipmentUserData*> GetEquipedParts() const;
    static bool SameRarity(const WeaponUserData* weapon, const std::vector<EquipmentUserData*>& pieces);
    static int GetMinLevel(const WeaponUserData* weapon, const std::vector<EquipmentUserData*>& pieces);
    int CountEquiped(Rarity rarity) const;
    int CountEquiped(int level) const;
    void UnlockEquipByRarity(Rarity rarity);
    void UnlockEquipByLevel(int levelValue);

    /// The latched equipment facts, in the order of the document.
    enum class Flag {
        CommonItem,
        UncommonItem,
        RareItem,
        EpicItem,
        EpicItemX2,
        CommonSet,
        UncommonSet,
        RareSet,
        EpicSet,
        Level2Item,
        Level5Item,
        Level8Item,
        Level10Item,
        Level15Item,
        Level20Item,
        Level25Item,
        Level3Set,
        Level8Set,
        Level10Set,
        Level14Set,
        Level18Set,
        Level20Set,
        Count
    };
    bool Has(Flag flag) const { return flags[static_cast<std::size_t>(flag)]; }

    static void Describe(Schema<SOLaunchChallenges>& schema);

private:
    void Set(Flag flag) { flags[static_cast<std::size_t>(flag)] = true; }

    std::array<bool, static_cast<std::size_t>(Flag::Count)> flags{};
    SOInventory* inventory = nullptr;
};

}  // namespace Brackenspire::Data::User
