/*
 * Drives the two seven-day events, launch challenges and pinata, through a whole profile and a
 * clock that the tests set. A test unlocks the feature, changes gear, wallet or progress on the
 * profile, and then asks the event for its flags, progress and claims. Reopen plays a closed game:
 * save, move the clock, restore. Other tests restore hand-written JSON to check how stored lists,
 * dates and flags are read and written back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/content.h"
#include "engine/core/json_io.h"
#include "game/common/online_date_time.h"
#include "game/data/records/currency.h"
#include "game/data/records/end_game_data.h"
#include "game/data/records/map.h"
#include "game/data/user/events/so_galactic_pinata.h"
#include "game/data/user/events/so_launch_challenges.h"
#include "game/data/user/owned_gear.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/data/user/stats/so_gameplay_stats.h"
#include "support/game_content.h"

namespace Brackenspire::Data::User {
namespace {

using Drovenix::OnlineDateTime;
using R = LaunchChallengesRequirements;
using Flag = SOLaunchChallenges::Flag;

/// The real profile whose event opens one minute before midnight.
class LaunchChallenges : public ::testing::Test {
protected:
    // The clock is set before the profile is loaded, because a load marks sign-in days from it.
    // Starting at 23:59 lets a test cross midnight in two minutes. The event pointer leads into
    // the profile and is used on after Reset and Restore, so these must keep the event object in
    // place.
    void SetUp() override {
        test::UseGameContent();
        OnlineDateTime::SetReference(DateTime(2027, 3, 14, 23, 59, 0, 0, DateTimeKind::Utc));
        profile = &Assets::Load<SOUserData>("data/user/profile");
        profile->Reset();
        profile->Load();
        event = &profile->LaunchChallenges();
    }
    // The loaded assets and the clock reference outlive the fixture, so both are cleared here. The
    // profile and event pointers must not be used after UnloadAll.
    void TearDown() override {
        Assets::UnloadAll();
        OnlineDateTime::Forget();
    }

    void Open() { profile->Progress().QA_Unlock(Feature::LaunchChallenges); }

    /// Saves, moves the clock while the game is closed, and loads again.
    void Reopen(double hours) {
        // The save has to come before Reset, and the clock has to move before Restore, so that the
        // load sees the new date.
        JsonDocument saved = JsonDocument::Parse(*profile->Save());
        OnlineDateTime::Advance(TimeSpan::FromHours(hours));
        profile->Reset();
        profile->Restore(&saved);
    }

    /// Equips a new piece of the given body part (a warrior's piece).
    EquipmentUserData& Wear(BodyPart part, Rarity rarity, int level = 0) {
        // Indexed by the number of the body part, so the order must follow the enum. There is no
        // weapon here; Wield equips those.
        static const EquipmentType pieces[] = {EquipmentType::Warrior_Necklace, EquipmentType::Warrior_Gloves,
                                               EquipmentType::Warrior_Armor, EquipmentType::Warrior_Belt,
                                               EquipmentType::Warrior_Boots};
        auto& piece = profile->Inventory().Add(
            std::make_unique<EquipmentUserData>(pieces[static_cast<int>(part)], level, rarity, 0, false, 0));
        profile->Inventory().Equip(&piece);
        return piece;
    }
    WeaponUserData& Wield(Rarity rarity, int level = 0) {
        auto& weapon =
            profile->Inventory().Add(std::make_unique<WeaponUserData>(WeaponType::Bazooka, level, rarity, 0, false, 0));
        profile->Inventory().Equip(&weapon);
        return weapon;
    }

    SOUserData* profile = nullptr;
    SOLaunchChallenges* event = nullptr;
};

TEST_F(LaunchChallenges, RunsForSevenTrustedDatesFromTheDayItOpened) {
    EXPECT_FALSE(event->Active());
    EXPECT_FALSE(event->Finished()) << "not started is not finished";
    Open();
    // The unlock at 23:59 is kept as a bare date, so the event covers 14 to 20 March.
    EXPECT_EQ(event->UnlockDate(), DateTime(2027, 3, 14));
    EXPECT_TRUE(event->Active());
    EXPECT_EQ(event->Day(), 1);
    EXPECT_TRUE(event->DaysSignin()[0]);

    // Two minutes lead to 00:01 on 15 March. Days are counted by calendar date, not by 24 hours
    // since the unlock.
    OnlineDateTime::Advance(TimeSpan::FromMinutes(2));
    EXPECT_EQ(event->Day(), 2) << "day 1 ended at midnight";
    EXPECT_FALSE(event->DaysSignin()[1]) << "only a load or the unlock marks a day";

    EXPECT_FALSE(profile->Progress().ShouldBeUnlocked(Feature::GalacticPinata));
    // From 15 March, 00:01, six days lead to 21 March, which is day 8. The event is over by then,
    // so this load marks no sign-in.
    Reopen(24 * 6);
    EXPECT_FALSE(event->Active());
    EXPECT_TRUE(event->Finished());
    EXPECT_TRUE(profile->Progress().ShouldBeUnlocked(Feature::DailyRewards)) << "the end opens the login rewards";
    EXPECT_TRUE(profile->Progress().ShouldBeUnlocked(Feature::GalacticPinata));
    EXPECT_EQ(event->Day(), 8);
    EXPECT_EQ(event->DaysSignin()[6], false);
}

TEST_F(LaunchChallenges, OnlyTheDaysPlayedCanBeClaimedAsSignins) {
    Open();
    Reopen(1);   // day 2
    Reopen(72);  // day 5
    const bool expected[] = {true, true, false, false, true, false, false};
    // The sign-in requirements come first in the enum, so day 1 is value 0 and day 7 is value 6.
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(event->CanBeClaimed(static_cast<R>(day - 1)), expected[day - 1]) << "day " << day;
    EXPECT_FALSE(event->Claim({R::Init_Session_Day_3, 3, 0, 5}));
    EXPECT_EQ(event->Progress(R::Init_Session_Day_3), 0);
}

TEST_F(LaunchChallenges, ClaimingGrowsTheDaysListOnceAndSurvivesSaving) {
    Open();
    int raised = 0;
    event->OnClaim.Add(this, [&](const LaunchChallenge& task) {
        ++raised;
        EXPECT_EQ(task, (LaunchChallenge{R::Init_Session_Day_1, 2, 3, 15}));
    });
    // A task holds its requirement, day, index in that day and medals. Day 2, index 3 makes that
    // day's list four long, with the three places before it filled with false.
    EXPECT_TRUE(event->Claim({R::Init_Session_Day_1, 2, 3, 15}));
    EXPECT_FALSE(event->Claim({R::Init_Session_Day_1, 2, 3, 15}));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(event->Medals(), 15);
    EXPECT_EQ(event->Claimed()[1], (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(event->IsClaimed(2, 3));
    // An index past a day's list, or a day without a list, is just unclaimed, while day 0 or 8
    // throws.
    EXPECT_FALSE(event->IsClaimed(2, 7));
    EXPECT_FALSE(event->IsClaimed(1, 0));
    EXPECT_THROW(event->IsClaimed(8, 0), std::out_of_range);
    EXPECT_THROW(event->Claim({R::Init_Session_Day_1, 0, 0, 1}), std::out_of_range);

    event->Chests()[2] = true;
    JsonDocument document = JsonDocument::Parse(*profile->Save());
    JsonIn stored = *document.Root().Find("LaunchChallenges");
    EXPECT_EQ(stored.Find("Claimed")->Dump(), "[null,[false,false,false,true],null,null,null,null,null]");
    std::vector<std::string> members;
    stored.ForEachMember([&](std::string_view key, const JsonIn&) { members.emplace_back(key); });
    // Five members hold the date, medals, chests, claims and sign-ins, and 22 flags follow, so
    // index 5 is the first flag and 26 the last.
    ASSERT_EQ(members.size(), 27u);
    EXPECT_EQ(members[0], "UnlockDate");
    EXPECT_EQ(members[5], "CommonItemEquiped");
    EXPECT_EQ(members[26], "Level20SetEquiped");
    profile->Reset();
    profile->Restore(&document);
    EXPECT_TRUE(event->IsClaimed(2, 3));
    EXPECT_EQ(event->Medals(), 15);
    EXPECT_TRUE(event->Chests()[2]);
}

TEST_F(LaunchChallenges, StoredListsOfAnyLengthAreBroughtToTheirLength) {
    // Chests and claimed days are too many here and the sign-ins too few. Index 9 of day 3 is
    // still found, since a day's own list has no fixed length.
    JsonDocument document = JsonDocument::Parse(R"({"Version": 0, "LaunchChallenges": {
        "Chests": [true, false, true, true, true, true, true, true, true, true, true],
        "Claimed": [[true], null, [false, true, true, true, true, true, true, true, true, true], null, null, null,
                    null, [true], [true]],
        "DaysSignin": [true]}})");
    profile->Restore(&document);
    EXPECT_TRUE(event->Chests()[0]);
    EXPECT_FALSE(event->Chests()[1]);
    EXPECT_TRUE(event->IsClaimed(1, 0));
    EXPECT_TRUE(event->IsClaimed(3, 9));
    EXPECT_FALSE(event->IsClaimed(7, 0)) << "the eighth and ninth days are dropped";
    EXPECT_TRUE(event->DaysSignin()[0]);
    EXPECT_FALSE(event->DaysSignin()[6]);

    JsonDocument shortClaims = JsonDocument::Parse(R"({"Version": 0, "LaunchChallenges": {"Claimed": [[true]]}})");
    profile->Restore(&shortClaims);
    EXPECT_TRUE(event->IsClaimed(1, 0));
    EXPECT_FALSE(event->IsClaimed(7, 0)) << "a shorter array leaves the missing days without a list";
}

TEST_F(LaunchChallenges, EquipmentFlagsLatchOnExactLevelsAndFullSets) {
    Open();
    // Levels count from 0 but the flags use the shown level, one higher. Boots at 5 show 6, which
    // is none of 2, 5 or 8, and being past a level does not set its flag; two more levels make
    // exactly 8.
    auto& boots = Wear(BodyPart::Boots, Rarity::Rare, 5);
    EXPECT_TRUE(event->Has(Flag::RareItem));
    EXPECT_TRUE(event->Has(Flag::CommonItem)) << "the starting nut launcher";
    for (Flag flag : {Flag::Level2Item, Flag::Level5Item, Flag::Level8Item}) EXPECT_FALSE(event->Has(flag));
    boots.LevelUp(2);
    EXPECT_TRUE(event->Has(Flag::Level8Item));

    for (BodyPart part : {BodyPart::Necklace, BodyPart::Gloves, BodyPart::Armor, BodyPart::Belt})
        Wear(part, Rarity::Rare, 9);
    EXPECT_FALSE(event->Has(Flag::RareSet)) << "the weapon is still common";
    // This is the sixth rare piece. Set levels go by the lowest one, so the boots, shown as 8,
    // hold back the level 10 set, whose progress stays at 5 of 6.
    Wield(Rarity::Rare, 9);
    EXPECT_TRUE(event->Has(Flag::RareSet));
    EXPECT_TRUE(event->Has(Flag::Level8Set)) << "the lowest is boots at level value 7, shown as 8";
    EXPECT_FALSE(event->Has(Flag::Level10Set));
    EXPECT_EQ(event->Progress(R::Equip_Rare_Set), 6);
    EXPECT_EQ(event->Required(R::Equip_Rare_Set), 6);
    EXPECT_EQ(event->Progress(R::Equip_Level_10_Set), 5);

    // The flag decides whether the set can be claimed, while Progress counts what is worn now.
    // Losing the belt lowers the count to 5 and leaves the flag.
    profile->Inventory().Remove(*profile->Inventory().GetEquipedPart(BodyPart::Belt));
    EXPECT_TRUE(event->CanBeClaimed(R::Equip_Rare_Set)) << "a flag once set stays";
    EXPECT_EQ(event->Progress(R::Equip_Rare_Set), 5);
}

TEST_F(LaunchChallenges, FourEpicPiecesAndAnEpicWeaponAreNoSet) {
    Open();
    // With the weapon this makes five epic pieces, but no boots. The empty place prevents the set,
    // and the goal for two epic pieces shows 2 rather than 5.
    for (BodyPart part : {BodyPart::Necklace, BodyPart::Gloves, BodyPart::Armor, BodyPart::Belt})
        Wear(part, Rarity::Epic);
    Wield(Rarity::Epic);
    EXPECT_FALSE(event->Has(Flag::EpicSet));
    EXPECT_TRUE(event->Has(Flag::EpicItemX2));
    EXPECT_EQ(event->Progress(R::Equip_2_Epic_Equipment), 2) << "limited to the target";
}

TEST_F(LaunchChallenges, NoFlagChangesOutsideTheSevenDays) {
    // Equipped while the event is locked, so no flag is set until Open looks at the gear already
    // worn.
    Wield(Rarity::Epic, 4);
    EXPECT_FALSE(event->Has(Flag::EpicItem));
    Open();
    EXPECT_TRUE(event->Has(Flag::EpicItem)) << "checked at the unlock";
    Reopen(24 * 7);
    Wear(BodyPart::Armor, Rarity::Uncommon, 1);
    EXPECT_FALSE(event->Has(Flag::UncommonItem));
}

TEST_F(LaunchChallenges, HistoryCountsAreCumulativeAndLimitedToTheTarget) {
    struct Case {
        R requirement;
        int progress, required;
        bool met;
    };
    // The player's level is also set one below what is shown: 7 counts as 8, enough for level 8
    // but not for 11.
    profile->Progress().QA_SetLevel(7);
    profile->Progress().QA_SetChapter(5);
    profile->Wallet().Add(CurrencyType::Gold, 60000);
    // Progress stops at the target, so 60000 gold shows as 50000 of 50000. Value 87 is past the
    // last requirement and answers 0 of 1, so it cannot be claimed.
    const Case cases[] = {
        {R::Reach_Level_8, 8, 8, true},
        {R::Reach_Level_11, 8, 11, false},
        {R::Complete_5_Chapters, 5, 5, true},
        {R::Complete_6_Chapters, 5, 6, false},
        {R::Obtain_50000_Gold, 50000, 50000, true},
        {R::Obtain_100000_Gold, 60000, 100000, false},
        {R::Kill_1000_Enemies, 0, 1000, false},
        {R::Claim_1_Evolution_Pasive, 0, 1, false},
        {static_cast<R>(87), 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.requirement));
        EXPECT_EQ(event->Progress(c.requirement), c.progress);
        EXPECT_EQ(event->Required(c.requirement), c.required);
        EXPECT_EQ(event->CanBeClaimed(c.requirement), c.met);
    }
    EXPECT_FLOAT_EQ(event->Percent(R::Obtain_100000_Gold), 0.6f);
}

using P = GalacticPinataRequirements;

TEST_F(LaunchChallenges, ThePinataStartsOnTheDayItsFeatureUnlocks) {
    auto& pinata = profile->GalacticPinata();
    // A start on 10 March would make 14 March day 5 of the event; the locked feature alone keeps
    // it inactive.
    JsonDocument dated =
        JsonDocument::Parse(R"({"Version": 0, "GalacticPinata": {"UnlockDate": "2027-03-10T00:00:00Z"}})");
    profile->Restore(&dated);
    EXPECT_FALSE(pinata.Active()) << "locked, whatever the stored date";

    profile->Reset();
    profile->Load();
    profile->Progress().QA_Unlock(Feature::DailyRewards);
    profile->Progress().QA_Unlock(Feature::GalacticPinata);
    EXPECT_EQ(pinata.UnlockDate(), DateTime(2027, 3, 14));
    EXPECT_TRUE(pinata.Active());
    EXPECT_TRUE(pinata.CanBeClaimed(P::Init_Session_Day_1));

    JsonDocument undated = JsonDocument::Parse(*profile->Save());
    // The largest date stands for an event that has not started. 30 hours after 14 March, 23:59,
    // it is 16 March, and that load starts the event because its feature is already unlocked.
    undated.Writer().Member("GalacticPinata").Member("UnlockDate").String("9999-12-31T23:59:59.9999999");
    OnlineDateTime::Advance(TimeSpan::FromHours(30));
    profile->Reset();
    profile->Restore(&undated);
    EXPECT_EQ(pinata.UnlockDate(), DateTime(2027, 3, 16)) << "started at the next load";
    EXPECT_EQ(pinata.Day(), 1);
    Reopen(24 * 7);
    EXPECT_FALSE(pinata.Active());
}

TEST_F(LaunchChallenges, PinataGoalsCountTheWholeHistory) {
    auto& pinata = profile->GalacticPinata();
    profile->Progress().QA_Unlock(Feature::GalacticPinata);
    // Each of the three games counts as joined, whether lost, won or interrupted, so Join_4 stands
    // at 3 of 4.
    for (GameOutcome outcome : {GameOutcome::Lost, GameOutcome::Won, GameOutcome::Interrupted})
        profile->Stats().OnGameEnded(EndGameData(Map(MapType::Challenge), GameMode::Normal, outcome, 30, 31));
    profile->Wallet().Add(CurrencyType::Gems, 900);
    struct Case {
        P requirement;
        int progress, required;
        bool met;
    };
    const Case cases[] = {
        {P::Join_2_Challenges, 2, 2, true},      {P::Join_4_Challenges, 3, 4, false},
        {P::Complete_5_SpecialOps, 0, 5, false}, {P::Obtain_800_Gems, 800, 800, true},
        {P::Obtain_1000_Gems, 900, 1000, false}, {P::Reach_Level_21, 1, 21, false},
        {P::Open_1_SupplyChest, 0, 1, false},    {static_cast<P>(94), 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.requirement));
        EXPECT_EQ(pinata.Progress(c.requirement), c.progress);
        EXPECT_EQ(pinata.Required(c.requirement), c.required);
        EXPECT_EQ(pinata.CanBeClaimed(c.requirement), c.met);
    }
    // The first claim is refused because its goal is unmet, the third because it is a repeat, so
    // just one adds its 10 medals.
    EXPECT_FALSE(pinata.Claim({P::Complete_5_SpecialOps, 1, 0, 10}));
    EXPECT_TRUE(pinata.Claim({P::Obtain_800_Gems, 4, 2, 10}));
    EXPECT_FALSE(pinata.Claim({P::Obtain_800_Gems, 4, 2, 10}));
    EXPECT_EQ(pinata.Medals(), 10);

    // Each array is longer than the event keeps: 13 chests for 11, 8 days of claims for 7 and 9
    // sign-ins for 7. The eighth day's claim must not turn up on day 1, and the surplus is gone
    // from the next save.
    JsonDocument document = JsonDocument::Parse(R"({"Version": 0, "GalacticPinata": {
        "Chests": [true, true, true, true, true, true, true, true, true, true, true, true, true],
        "Claimed": [null, null, null, [true, true, true, true, true, true, true], null, null, null, [true]],
        "DaysSignin": [false, false, false, false, false, false, false, true, true]}})");
    profile->Restore(&document);
    EXPECT_TRUE(pinata.IsClaimed(4, 6));
    EXPECT_FALSE(pinata.IsClaimed(1, 0));
    EXPECT_TRUE(pinata.Chests()[10]);
    EXPECT_TRUE(pinata.DaysSignin()[0]) << "today's load marks day 1 again";
    JsonDocument saved = JsonDocument::Parse(*profile->Save());
    JsonIn stored = *saved.Root().Find("GalacticPinata");
    EXPECT_EQ(stored.Find("Chests")->Size(), 11u);
    EXPECT_EQ(stored.Find("Claimed")->Size(), 7u);
    EXPECT_EQ(stored.Find("DaysSignin")->Size(), 7u);
}

TEST_F(LaunchChallenges, StoredEventsReadBackAndAreWrittenToTheSameBytes) {
    // As an earlier build saved them: a finished launch event and a pinata
    // whose feature is still locked, so that loading them changes nothing.
    const std::string launch =
        R"({"UnlockDate":"2027-03-01T00:00:00Z","Medals":15,"Chests":[false,true,false,false,false,false,false,false],)"
        R"("Claimed":[null,[false,false,false,true],null,null,null,null,null],)"
        R"("DaysSignin":[true,false,true,false,false,false,false],"CommonItemEquiped":true,"UncommonItemEquiped":false,)"
        R"("RareItemEquiped":true,"EpicItemEquiped":false,"EpicItemEquipedX2":false,"CommonSetEquiped":false,)"
        R"("UncommonSetEquiped":false,"RareSetEquiped":false,"EpicSetEquiped":false,"Level2ItemEquiped":false,)"
        R"("Level5ItemEquiped":true,"Level8ItemEquiped":false,"Level10ItemEquiped":false,"Level15ItemEquiped":false,)"
        R"("Level20ItemEquiped":false,"Level25ItemEquiped":false,"Level3SetEquiped":false,"Level8SetEquiped":false,)"
        R"("Level10SetEquiped":false,"Level14SetEquiped":false,"Level18SetEquiped":false,"Level20SetEquiped":true})";
    const std::string pinata = R"({"UnlockDate":"2027-03-10T00:00:00Z","Medals":40,)"
                               R"("Chests":[true,false,false,false,false,false,false,false,false,false,true],)"
                               R"("Claimed":[null,null,[true],null,null,null,[false,true]],)"
                               R"("DaysSignin":[false,true,false,false,false,false,false]})";
    JsonDocument document = JsonDocument::Parse(R"({"Version": 0, "LaunchChallenges": )" + launch +
                                                R"(, "GalacticPinata": )" + pinata + "}");
    profile->Restore(&document);
    EXPECT_TRUE(event->IsClaimed(2, 3));
    EXPECT_TRUE(event->Has(Flag::Level20Set));
    EXPECT_TRUE(profile->GalacticPinata().IsClaimed(7, 1));

    JsonDocument saved = JsonDocument::Parse(*profile->Save());
    // Dump is compared as text, so the order of members and the length of each claim list matter,
    // not just the values.
    EXPECT_EQ(saved.Root().Find("LaunchChallenges")->Dump(), launch);
    EXPECT_EQ(saved.Root().Find("GalacticPinata")->Dump(), pinata);

    EXPECT_EQ((LaunchChallenge{R::Equip_Rare_Set, 3, 1, 20}).ToString(),
              "LaunchChallenge { requirement = Equip_Rare_Set, day = 3, index = 1, medals = 20 }");
    EXPECT_EQ((GalacticPinata{GalacticPinataRequirements::Join_2_Challenges, 7, 0, 5}).ToString(),
              "GalacticPinata { requirement = Join_2_Challenges, day = 7, index = 0, medals = 5 }");
}

}  // namespace
}  // namespace Brackenspire::Data::User
