/*
 * Checks the older user data kept for existing saves: feature flags, wallet, settings, the gems
 * bank, mission and play statistics, owned gear, records and the stored form of gear tables. Most
 * tests build the objects in place and set their links by hand, as the statistics reach the user
 * through a pointer. Time comes from a clock shared by the whole program, which one fixture fixes
 * and releases again. Wallet changes are checked through the events they raise, in order, as well
 * as through the balances.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/device_store.h"
#include "engine/storage/key_value_store.h"
#include "game/common/online_date_time.h"
#include "game/items/item_progression.h"
#include "game/power_ups/power_up.h"
#include "game/run/legacy/legacy_gear_data.h"
#include "game/run/legacy/legacy_stats.h"
#include "game/run/legacy/legacy_wallet.h"

namespace Drovenix::Data {
namespace {

namespace fs = std::filesystem;
using ItemPart = SOSystemData::EquipmentBodyPart;

// Each old key is read into its flag and then deleted, so it counts once. The second key set here
// has the flag's own name and must be left alone, and a flag whose key does not exist keeps its
// value.
TEST(LegacyUserFlags, TheDeviceStoreKeysOpenTheirFeaturesOnce) {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's store.
    const fs::path folder = fs::temp_directory_path() / ("legacy-flags-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    DeviceStore::Install(KeyValueStore::Open((folder / "device.sqlite").string()));
    DeviceStore::Get().SetInt("GemsBankUnlocked", 1);
    DeviceStore::Get().SetInt("GemsBankFeatureUnlocked", 1);  // not a key of the old builds

    SOUserFlags flags;
    flags.LabFeatureUnlocked = true;
    flags.UpdateData();
    EXPECT_TRUE(flags.GemsBankFeatureUnlocked);
    EXPECT_FALSE(DeviceStore::Get().HasKey("GemsBankUnlocked"));
    EXPECT_TRUE(DeviceStore::Get().HasKey("GemsBankFeatureUnlocked"));
    EXPECT_TRUE(flags.LabFeatureUnlocked) << "a missing key leaves its flag";
    for (bool flag : {flags.ChallengeFeatureUnlocked, flags.MissionsFeatureUnlocked, flags.PatrolFeatureUnlocked,
                      flags.DailyRewardsFeatureUnlocked, flags.DailyChallengesFeatureUnlocked})
        EXPECT_FALSE(flag);

    // The old key is gone by now, so a second update has nothing to read and must not switch the
    // flag back on.
    flags.GemsBankFeatureUnlocked = false;
    flags.UpdateData();
    EXPECT_FALSE(flags.GemsBankFeatureUnlocked) << "the key was taken over the first time";

    // The store is taken down before its folder is deleted, as its database file lies in there.
    DeviceStore::Uninstall();
    fs::remove_all(folder);
}

/// A wallet whose announcements are written down in order.
class LegacyWallet : public ::testing::Test {
protected:
    // All five events write to one list, so the tests can check the order between a balance's own
    // event and the general currency event.
    void SetUp() override {
        wallet.OnStarsUpdated.Add(this, [this](int delta) { log.push_back("stars " + std::to_string(delta)); });
        wallet.OnKeysUpdated.Add(this, [this](int delta) { log.push_back("keys " + std::to_string(delta)); });
        wallet.OnSpecialKeysUpdated.Add(this, [this](int delta) { log.push_back("special " + std::to_string(delta)); });
        wallet.OnEssencesUpdated.Add(this, [this](int delta) { log.push_back("essences " + std::to_string(delta)); });
        wallet.OnCurrencyUpdated.Add(this, [this](CurrencyType type, int delta) {
            log.push_back(std::string(NameOf(type)) + " " + std::to_string(delta));
        });
    }
    SOWallet wallet;
    std::vector<std::string> log;
};

// Gems are kept in the stars balance. A charge takes the whole price or nothing: 5 from 3 fails
// without an event, 5 from 8 leaves 3, and a price equal to the balance empties it.
TEST_F(LegacyWallet, ChargingTakesOnlyWhatIsThereAndAnnouncesTheCurrencyAfterItsOwnEvent) {
    wallet.SetStars(3);
    // Setting the balance is itself announced, so the list is emptied to leave only what the
    // charge writes.
    log.clear();
    EXPECT_FALSE(wallet.Charge(CurrencyType::Gems, 5));
    EXPECT_EQ(wallet.Stars(), 3);
    EXPECT_TRUE(log.empty());

    wallet.SetStars(8);
    log.clear();
    EXPECT_TRUE(wallet.Charge(CurrencyType::Gems, 5));
    EXPECT_EQ(wallet.Stars(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"stars -5", "Gems -5"}));

    EXPECT_FALSE(wallet.Charge(Currency(CurrencyType::Gems, 4)));
    EXPECT_TRUE(wallet.Charge(Currency(CurrencyType::Gems, 3)));
    EXPECT_EQ(wallet.Stars(), 0);
}

// Setting a type that has no balance does nothing and raises no event. Such a type still affords a
// price of 0 but not of 1. Giving a product returns whether the wallet could take it, so equipment
// is refused.
TEST_F(LegacyWallet, TypesWithoutABalanceReadZeroAndIgnoreBeingSet) {
    wallet.Set(CurrencyType::MissionMedal, 5);
    EXPECT_EQ(wallet[CurrencyType::MissionMedal], 0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(wallet.CanAfford(CurrencyType::Energy, 0));
    EXPECT_FALSE(wallet.CanAfford(CurrencyType::Energy, 1));

    wallet.SetGold(10);
    EXPECT_TRUE(wallet.CanAfford(CurrencyType::Gold, 10));
    EXPECT_FALSE(wallet.CanAfford(CurrencyType::Gold, 11));
    EXPECT_TRUE(wallet.GiveProduct(Product::Type::Gems, 7));
    EXPECT_EQ(wallet.Stars(), 7);
    EXPECT_FALSE(wallet.GiveProduct(Product::Type::Equipment, 7));
}

// Each of the four currencies is announced even when its amount is 0, so listeners get the same
// eight events for any reward. The 5 energy is not paid here, because the wallet has no balance
// for it.
TEST_F(LegacyWallet, ALevelRewardPaysItsFourCurrenciesInOrderEvenWhenNothing) {
    SOSystemData::RewardByUserLevel reward;
    reward.Stars = 2;
    reward.Energy = 5;
    reward.Essences = 4;
    wallet.Reward(reward);
    EXPECT_EQ(log, (std::vector<std::string>{"stars 2", "Gems 2", "keys 0", "Keys 0", "special 0", "SpecialKeys 0",
                                             "essences 4", "Essences 4"}));

    SOWallet other;
    other.SetKeys(9);
    // Copying replaces all balances and does not add to them: the 2 stars from the reward are gone
    // because the other wallet has none.
    wallet.Copy(other);
    EXPECT_EQ(wallet.Keys(), 9);
    EXPECT_EQ(wallet.Stars(), 0);
    wallet.Reset();
    EXPECT_EQ(wallet.Keys(), 0);
}

TEST(LegacyConfig, ResetRestoresTheDefaults) {
    SOConfigData config;
    config.vibration = false;
    // Muted and louder than the default, so that the reset has both fields to put back.
    config.music = {true, 0.9f};
    config.Reset();
    EXPECT_TRUE(config.vibration);
    EXPECT_TRUE(config.joystick);
    EXPECT_FALSE(config.music.muted);
    EXPECT_FLOAT_EQ(config.music.volume, 0.5f);
}

// Fixes the shared clock at nine in the morning, so that stamps and reset times can be compared
// exactly, and lets go of it after each test.
class LegacyClock : public ::testing::Test {
protected:
    void SetUp() override { OnlineDateTime::SetReference(DateTime(2027, 3, 16, 9, 0, 0, 0, DateTimeKind::Utc)); }
    void TearDown() override { OnlineDateTime::Forget(); }
};

// With 3 passed, the bank goes from step 1 to 2, which is the last, and is stamped at that moment.
// From then on it can be claimed, and the claim expires once a full 24 hours have passed: not at
// 23.9, but at 24.
TEST_F(LegacyClock, TheGemsBankStampsItsLastStepAndASizeClearsIt) {
    SOUserData::GemsBankData bank{.size = 3, .step = 1};
    EXPECT_FALSE(bank.CanBeClaimed());
    bank.NextStep(3);
    EXPECT_EQ(bank.step, 2);
    EXPECT_EQ(bank.timestamp, OnlineDateTime::Fallback());
    EXPECT_TRUE(bank.CanBeClaimed());

    OnlineDateTime::Advance(TimeSpan::FromHours(23.9));
    EXPECT_FALSE(bank.ClaimExpired());
    // A step on a full bank must change neither the step nor the stamp; a new stamp would put off
    // the expiry and fail the check after the last 0.1 hours.
    bank.NextStep(3);
    EXPECT_EQ(bank.step, 2);
    EXPECT_EQ(bank.timestamp, DateTime(2027, 3, 16, 9, 0, 0)) << "a full bank keeps its stamp";
    OnlineDateTime::Advance(TimeSpan::FromHours(0.1));
    EXPECT_TRUE(bank.ClaimExpired());

    // With 4 passed, size 3 goes round to 0. The step and the claim are cleared as well, so a bank
    // that had expired no longer reads as expired.
    bank.NextSize(4);
    EXPECT_EQ(bank.size, 0);
    EXPECT_EQ(bank.step, 0);
    EXPECT_FALSE(bank.CanBeClaimed());
    EXPECT_FALSE(bank.ClaimExpired());
}

// The counters look at the user's map: while it is 1 every one of these calls is ignored, and from
// 2 on the same calls count.
TEST_F(LegacyClock, MissionCountersCountPastTheFirstChapterAndResetToTheirNextPeriod) {
    SOUserData user;
    SOMissionStats stats;
    stats.userData = &user;
    user.Map = 1;
    stats.EnemyKill(true);
    stats.ShopCrateBought();
    stats.LevelLaunched();
    stats.SetToday_EndedChapter(2);
    EXPECT_EQ(stats.Total_EnemiesKilled, 0);
    EXPECT_EQ(stats.Today_GamesPlayed + stats.Global_OpenedChests, 0);
    EXPECT_TRUE(stats.today_EndedChapters.empty());

    user.Map = 2;
    stats.EnemyKill(true);
    stats.ShopCrateBought();
    stats.SetToday_EndedChapter(3);
    stats.SetGlobal_LeverCompletedChapters(1);
    stats.ThisWeek_Sessions = 4;
    stats.Global_LeverKilledBosses = 6;
    EXPECT_EQ(stats.Total_ElitesKilled, 1);
    // The list has one flag per chapter, counted from one. Ending chapter 3 sets index 2 and fills
    // the places before it with false.
    EXPECT_EQ(stats.today_EndedChapters, (std::vector<bool>{false, false, true}));
    struct Case {
        int key, value;
    };
    // Missions read the counters by number. The sessions hold 4 and the bosses 6, values no other
    // counter has, so keys 18 and 27 can only pass by reading those two; -1 reads 0 and is no
    // error. The first element names its type, and the bare braces after it take the same one.
    for (const Case c : {Case{1, 1},
                         {3, 1},
                         {5, 1},
                         {9, 1},
                         {12, 1},
                         {18, 4},
                         {23, 1},
                         {27, 6},
                         {28, 0},
                         {29, 1},
                         {30, 1},
                         {31, 0},
                         {-1, 0}})
        EXPECT_EQ(stats.GetValue(c.key), c.value) << "key " << c.key;

    // Only the daily counters are cleared, and the next daily reset is set to the midnight that
    // follows.
    stats.ResetDailies();
    EXPECT_EQ(stats.Today_KilledEnemies, 0);
    EXPECT_EQ(stats.ThisWeek_KilledEnemies, 1) << "weeklies stay";
    EXPECT_EQ(stats.Today_EndedChapters(), 0);
    EXPECT_EQ(stats.resetTimeDAY, DateTime(2027, 3, 17));
    // A full reset clears the lifetime counters too and sets the weekly reset seven days after the
    // start of the current day.
    stats.Reset();
    EXPECT_EQ(stats.resetTimeWEEK, DateTime(2027, 3, 23));
    EXPECT_EQ(stats.Global_LeverKilledBosses + stats.Global_LeverCompletedChapters() + stats.Total_EnemiesKilled, 0);
}

// The crystal follows from the amount of experience, and these values stand on both sides of each
// border: up to 5 is green, 6 to 25 is orange, and 26 is purple.
TEST(LegacyStats, CountingOperationsFillTheirTotals) {
    SOStats stats;
    struct Case {
        int experience;
        // A pointer to a member lets each row name the counter it expects to rise.
        int SOStats::*crystal;
    };
    for (const Case c : {Case{5, &SOStats::Total_GreenCrystalsObtained},
                         {6, &SOStats::Total_OrangeCrystalsObtained},
                         {25, &SOStats::Total_OrangeCrystalsObtained},
                         {26, &SOStats::Total_PurpleCrystalsObtained}}) {
        const int before = stats.*c.crystal;
        stats.LootExperience(c.experience);
        EXPECT_EQ(stats.*c.crystal, before + 1) << c.experience << " experience";
    }
    EXPECT_EQ(stats.Total_OrangeCrystalsObtained, 2);

    std::vector<bool> levels;
    // The list grows to fit level 3 and sets its last place. Setting level 1 afterwards changes
    // the first place and keeps the third.
    stats.SetLevelList(3, levels);
    EXPECT_EQ(levels, (std::vector<bool>{false, false, true}));
    stats.SetLevelList(1, levels);
    EXPECT_EQ(levels, (std::vector<bool>{true, false, true}));

    // Only a drop in energy counts as spent, so -5 adds 5 and the gain of 3 does not take any
    // back. Likewise only the life stat counts as a burger.
    stats.UpdateEnergy(-5);
    stats.UpdateEnergy(3);
    stats.ApplyStat(Gameplay::Stat::StatType::life, 10);
    stats.ApplyStat(Gameplay::Stat::StatType::speed, 10);
    EXPECT_EQ(stats.Total_EnergySpent, 5);
    EXPECT_EQ(stats.Total_BurgersConsumed, 1);

    ChapterStats chapter(4);
    chapter.Ended(true, true, 2, 1.5f);
    chapter.Ended(true, false, 1, 1);
    // A game that was not finished is a dropout even though its second argument is true, so each
    // game falls under exactly one of the three results.
    chapter.Ended(false, true, 1, 1);
    EXPECT_EQ(chapter.games, 3);
    EXPECT_EQ(chapter.victories + chapter.losses + chapter.dropouts, 3);
    EXPECT_EQ(chapter.dropouts, 1);
    // Times add up over all games, dropouts included: 2 + 1 + 1 = 4, and 1.5 + 1 + 1 = 3.5.
    EXPECT_EQ(chapter.ToString(),
              "ChapterStats { number = 4, name = , games = 3, victories = 1, losses = 1, dropouts = 1, time = 4, "
              "gametime = 3.5 }");

    stats.Total_Chapters = {chapter};
    SOStats copy;
    copy.Copy(&stats);
    EXPECT_EQ(copy.Total_EnergySpent, 5);
    EXPECT_EQ(copy.Total_Chapters, stats.Total_Chapters);
    copy.Reset();
    EXPECT_EQ(copy.Total_PurpleCrystalsObtained, 0);
    EXPECT_TRUE(copy.Total_Chapters.empty());
}

// The first update copies the mission statistics and sets created; after that the copy goes its
// own way, so the later 8 is not taken over.
TEST(LegacyStats, TheBackEndStatisticsTakeTheMissionStatisticsOnce) {
    SOUserData user;
    SOMissionStats missions;
    missions.Total_Games = 3;
    user.SetMissionStats(&missions);
    // Passing null does not undo the link made just before: the update below still finds the 3
    // games.
    user.SetMissionStats(nullptr);
    SOVantorelStats sent;
    sent.userData = &user;
    sent.UpdateData();
    EXPECT_EQ(sent.Total_Games, 3);
    EXPECT_TRUE(sent.created);
    missions.Total_Games = 8;
    sent.UpdateData();
    EXPECT_EQ(sent.Total_Games, 3);
    sent.Copy(nullptr);
    EXPECT_EQ(sent.Total_Games, 3) << "nothing to copy from";
}

// The count runs across all the lists together, and within a list the search goes from the back.
// Removing 2 takes the necklace entry and the last glove, and the armour is not reached.
TEST(LegacyUserData, RemovingGearTakesTheLastEntriesFirstAcrossTheLists) {
    using E = EquipmentEnum;
    const E id = E::StarDust_Gloves, other = E::StarDust_Boots;
    SOUserData user;
    user.Necklaces = {SOUserData::UserEquipment(other), SOUserData::UserEquipment(id)};
    user.Gloves = {SOUserData::UserEquipment(id), SOUserData::UserEquipment(other), SOUserData::UserEquipment(id)};
    // A level marks this glove, so the test can tell which of two entries with the same id is
    // left.
    user.Gloves[0].Level = 1;
    user.Armours = {SOUserData::UserEquipment(id)};
    user.RemoveEquipment(id, 2);
    ASSERT_EQ(user.Necklaces.size(), 1u);
    EXPECT_EQ(user.Necklaces[0].ID, other);
    ASSERT_EQ(user.Gloves.size(), 2u);
    EXPECT_EQ(user.Gloves[0].Level, 1) << "the first of the two gloves stays";
    EXPECT_EQ(user.Armours.size(), 1u) << "it stops at the last of the count";

    // A count of 0 sets no limit and removes every entry that is left, in all lists. For weapons,
    // -1 does the same further down.
    user.RemoveEquipment(id, 0);
    EXPECT_EQ(user.Gloves.size(), 1u);
    EXPECT_TRUE(user.Armours.empty());

    const WeaponEnum weapon = WeaponEnum::Sword;
    user.Weapons = {SOUserData::UserWeapon(weapon), SOUserData::UserWeapon(WeaponEnum::Lever),
                    SOUserData::UserWeapon(weapon)};
    user.Weapons[0].Level = 2;
    user.RemoveWeapon(weapon, 1);
    ASSERT_EQ(user.Weapons.size(), 2u);
    EXPECT_EQ(user.Weapons[0].Level, 2);
    user.RemoveWeapon(weapon, -1);
    ASSERT_EQ(user.Weapons.size(), 1u);
    EXPECT_EQ(user.Weapons[0].ID, WeaponEnum::Lever);
}

TEST(LegacyUserData, RecordsPacksPartsAndEnergy) {
    SOUserData user;
    // Regular records are listed by chapter from one, so chapter 3 fills index 2 and pads the
    // first two with 0. Other maps go to a separate list and leave this one alone. Chapters
    // without a record, 0 among them, read 0.
    user.SetLevelRecord(MapType::Regular, 3, 12.5f);
    user.SetLevelRecord(MapType::MegaChallenge, 1, 40);
    EXPECT_EQ(user.LevelRecords, (std::vector<float>{0, 0, 12.5f}));
    EXPECT_FLOAT_EQ(user.GetLevelRecord(3), 12.5f);
    EXPECT_EQ(user.GetLevelRecord(4), 0);
    EXPECT_EQ(user.GetLevelRecord(0), 0);
    EXPECT_EQ(user.SpecialLevelRecords.size(), 4u);
    EXPECT_FLOAT_EQ(user.GetSpecialLevelRecord(MapType::MegaChallenge), 40);
    EXPECT_EQ(user.GetSpecialLevelRecord(MapType::SO_Hunt), 0);
    // This helper takes the index itself, from zero, and keeps the rest of the list: only the
    // first value changes to 9.
    EXPECT_EQ(SOUserData::CreateLevelRecords({1, 2, 3}, 0, 9), (std::vector<float>{9, 2, 3}));

    EXPECT_EQ(user.GetShopPack(4), nullptr);
    user.SetShopPack(4, DateTime(1970, 1, 2), 1);
    // Setting a pack with a known id overwrites its entry, even with an earlier time, and does not
    // add a second one. Times are stored in milliseconds since 1970, so one second past the start
    // is 1000.
    user.SetShopPack(4, DateTime(1970, 1, 1, 0, 0, 1), 3);
    ASSERT_EQ(user.ShopPacks.size(), 1u);
    EXPECT_EQ(user.GetShopPack(4)->count, 3);
    EXPECT_EQ(user.GetShopPack(4)->timeStamp, 1000);

    // Boots appear twice, and the count comes from the first match: 5, not 7 or the sum of 12.
    user.ItemParts = {{ItemPart::Gloves, 2}, {ItemPart::Boots, 5}, {ItemPart::Boots, 7}};
    EXPECT_EQ(user.GetItemPartCount(ItemPart::Boots), 5);
    EXPECT_EQ(user.GetItemPartCount(ItemPart::Armor), 0);

    std::vector<int> deltas;
    user.OnEnergyUpdated.Add(&user, [&](int delta) { deltas.push_back(delta); });
    user.SetEnergy(10);
    // The event carries the change and not the new balance: going from 10 to 4 tells -6.
    user.SetEnergy(4);
    EXPECT_EQ(user.Energy(), 4);
    EXPECT_EQ(deltas, (std::vector<int>{10, -6}));
}

// Writes one user, reads the text into another and compares. The names are checked in order
// because the stored layout is part of the format.
TEST(LegacyUserData, ItsDocumentHoldsTheStoredMembersInOrderAndReadsBack) {
    SOUserData& user = Assets::Create<SOUserData>("test/legacy/user");
    user.Alias = "Ana";
    user.Map = 5;
    user.GemsBank.size = 2;
    user.Necklaces = {SOUserData::UserEquipment(EquipmentEnum::StarDust_Belt)};
    user.DailyChallengeRewards = {SOUserData::RewardState::claimed};
    SOConfigData config;
    user.SetConfig(&config);
    const std::string json = user.ToJson();
    std::size_t at = 0;
    for (const char* name : {"\"Version\"", "\"DeviceInfo\"", "\"Map\"", "\"Necklaces\"", "\"GemsBank\"",
                             "\"ExpFactor\"", "\"Megachallenges\"", "\"DailyChallengeGamesRemaining\""}) {
        const std::size_t found = json.find(name, at);
        ASSERT_NE(found, std::string::npos) << name << " in order in\n" << json;
        // The next search starts from here, so a name that comes too early in the text is not
        // found and the test fails.
        at = found;
    }
    EXPECT_EQ(json.find("configData"), std::string::npos) << "linked assets are not stored";

    SOUserData& loaded = Assets::Create<SOUserData>("test/legacy/loaded");
    loaded.FromJson(json);
    EXPECT_EQ(loaded.Alias, "Ana");
    EXPECT_EQ(loaded.Map, 5);
    EXPECT_EQ(loaded.GemsBank.size, 2);
    ASSERT_EQ(loaded.Necklaces.size(), 1u);
    EXPECT_EQ(loaded.Necklaces[0].ID, EquipmentEnum::StarDust_Belt);
    EXPECT_EQ(loaded.DailyChallengeRewards, user.DailyChallengeRewards);
    // The test never sets this member, so the 2 is the starting value.
    EXPECT_EQ(loaded.DailyChallengeGamesRemaining, 2);
    // Created assets belong to the asset system, so both references are dead after this call.
    Assets::UnloadAll();
}

// Items and power-ups have the same fields but store them under names with their own prefix, so a
// written power-up must hold PowerUpType and never ItemType. Enum values are read from their
// names, and rows of levels are read in order.
TEST(LegacyGearData, ItemsAndPowerUpsKeepTheirKindsStoredNames) {
    LoadContext context;
    const auto item = eng::JsonDocument::Parse(
        R"({"ItemType": "MowerBlade", "ItemPortrait": "mower", "name": "Mower", "description": "Spins"})");
    ItemData readItem;
    Codec<ItemData>::Read(item.Root(), readItem, context);
    EXPECT_EQ(readItem.Type, LegacyItemEnum::MowerBlade);
    EXPECT_EQ(readItem.Portrait, "mower");
    EXPECT_EQ(readItem.name, "Mower");
    EXPECT_EQ(readItem.description, "Spins");

    PowerUpData powerUp;
    powerUp.Type = LegacyPowerUpEnum::Tabasco;
    powerUp.Portrait = "hot";
    eng::JsonDocument written;
    Codec<PowerUpData>::Write(written.Writer(), powerUp);
    const std::string json = written.Dump();
    for (const char* name : {"\"PowerUpType\"", "\"PowerUpPrefab\"", "\"PowerUpPortrait\"", "\"Progression\""})
        EXPECT_NE(json.find(name), std::string::npos) << name << " in " << json;
    EXPECT_EQ(json.find("ItemType"), std::string::npos);

    // The rows of a power-up name their owner under ID, while the weapon rows further down use
    // Weapon; both end up in a field called ID.
    const auto levels = eng::JsonDocument::Parse(R"({"ID": "Neodimio", "Levels": [{"value": 2}, {"value": 3}]})");
    PowerUpData::System system;
    Codec<PowerUpData::System>::Read(levels.Root(), system, context);
    EXPECT_EQ(system.ID, LegacyPowerUpEnum::Neodimio);
    ASSERT_EQ(system.Levels.size(), 2u);
    EXPECT_EQ(system.Levels[1].value, 3);

    const auto shooting = eng::JsonDocument::Parse(
        R"({"Weapon": "Lever", "Levels": [{"Damage": 4, "AttackTime": 0.5, "BulletSpeed": 9}]})");
    WeaponData::SystemProjectileWeapon weapon;
    Codec<WeaponData::SystemProjectileWeapon>::Read(shooting.Root(), weapon, context);
    EXPECT_EQ(weapon.ID, WeaponEnum::Lever);
    ASSERT_EQ(weapon.Levels.size(), 1u);
    EXPECT_EQ(weapon.Levels[0].Damage, 4);
    EXPECT_EQ(weapon.Levels[0].AttackTime, 0.5f);
    EXPECT_EQ(weapon.Levels[0].BulletSpeed, 9);
    EXPECT_EQ(WeaponData::SystemMeleeWeapon{}.ID, WeaponEnum::NotNeeded) << "a weapon's rows name no weapon at first";
}

}  // namespace
}  // namespace Drovenix::Data
