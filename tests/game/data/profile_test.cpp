/*
 * Tests the profile as one unit, from its JSON text to the areas behind it. A profile is reset,
 * then loaded or restored, changed through its areas, and saved to text that can be parsed and
 * restored again. The tests cover the defaults of a new player, a round trip with data in many
 * areas, and documents that are partial, broken or randomly damaged. The last ones check that
 * repeated loads do not double rewards and that rewards reach the right area. Nothing can be saved
 * before a load has succeeded, and most checks here lean on that rule.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/assets/content.h"
#include "engine/core/json_io.h"
#include "engine/core/random.h"
#include "game/common/online_date_time.h"
#include "game/data/user/challenges/so_challenges.h"
#include "game/data/user/events/so_galactic_pinata.h"
#include "game/data/user/events/so_launch_challenges.h"
#include "game/data/user/missions/so_missions.h"
#include "game/data/user/offers/so_timed_offers.h"
#include "game/data/user/rewards/so_daily_rewards.h"
#include "game/data/user/rewards/so_level_chests.h"
#include "game/data/user/rewards/so_patrols.h"
#include "game/data/user/rewards/so_rookie_gifts.h"
#include "game/data/user/so_energy.h"
#include "game/data/user/so_evolution.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_settings.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_user_survivor.h"
#include "game/data/user/so_wallet.h"
#include "game/data/user/stats/so_gameplay_stats.h"
#include "support/game_content.h"

namespace Brackenspire::Data::User {
namespace {

/// The real profile, wired by the game's own content.
class Profile : public ::testing::Test {
protected:
    // The profile is reset but not loaded, so a test can choose between Load and Restore and can
    // also look at the state before either. The clock is fixed beforehand because loading and
    // saving read it.
    void SetUp() override {
        test::UseGameContent();
        Drovenix::OnlineDateTime::SetReference(DateTime(2027, 3, 14, 9, 30, 0, 0, DateTimeKind::Utc));
        profile = &Assets::Load<SOUserData>("data/user/profile");
        profile->Reset();
    }
    // Dropping the assets also ends the life of the profile, so its pointer is only good until the
    // next setup.
    void TearDown() override {
        Assets::UnloadAll();
        Drovenix::OnlineDateTime::Forget();
    }

    /// A profile with something in every area.
    std::string Filled() {
        // Needed before anything else: the save at the end returns nothing for a profile that was
        // never loaded.
        profile->Load();
        profile->Wallet().Add(CurrencyType::Gold, 1234);
        // A new wallet holds 10 gems, so 6 remain.
        profile->Wallet().Substract(CurrencyType::Gems, 4);
        profile->Settings().SetJoystick(false);
        profile->Settings().Music().SetVolume(0.25f);
        profile->Progress().QA_SetChapter(3);
        profile->Progress().AddExp(130);
        profile->Progress().Unlock(Feature::Patrol);
        profile->Survivor().Add(PlayerCharacterId::Chia, 4);
        auto& inventory = profile->Inventory();
        // Index 0 belongs to the starting weapon, so this one becomes index 1, which the calls
        // below rely on.
        inventory.Add(Product(WeaponType::Bazooka, Rarity::Epic, 1, true, 1));
        inventory.Add(Product(EquipmentType::Warrior_Armor, Rarity::Rare, 1, false, 0));
        inventory.Add(std::make_unique<WildcardUserData>(Rarity::Mythic, BodyPart::Boots, 2));
        inventory.BodyParts().Add(BodyPart::Belt, 6);
        inventory.EquipEquipment(0);
        // Levelled before it is equipped. Both the level and the choice of weapon have to come
        // back after reading.
        inventory.Weapons()[1]->LevelUp(2);
        inventory.EquipWeapon(1);
        profile->Energy().ChargeWithAds();
        for (Feature feature : {Feature::Missions, Feature::DailyRewards, Feature::DailyChallenges, Feature::GemsBank,
                                Feature::RookieGifts, Feature::StarterPack, Feature::WeaponOffer,
                                Feature::LaunchChallenges, Feature::GalacticPinata})
            profile->Progress().QA_Unlock(feature);
        // The second load lets the areas unlocked just above set up their dates and slots before
        // the calls below use them.
        profile->Load();
        // Boss 1 of chapter 2 gives chest (2 - 1) * 3 + 1 = 4, which stays ready. Boss 0 of
        // chapter 1 gives chest 0, which is claimed, so both states are in the document.
        profile->LevelChests().MarkBoss(2, 1);
        profile->LevelChests().MarkBoss(1, 0);
        profile->LevelChests().ClaimChest(0);
        auto& missions = profile->Missions();
        // The run goes through start, kill and end in the order of real play, since a start only
        // counts when no run is open.
        missions.OnGameStarted(Map(Chapters::_03_TheBeaconOfComunication));
        missions.OnCharacterDied({true, true, false});
        missions.OnGameEnded(
            EndGameData(Map(Chapters::_03_TheBeaconOfComunication), GameMode::Beacon, GameOutcome::Won, 300, 310));
        missions.Daylies().Reward(20);
        missions.Daylies().ClaimedMissions()[2] = true;
        missions.Weeklies().OnPatrolCollected();
        missions.Achievements().Claimed()[5] = true;
        // 42.5 has an exact binary form, so it can later be compared without a tolerance.
        profile->Stats().OnGameEnded(
            EndGameData(Map(Chapters::_02_ExploringTheTerrain), GameMode::Normal, GameOutcome::Lost, 42.5f, 50));
        profile->Stats().SetCurrentMap(Map(Chapters::_02_ExploringTheTerrain));
        profile->Stats().OnLootExperience(30);
        profile->DailyRewards().Claim(0);
        profile->DailyChallenges().PlayChallenge();
        profile->DailyChallenges().MarkBoss(0);
        // Chapter 3 and challenge 2 count from 1 here, but are read back by index as 2 and 1.
        profile->Challenges().MarkWon(Chapters::_03_TheBeaconOfComunication, 2);
        profile->Challenges().MarkMegaWon(4);
        // This 0.05 of attack is what the profile later reports as its evolution damage bonus.
        profile->Evolution().IngameElements().Claim({Data::Evolution::EvolutionElementType::Attack, 0.05f, 1, {}});
        profile->Evolution().PasiveElements().Claim(Data::Evolution::PasiveAbility::AliensGiveGoldChance);
        profile->GemsBank().NextStep(5);
        profile->RookieGifts().Claim(1);
        // The second and third values are the day and the place within it, which IsClaimed(1, 2)
        // asks for after reading.
        profile->LaunchChallenges().Claim({LaunchChallengesRequirements::Init_Session_Day_1, 1, 2, 10});
        profile->LaunchChallenges().Chests()[0] = true;
        profile->GalacticPinata().Claim({GalacticPinataRequirements::Init_Session_Day_1, 3, 1, 5});
        profile->GalacticPinata().Chests()[10] = true;
        profile->Patrols().OnLevelEnd(EndGameData(Map(), GameMode::Normal, GameOutcome::Won, 60, 75));
        return *profile->Save();
    }

    // Makes two saves comparable by leaving out what depends on the moment or the machine. Members
    // are copied in their order, so a changed order still shows as a difference.
    static std::string WithoutTime(std::string text) {
        JsonDocument document = JsonDocument::Parse(text);
        JsonDocument copy;
        JsonOut out = copy.Writer();
        document.Root().ForEachMember([&](std::string_view key, const JsonIn& value) {
            if (key != "LastSession" && key != "DeviceInfo") out.Member(key).Copy(value);
        });
        // Every save adds the time the program has run since the load, which
        // is not nothing when earlier tests ran in the same program.
        static const std::regex appTime(R"("AppTime": [-+.0-9eE]+)");
        // The number is replaced and not removed, so a save that lacks the member still differs.
        return std::regex_replace(copy.Dump(2), appTime, R"("AppTime": 0)");
    }

    SOUserData* profile = nullptr;
};

// Looks at the profile twice: after a reset, when it has no session date and no device data, and
// after its first load, when both are filled in. Other code and stored profiles depend on these
// names and defaults.
TEST_F(Profile, ANewProfileIsWrittenInOrderWithItsDefaults) {
    JsonDocument reset = JsonDocument::Parse(profile->ToJson());
    EXPECT_EQ(reset.Root().Find("LastSession")->String(), "0001-01-01T00:00:00");
    reset.Root().Find("DeviceInfo")->ForEachMember([](std::string_view key, const JsonIn& value) {
        EXPECT_TRUE(value.IsNull()) << key;
    });

    EXPECT_FALSE(profile->Save()) << "nothing is saved before a load";
    // A null document stands for a player without a stored profile. It counts as a load, so saving
    // works from here on.
    profile->Restore(nullptr);
    JsonDocument saved = JsonDocument::Parse(*profile->Save());
    std::vector<std::string> members;
    saved.Root().ForEachMember([&](std::string_view key, const JsonIn&) { members.emplace_back(key); });
    // The order is part of the check, not only the names, so a new area must be added here at the
    // place where it is written.
    EXPECT_EQ(members,
              (std::vector<std::string>{
                  "Version",         "LastSession", "Settings",    "Progress", "Survivor",    "Wallet",
                  "Inventory",       "LevelChests", "Missions",    "Patrols",  "Energy",      "DailyRewards",
                  "DailyChallenges", "Challenges",  "Evolution",   "GemsBank", "RookieGifts", "LaunchChallenges",
                  "GalacticPinata",  "StarterPack", "WeaponOffer", "Stats",    "DeviceInfo"}));
    JsonIn root = saved.Root();
    EXPECT_EQ(root.Find("Version")->Integer(), 0);
    // Compared to the minute only, since the clock may have run on a little since it was set.
    EXPECT_EQ(root.Find("LastSession")->String().substr(0, 16), "2027-03-14T09:30");
    // Mission medals and time are currencies too, but the wallet does not store them, so they have
    // no member here.
    EXPECT_EQ(
        root.Find("Wallet")->Dump(),
        R"({"Gold":0,"Gems":10,"Keys":1,"SpecialKeys":0,"LifeTokens":0,"EvolutionTokens":0,"Essences":0,"Energy":30})");
    EXPECT_EQ(
        root.Find("Settings")->Dump(),
        R"({"Vibration":true,"Joystick":true,"FX":{"Muted":false,"Volume":0.5},"Music":{"Muted":false,"Volume":0.5}})");
    JsonIn progress = *root.Find("Progress");
    EXPECT_EQ(progress.Find("ChapterNumber")->Integer(), 0);
    EXPECT_EQ(progress.Find("Chapter")->String(), "None");
    EXPECT_EQ(progress.Find("SelectedChapter")->String(), "_01_TheBigCrash");
    EXPECT_FALSE(progress.Find("EvolutionUnlocked")->Bool());
    EXPECT_EQ(root.Find("Survivor")->Find("UnlockedSurvivors")->Dump(), R"([{"Survivor":"Lenny","Level":0}])");
    JsonIn inventory = *root.Find("Inventory");
    EXPECT_GT(inventory.Find("DamageBonus")->Number(), 0);
    // With no gear and no evolution yet, the damage comes from the starting weapon alone.
    EXPECT_EQ(inventory.Find("DamageBonus")->Number(), inventory.Find("WeaponDamageBonus")->Number());
    EXPECT_EQ(inventory.Find("Weapons")->Dump(),
              R"([{"Id":"NutLauncher","Level":0,"Rarity":"Common","RarityRange":0,"Special":false,)"
              R"("EnchantmentLevel":0,"Equiped":true}])");
    EXPECT_EQ(root.Find("Energy")->Find("AdCount")->Integer(), 0);
    EXPECT_FALSE(root.Find("DeviceInfo")->Find("OperatingSystem")->IsNull());
}

// The text is compared first, which covers every area that is written. The single values after it
// catch what a text comparison cannot, such as a value that was already wrong in the first save.
TEST_F(Profile, AFilledProfileSurvivesWritingAndReading) {
    std::string first = Filled();
    EXPECT_EQ(profile->Inventory().GetEquipedWeapon()->Id(), WeaponType::Bazooka);
    // Clears the filled state, so what is checked below can only come from the document.
    profile->Reset();
    JsonDocument document = JsonDocument::Parse(first);
    profile->Restore(&document);
    EXPECT_EQ(WithoutTime(*profile->Save()), WithoutTime(first));
    EXPECT_EQ(profile->LevelChests().GetChest(4), ClaimedState::Ready);
    EXPECT_EQ(profile->Missions().Daylies().Medals(), 20);
    // The missions of the different lists share one numbering here, and this index reads the
    // single boss killed in Filled.
    EXPECT_EQ(profile->Missions().GetValue(10), 1) << "weekly bosses";
    EXPECT_EQ(profile->Stats().GetRecord(Map(Chapters::_02_ExploringTheTerrain)), 42.5f);
    EXPECT_EQ(profile->Challenges().GetChallengeState(2, 1), ClaimedState::Ready);
    EXPECT_FLOAT_EQ(profile->EvolutionDamageBonus(), 0.05f);
    EXPECT_EQ(profile->Wallet().Gold(), 1234);
    EXPECT_EQ(profile->Inventory().GetEquipedWeapon()->Level(), 2);
    EXPECT_EQ(profile->Inventory().Wildcards().size(), 1u);
    EXPECT_TRUE(profile->LaunchChallenges().IsClaimed(1, 2));
    // Filled never sets this flag itself; the event raises it on its own and it has to survive the
    // round trip.
    EXPECT_TRUE(profile->LaunchChallenges().Has(SOLaunchChallenges::Flag::EpicItem));
    EXPECT_TRUE(profile->GalacticPinata().IsClaimed(3, 1));
    EXPECT_TRUE(profile->GalacticPinata().Chests()[10]);
}

// An absent member, an absent area and an area given as null all mean the same: keep the default.
// Only the gold changes, and the gems stay at 10.
TEST_F(Profile, APartialDocumentKeepsTheRestAsItWas) {
    JsonDocument document = JsonDocument::Parse(R"({"Version": -2, "Wallet": {"Gold": 50}, "Settings": null})");
    profile->Restore(&document);
    EXPECT_EQ(profile->Wallet().Gold(), 50);
    EXPECT_EQ(profile->Wallet().Gems(), 10);
    // A negative version is accepted on reading and brought to 0.
    EXPECT_EQ(profile->Version(), 0);
    EXPECT_TRUE(profile->Settings().Joystick());
    // No inventory was stored, yet the load still hands out the starting weapon and equips it.
    EXPECT_TRUE(profile->Inventory().GetEquipedWeapon());
}

// Restore is all or nothing. Several documents carry a valid amount of gold next to the faulty
// member, so an area that was applied before the fault was found would show in the comparison.
TEST_F(Profile, ABrokenDocumentChangesNothingAndIsNeverSavedOver) {
    // In turn: no version, a version that is not a number, text for a level, an unknown rarity
    // name, text in place of an area, and a number in place of a list.
    const char* broken[] = {
        R"({"Wallet": {"Gold": 5}})",
        R"({"Version": "one"})",
        R"({"Version": 0, "Wallet": {"Gold": 99}, "Progress": {"Level": "ten"}})",
        R"({"Version": 0, "Wallet": {"Gold": 99}, "Inventory": {"Weapons": [{"Id": "NutLauncher", "Rarity": "Shiny"}]}})",
        R"({"Version": 0, "Wallet": "data/user/wallet"})",
        R"({"Version": 0, "Survivor": {"UnlockedSurvivors": 3}, "Wallet": {"Gold": 99}})",
    };
    std::string before = profile->ToJson();
    for (const char* text : broken) {
        JsonDocument document = JsonDocument::Parse(text);
        EXPECT_THROW(profile->Restore(&document), ContentError) << text;
        EXPECT_EQ(profile->ToJson(), before) << text;
        // After a failed restore the profile counts as not loaded. Saving it would replace the
        // player's stored progress with defaults.
        EXPECT_FALSE(profile->Save()) << text;
    }
    // A document cut off in the middle already fails while parsing and never reaches the profile.
    EXPECT_THROW(JsonDocument::Parse(R"({"Version": 0, "Wallet": {"Gold": 9)"), ContentError);
}

// Damages a good document 400 times and accepts two outcomes: a ContentError that leaves the
// profile untouched, or a profile whose areas can be used without failing. Another kind of
// exception is not caught and fails the test.
TEST_F(Profile, RandomlyMutatedDocumentsGiveAnErrorOrAUsableProfile) {
    const std::string good = Filled();
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    RandomStream random(20270314);
    int loadedCount = 0;
    for (int round = 0; round < 400; ++round) {
        std::string text = good;
        // Several small cuts per round are enough to break the structure in some rounds and only
        // change a value in others.
        for (int cut = random.Range(1, 6); cut > 0; --cut) {
            std::size_t at = static_cast<std::size_t>(random.Range(0, static_cast<int>(text.size())));
            switch (random.Range(0, 3)) {
                case 0:
                    text.erase(at, static_cast<std::size_t>(random.Range(1, 12)));
                    break;
                case 1:
                    // The characters come from JSON's own signs, digits and the letters of its
                    // keywords, so much of the damage stays close to valid text. The bound is the
                    // length of that string, 17, and must change along with it.
                    text[at] = "{}[]\",:0-9aeftnul"[random.Range(0, 17)];
                    break;
                default:
                    text.insert(at, std::string(1, "\"0[{-"[random.Range(0, 5)]));
                    break;
            }
        }
        // Without this, a round would start from the values the previous one loaded.
        profile->Reset();
        std::string before = profile->ToJson();
        try {
            JsonDocument document = JsonDocument::Parse(text);
            profile->Restore(&document);
        } catch (const ContentError&) {
            EXPECT_EQ(profile->ToJson(), before);
            EXPECT_FALSE(profile->Save());
            continue;
        }
        ++loadedCount;
        auto saved = profile->Save();
        // Must stop the test here, as the next line dereferences the result.
        ASSERT_TRUE(saved);
        EXPECT_NO_THROW(JsonDocument::Parse(*saved));
        // From here on the loaded values are put to use. Damaged levels, days and list lengths
        // that passed the reading would show up in these calls as bad indices.
        profile->Survivor().DamageBonus();
        profile->Progress().AddExp(10);
        profile->Inventory().UpdateDamageBonus();
        auto& event = profile->LaunchChallenges();
        for (int day = 1; day <= SOLaunchChallenges::Days; ++day) event.IsClaimed(day, 3);
        event.CheckEquipmentUnlocks();
        // Day 7 with place 40 asks for far more than a short stored list would hold, so the claim
        // must cope with it.
        event.Claim({LaunchChallengesRequirements::Obtain_200_Gems, 7, 40, 1});
        // Goes through the whole enum, since a single requirement may depend on a damaged value
        // that the others do not read.
        for (int value = 0; value < EnumCount<LaunchChallengesRequirements>(); ++value)
            event.Percent(static_cast<LaunchChallengesRequirements>(value));
        auto& pinata = profile->GalacticPinata();
        for (int day = 1; day <= SOGalacticPinata::Days; ++day) pinata.IsClaimed(day, 5);
        pinata.Claim({GalacticPinataRequirements::Init_Session_Day_7, 7, 12, 1});
        for (int value = 0; value < EnumCount<GalacticPinataRequirements>(); ++value)
            pinata.Percent(static_cast<GalacticPinataRequirements>(value));
    }
    // If no damaged document loaded, the second half of the loop would never have run and the test
    // would prove nothing.
    EXPECT_GT(loadedCount, 0);
}

// Without a reference the online time is unknown, and the save falls back to the device's clock.
// The year only has a lower bound because the real date is used, so a machine set to an earlier
// year fails here.
TEST_F(Profile, AnEarlySaveIsStampedWithTheDevicesTime) {
    Drovenix::OnlineDateTime::Forget();
    profile->Restore(nullptr);
    profile->Save();
    EXPECT_GE(profile->LastSession().Year(), 2024);
}

// Loading attaches the listeners that pay for a new level. They must replace the earlier ones, not
// add to them, or the pay would grow with the number of loads.
TEST_F(Profile, LoadingTwiceGrantsEachLevelUpOnce) {
    profile->Load();
    profile->Load();
    int before = profile->Wallet().Gems();
    // Read from the tables, so exactly one level is gained whatever the balance.
    int needed = profile->Progress().NextLevelRequiredExp();
    profile->Reward(Product(Product::Type::Exp, needed));
    EXPECT_EQ(profile->Progress().Level(), 1);
    EXPECT_GT(profile->Wallet().Gems(), before);
    int stars = profile->Wallet().Gems() - before;
    profile->Load();
    profile->Reward(Product(Product::Type::Exp, profile->Progress().NextLevelRequiredExp()));
    EXPECT_EQ(profile->Progress().Level(), 2);
    // If listeners piled up, the first level would pay two shares after two loads and the second
    // three after the third load: 5 in total, where twice the first is 4. The check also needs
    // both levels to give the same gems.
    EXPECT_EQ(profile->Wallet().Gems() - before, 2 * stars);
}

// One call takes a mixed list and hands the products on in order. The two amounts of gold are
// announced separately and not joined into 30.
TEST_F(Profile, RewardsReachTheirAreas) {
    profile->Load();
    std::vector<std::pair<CurrencyType, int>> heard;
    profile->Wallet().OnCurrencyUpdated.Add(profile,
                                            [&](CurrencyType type, int delta) { heard.emplace_back(type, delta); });
    std::vector<Product> rewards{Product(Product::Type::Gold, 10),
                                 Product(Product::Type::Gold, 20),
                                 Product(Product::Type::MissionMedal, 5),
                                 Product(Product::Type::RandomRare, 1),
                                 Product(Rarity::Epic, BodyPart::Belt, 1),
                                 Product(BodyPart::Armor, 3),
                                 Product(WeaponType::Sword, Rarity::Rare, 1, false, 0)};
    profile->Reward(rewards);
    using H = std::pair<CurrencyType, int>;
    // Medals are announced through the wallet although it does not keep them, because listeners
    // elsewhere count them. The gear in the list causes no currency message.
    EXPECT_EQ(heard,
              (std::vector<H>{{CurrencyType::Gold, 10}, {CurrencyType::Gold, 20}, {CurrencyType::MissionMedal, 5}}));
    EXPECT_EQ(profile->Wallet().Gold(), 30);
    EXPECT_EQ(profile->Inventory().BodyParts().Armor(), 3);
    EXPECT_TRUE(profile->Inventory().GetWeapon(WeaponType::Sword));
    // A reward made of a rarity and a body part does not end up as a wildcard, although the
    // inventory can hold those when they are added directly.
    EXPECT_TRUE(profile->Inventory().Wildcards().empty());
}

}  // namespace
}  // namespace Brackenspire::Data::User
