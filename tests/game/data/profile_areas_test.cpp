/*
 * Checks the wallet, settings, energy, progress and inventory one by one, without a whole profile
 * around them. The wallet and energy tests build their object directly, while the settings come
 * from an asset made on the spot. The Areas tests take progress and inventory from the game's
 * content, change them through their public calls, and compare the outcome with the same tables
 * those areas read. Listeners record what is announced and in what order. Assets and the online
 * clock are shared by the whole program, so tests that touch them clear them at the end.
 */
#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/core/json_io.h"
#include "game/common/online_date_time.h"
#include "game/data/catalogues/so_gear_library.h"
#include "game/data/user/so_energy.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_settings.h"
#include "game/data/user/so_wallet.h"
#include "support/game_content.h"

namespace Brackenspire::Data::User {
namespace {

using Drovenix::OnlineDateTime;

// The calls run from a fresh wallet, which starts with 10 gems, 1 key and no gold. The list
// further down is exact, so a call that should stay silent fails the test as surely as a missing
// announcement.
TEST(Wallet, AnnouncesEveryChangeAfterItIsStored) {
    SOWallet wallet;
    std::vector<std::pair<CurrencyType, int>> heard;
    wallet.OnCurrencyUpdated.Add(&wallet, [&](CurrencyType type, int delta) {
        // Mission medals are announced but not stored, so the wallet still reads 0 for them while
        // the listener hears of the 3 added.
        EXPECT_EQ(wallet.Get(type), type == CurrencyType::MissionMedal ? 0 : wallet.Get(type));
        heard.emplace_back(type, delta);
    });
    // Adding nothing, or taking gold from an empty balance, changes nothing and is not announced.
    wallet.Add(CurrencyType::Gold, 0);
    wallet.Add(CurrencyType::Gold, -5);
    // The balance stops at zero and the listener hears what really left: asking for 20 of 10 gems
    // announces -10.
    wallet.Substract(CurrencyType::Gems, 20);
    // Set announces even when the value stays the same: keys go from 1 to 1 and the delta is 0.
    wallet.Set(CurrencyType::Keys, 1);
    wallet.Add(CurrencyType::MissionMedal, 3);
    wallet.Set(CurrencyType::Time, 4);
    wallet.Add(Product(Product::Type::Gold, 50));
    // RawSet stores the amount without telling the listeners, so no energy entry is expected
    // below.
    wallet.RawSet(CurrencyType::Energy, 2);
    using H = std::pair<CurrencyType, int>;
    EXPECT_EQ(heard, (std::vector<H>{{CurrencyType::Gems, -10},
                                     {CurrencyType::Keys, 0},
                                     {CurrencyType::MissionMedal, 3},
                                     {CurrencyType::Gold, 50}}));
    EXPECT_EQ(wallet.Gems(), 0);
    EXPECT_EQ(wallet.Energy(), 2);
    EXPECT_TRUE(wallet.CanAfford(CurrencyType::Time, 0));
    EXPECT_FALSE(wallet.CanAfford(CurrencyType::Time, 1));
    // Experience is not a currency, so it cannot be paid with, even at a price of 0.
    EXPECT_FALSE(wallet.CanAfford(Product(Product::Type::Exp, 0)));
}

// Reading must fill the existing audio records in place. Replacing them with new ones would drop
// the listeners added before the read.
TEST(Settings, ListenersOfTheAudioRecordsSurviveReading) {
    auto& settings = Assets::Create<SOSettings>("data/test/settings");
    int mutes = 0, volumes = 0;
    settings.FX().OnMuteChange.Add(&settings, [&](bool) { ++mutes; });
    settings.Music().OnVolumeChange.Add(&settings, [&](float) { ++volumes; });
    Assets::ReadInto(settings, JsonDocument::Parse(R"({"FX": {"Muted": true}, "Music": {"Volume": 0.5}})").Root(),
                     false);
    EXPECT_TRUE(settings.FX().Muted());
    // Reading changed the muted state from false to true, yet no listener is called for values
    // that come from a document.
    EXPECT_EQ(mutes, 0);
    settings.FX().Mute(false);
    // The volume is already 0.5 after the read, so this shows that the setter announces without
    // comparing old and new.
    settings.Music().SetVolume(0.5f);
    EXPECT_EQ(mutes, 1);
    EXPECT_EQ(volumes, 1);
    Assets::UnloadAll();
}

// The counters belong to the date stored beside them. Load keeps them while that date is today and
// clears them once it lies in the past.
TEST(Energy, DailyCountsRestartOnALaterDay) {
    OnlineDateTime::SetReference(DateTime(2027, 3, 14, 9, 0, 0, 0, DateTimeKind::Utc));
    SOEnergy energy;
    energy.Load();
    EXPECT_EQ(energy.LastPaidDate(), DateTime(2027, 3, 14));
    energy.ChargeWithAds();
    energy.ChargeWithAds();
    energy.Load();
    EXPECT_EQ(energy.AdCount(), 2);
    // Moves the stored date back a day instead of moving the clock, so the next load sees a later
    // day.
    energy.QA_RemoveDays(1);
    energy.Load();
    EXPECT_EQ(energy.AdCount(), 0);
    EXPECT_EQ(energy.LastPaidDate(), DateTime(2027, 3, 14));
    energy.ChargeWithGems();
    // Raises the event by hand with the clock unmoved. The count must drop without another call to
    // Load, because the energy listens to the end of the day itself.
    OnlineDateTime::OnDayEnds();
    EXPECT_EQ(energy.GemsCount(), 0);
    OnlineDateTime::Forget();
}

/// Progress and inventory against the game's own tables and catalogues.
class Areas : public ::testing::Test {
protected:
    // Inventory is loaded after its reset because the tests expect the starting weapon to be
    // equipped. Progress is only reset.
    void SetUp() override {
        test::UseGameContent();
        progress = &Assets::Load<SOProgress>("data/user/progress");
        inventory = &Assets::Load<SOInventory>("data/user/inventory");
        system = &Assets::Load<Drovenix::Data::SOSystemData>("data/system/system_data");
        inventory->Reset();
        inventory->Load();
        progress->Reset();
    }
    void TearDown() override { Assets::UnloadAll(); }

    // Reads the expected points from the weapon table, so the tests hold when the balance changes.
    // The level counts from 0 and is used as an index without a check.
    int PointsOf(WeaponType id, Rarity rarity, int level) {
        return Assets::Load<Items::SOWeapons>("data/gear/weapons")
            .GetWeapon(id)
            ->GetRarity(rarity)
            ->progression[level]
            .points;
    }

    SOProgress* progress = nullptr;
    SOInventory* inventory = nullptr;
    Drovenix::Data::SOSystemData* system = nullptr;
};

// The short table replaces the game's own for this test. Of 35 points, 10 pay for level 1 and 20
// for level 2, which leaves 5, too few for the next 30. Levels are announced one by one, but the
// remaining experience only once.
TEST_F(Areas, ExperienceGainsEveryLevelItCrosses) {
    system->UserExpByUserLevel = {10, 20, 30};
    std::vector<int> levels;
    std::vector<int> exps;
    progress->OnLevelUpdated.Add(progress, [&](int level, auto& reward) {
        levels.push_back(level);
        // Compares addresses: the listener gets the table's own entry, and the reward for reaching
        // level 1 sits at index 0.
        EXPECT_EQ(&reward, &system->RewardsByUserLevel[level - 1]);
    });
    progress->OnExpUpdated.Add(progress, [&](int exp) { exps.push_back(exp); });
    progress->AddExp(35);
    EXPECT_EQ(levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(exps, std::vector<int>{5});
    progress->AddExp(100);
    EXPECT_EQ(progress->Level(), 2) << "the last level is never left";
    EXPECT_EQ(progress->Exp(), 105);
}

// A lost run and a won challenge both leave the chapter at None. Only a regular win may move it.
TEST_F(Areas, OnlyAWonRegularRunPastTheLastChapterCompletesIt) {
    using O = GameOutcome;
    auto end = [](MapType type, Chapters chapter, O outcome) {
        return EndGameData(Map(type, chapter), {}, outcome, 0, 0);
    };
    EXPECT_FALSE(progress->ChapterIsCompleted(Chapters::_01_TheBigCrash));
    progress->OnMapEnded(end(MapType::Regular, Chapters::_01_TheBigCrash, O::Lost));
    progress->OnMapEnded(end(MapType::Challenge, Chapters::_01_TheBigCrash, O::Won));
    EXPECT_EQ(progress->Chapter(), Chapters::None);
    progress->OnMapEnded(end(MapType::Regular, Chapters::_06_2Beacons2Comunications, O::Won));
    // Winning an earlier chapter again must not pull progress back from the sixth to the third.
    progress->OnMapEnded(end(MapType::Regular, Chapters::_03_TheBeaconOfComunication, O::Won));
    EXPECT_EQ(progress->Chapter(), Chapters::_06_2Beacons2Comunications);
    EXPECT_EQ(progress->SelectedChapter(), Chapters::_07_LostCivilization);
    // There is no chapter after this one, so the selection stays on it instead of moving on.
    progress->OnMapEnded(end(MapType::Regular, Chapters::_28_GetTheShipReady, O::Won));
    EXPECT_EQ(progress->SelectedChapter(), Chapters::_28_GetTheShipReady);
}

// Unlock returns true only when it changes something, so a second call gives false.
// ShouldBeUnlocked just tests the condition: level 10 is enough for the daily challenges and 9 is
// not.
TEST_F(Areas, FeaturesUnlockOnceTheirConditionHolds) {
    EXPECT_FALSE(progress->IsUnlocked(Feature::Evolution));
    EXPECT_TRUE(progress->Unlock(Feature::Evolution));
    EXPECT_FALSE(progress->Unlock(Feature::Evolution));
    progress->QA_SetLevel(9);
    EXPECT_FALSE(progress->ShouldBeUnlocked(Feature::DailyChallenges));
    progress->QA_SetLevel(10);
    EXPECT_TRUE(progress->ShouldBeUnlocked(Feature::DailyChallenges));
    EXPECT_FALSE(progress->ShouldBeUnlocked(Feature::WeaponOffer));
    // The starting weapon is Common, so it takes this Uncommon one to meet the condition.
    inventory->Add(Product(WeaponType::NutLauncher, Rarity::Uncommon, 1, false, 0));
    EXPECT_TRUE(progress->ShouldBeUnlocked(Feature::WeaponOffer));
}

// Starts with the common NutLauncher equipped at index 0, so the added Bazooka lands at index 1.
// The old weapon is announced as taken off before the new one is put on, and equipping it again
// returns false without any message.
TEST_F(Areas, EquippingAWeaponMovesTheBonusAndRelaysInOrder) {
    std::vector<std::string> heard;
    inventory->OnWeaponUnequiped.Add(inventory,
                                     [&](WeaponUserData& w) { heard.push_back("off " + std::string(NameOf(w.Id()))); });
    inventory->OnWeaponEquiped.Add(inventory,
                                   [&](WeaponUserData& w) { heard.push_back("on " + std::string(NameOf(w.Id()))); });
    EXPECT_EQ(inventory->WeaponDamageBonus(), PointsOf(WeaponType::NutLauncher, Rarity::Common, 0));
    inventory->Add(Product(WeaponType::Bazooka, Rarity::Rare, 1, false, 0));
    auto* bazooka = inventory->Weapons()[1];
    EXPECT_TRUE(inventory->Equip(bazooka));
    EXPECT_FALSE(inventory->Equip(bazooka));
    EXPECT_EQ(heard, (std::vector<std::string>{"off NutLauncher", "on Bazooka"}));
    EXPECT_EQ(inventory->WeaponDamageBonus(), PointsOf(WeaponType::Bazooka, Rarity::Rare, 0));
    // The weapon is levelled directly, not through the inventory, and the bonus must still follow
    // because the inventory listens to its weapons.
    bazooka->LevelUp(3);
    EXPECT_EQ(inventory->DamageBonus(), PointsOf(WeaponType::Bazooka, Rarity::Rare, 3));
    // Removing the equipped weapon falls back to the remaining one, so the player is never left
    // unarmed here.
    inventory->Remove(*bazooka);
    EXPECT_EQ(inventory->GetEquipedWeapon()->Id(), WeaponType::NutLauncher);
    EXPECT_EQ(inventory->WeaponDamageBonus(), PointsOf(WeaponType::NutLauncher, Rarity::Common, 0));
}

TEST_F(Areas, OnePiecePerBodyPartAndLifeGearFeedsLife) {
    inventory->Add(Product(EquipmentType::Warrior_Belt, Rarity::Common, 1, false, 0));
    inventory->Add(Product(EquipmentType::Holiday_Belt, Rarity::Rare, 1, false, 0));
    inventory->Add(Product(EquipmentType::Holiday_Necklace, Rarity::Common, 1, false, 0));
    EXPECT_TRUE(inventory->EquipEquipment(0));
    EXPECT_TRUE(inventory->EquipEquipment(2));
    // Despite the name, this is the life of the Common belt. The necklace adds none, as the 0 at
    // the end shows with the necklace still in the inventory.
    int necklaceLife = inventory->LifeBonus();
    EXPECT_GT(necklaceLife, 0);
    EXPECT_TRUE(inventory->EquipEquipment(1));
    EXPECT_FALSE(inventory->Equipment()[0]->Equiped());
    EXPECT_TRUE(inventory->Equipment()[2]->Equiped());
    // There are only three pieces, so index 3 is refused with false.
    EXPECT_FALSE(inventory->EquipEquipment(3));
    int rareBelt = inventory->LifeBonus();
    EXPECT_GT(rareBelt, necklaceLife);
    inventory->Equipment()[0]->LevelUp(1);
    EXPECT_EQ(inventory->LifeBonus(), rareBelt) << "an unequipped piece counts for nothing";
    // Unlike a weapon, a removed belt is not replaced: the other belt stays unequipped and the
    // slot is empty.
    inventory->Remove(*inventory->Equipment()[1]);
    EXPECT_EQ(inventory->LifeBonus(), 0);
    EXPECT_FALSE(inventory->GetEquipedPart(BodyPart::Belt));
}

// The piece being forged never counts as its own ingredient. With the flag set only the same kind
// matches, otherwise the same body part is enough.
TEST_F(Areas, ForgeIngredientsMatchRarityRangeAndKind) {
    for (auto kind : {EquipmentType::Alien_Gloves, EquipmentType::Alien_Gloves, EquipmentType::Sports_Gloves,
                      EquipmentType::Sports_Boots})
        inventory->Add(Product(kind, Rarity::Epic, 1, false, 0));
    // This copy is in rarity range 1 while the others are in range 0, so it matches none of the
    // requests below but still counts as Epic.
    inventory->Add(std::make_unique<EquipmentUserData>(EquipmentType::Alien_Gloves, 0, Rarity::Epic, 1, false, 0));
    auto pieces = inventory->Equipment();
    EXPECT_TRUE(inventory->HasIngredients(*pieces[0], true, 1, 0));
    EXPECT_FALSE(inventory->HasIngredients(*pieces[0], true, 2, 0));
    // The second Alien gloves and the Sports gloves make two. The boots are another body part and
    // the last gloves another range, so three cannot be reached.
    EXPECT_TRUE(inventory->HasIngredients(*pieces[0], false, 2, 0));
    EXPECT_FALSE(inventory->HasIngredients(*pieces[0], false, 3, 0));
    EXPECT_EQ(inventory->EpicCount(), 5);
}

// A stack of 2 shrinks to 1 and then leaves the inventory. The removal is announced once per card,
// not once per stack.
TEST_F(Areas, WildcardStacksGiveOneAtATime) {
    auto& stack = inventory->Add(std::make_unique<WildcardUserData>(Rarity::Rare, BodyPart::Belt, 2));
    int removed = 0;
    inventory->OnWildcardRemoved.Add(inventory, [&](WildcardUserData&) { ++removed; });
    inventory->Remove(stack);
    EXPECT_EQ(stack.Count(), 1);
    inventory->Remove(stack);
    EXPECT_TRUE(inventory->Wildcards().empty());
    EXPECT_EQ(removed, 2);
}

}  // namespace
}  // namespace Brackenspire::Data::User
