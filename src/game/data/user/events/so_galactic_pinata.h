#pragma once

#include <string>

#include "game/common/engine.h"
#include "game/data/user/events/event_texts.h"
#include "game/data/user/events/seven_day_event.h"
#include "game/data/user/so_progress.h"

namespace Brackenspire::Data::User {

class SOEvolution;
class SOGameplayStats;

// clang-format off
BRACKEN_ENUM(GalacticPinataRequirements, int,
    Init_Session_Day_1, Init_Session_Day_2, Init_Session_Day_3, Init_Session_Day_4, Init_Session_Day_5,
    Init_Session_Day_6, Init_Session_Day_7,
    Reach_Level_21, Reach_Level_22, Reach_Level_24, Reach_Level_26, Reach_Level_28, Reach_Level_30, Reach_Level_32,
    Claim_63_Evolution_Ingame, Claim_66_Evolution_Ingame, Claim_72_Evolution_Ingame, Claim_78_Evolution_Ingame,
    Claim_84_Evolution_Ingame, Claim_90_Evolution_Ingame, Claim_96_Evolution_Ingame,
    Kill_20000_Enemies, Kill_40000_Enemies, Kill_60000_Enemies, Kill_80000_Enemies, Kill_100000_Enemies,
    Kill_120000_Enemies, Kill_160000_Enemies, Kill_200000_Enemies, Kill_250000_Enemies, Kill_300000_Enemies,
    Kill_350000_Enemies, Kill_400000_Enemies, Kill_500000_Enemies, Kill_600000_Enemies,
    Complete_11_Chapters, Complete_12_Chapters, Complete_13_Chapters, Complete_14_Chapters, Complete_15_Chapters,
    Obtain_40000_Gold, Obtain_80000_Gold, Obtain_120000_Gold, Obtain_160000_Gold, Obtain_200000_Gold,
    Obtain_250000_Gold, Obtain_300000_Gold, Obtain_400000_Gold, Obtain_600000_Gold, Obtain_800000_Gold,
    Obtain_1000000_Gold, Obtain_1200000_Gold, Obtain_1500000_Gold,
    Obtain_200_Gems, Obtain_500_Gems, Obtain_800_Gems, Obtain_1000_Gems, Obtain_1200_Gems, Obtain_1500_Gems,
    Obtain_1800_Gems, Obtain_2000_Gems, Obtain_2100_Gems, Obtain_2500_Gems, Obtain_3000_Gems, Obtain_5000_Gems,
    Obtain_8000_Gems, Obtain_10000_Gems, Obtain_15000_Gems,
    Complete_5_SpecialOps, Complete_10_SpecialOps, Complete_15_SpecialOps, Complete_21_SpecialOps,
    Complete_28_SpecialOps, Complete_35_SpecialOps, Complete_45_SpecialOps, Complete_50_SpecialOps,
    Open_1_SupplyChest, Open_3_SupplyChest, Open_5_SupplyChest, Open_10_SupplyChest, Open_20_SupplyChest,
    Open_30_SupplyChest, Open_40_SupplyChest, Open_50_SupplyChest, Open_60_SupplyChest, Open_80_SupplyChest,
    Join_2_Challenges, Join_4_Challenges, Join_6_Challenges, Join_8_Challenges, Join_10_Challenges,
    Join_12_Challenges, Join_14_Challenges, Join_16_Challenges)
// clang-format on

/// One task row of the pinata's event screen.
using GalacticPinata = EventTask<GalacticPinataRequirements, "GalacticPinata">;

/// What each requirement of the pinata asks (`data/events/galactic_pinata_goals`).
using SOGalacticPinataGoals = EventGoalsOf<GalacticPinataRequirements>;
/// The task texts and button labels of its screen (`data/events/*_texts`).
using SOGalacticPinataTexts = EventTextsOf<GalacticPinataRequirements>;
/// Why the pinata cannot judge a rule: it latches no equipped gear.
std::string EventRuleProblem(GalacticPinataRequirements, const EventRule& rule);

/// The second seven-day event, opened when the launch challenges are over:
/// the same days, claims, medals and chests, with harder lifetime goals and
/// no equipment tasks. The special-operations goals have no counter yet and
/// are never met.
class SOGalacticPinata final : public SevenDayEvent<GalacticPinata, 11> {
public:
    void Reset();
    void Load();
    void Suscribe();
    void CheckToday();
    void OnFeatureUnlocked(Feature feature);

    bool Active() const;

    bool CanBeClaimed(GalacticPinataRequirements requirement) const override;
    int Required(GalacticPinataRequirements requirement) const override;
    int Progress(GalacticPinataRequirements requirement) const override;

    static void Describe(Schema<SOGalacticPinata>& schema);
};

}  // namespace Brackenspire::Data::User
