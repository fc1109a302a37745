/*
 * Plays the loot wheel in the real run scene. Open asks for a wheel as a chest does and steps
 * until it is ready, UntilRevealed spins it to its stop, and Resume grants what lies under the
 * pointers. The odds settle the number of pointers, and the player data settles how many spaces
 * each held thing fills. Where a spin stops is not fixed by the tests: they read the spaces under
 * the pointers first and compare the grants with those.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/ui/popup.h"
#include "engine/ui/widgets/image.h"
#include "game/data/records/currency.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/items/item.h"
#include "game/items/item_inventory.h"
#include "game/loot/chest.h"
#include "game/power_ups/power_up.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gear_offer.h"
#include "game/run/player.h"
#include "game/run/tables/so_ingame_gear.h"
#include "game/run/tables/so_player_data.h"
#include "game/ui/run/popups/loot_wheel_popup.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"
#include "support/game_content.h"

namespace Drovenix::UI {
namespace {

using Brackenspire::ItemType;
using Brackenspire::PowerUpType;
using Brackenspire::WeaponType;
using Kind = LootWheelPopup::EnumType::Kind;

/// The real run scene, started, and wheels opened as chests open them.
class LootWheel : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests use both pointers
    // without checking them again.
    void SetUp() override {
        test::OpenRunScene(5);
        Runtime::Advance(30);
        manager = Gameplay::GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        data = manager->PlayerData();
    }
    void TearDown() override { Runtime::ResetActive(); }

    /// Opens a wheel with a chest's odds and steps past its building.
    LootWheelPopup* Open(float x3, float x5) { return Open(Gameplay::LootWheelOdds{x3, x5, 0}); }
    /// Opens a wheel as a wheel chest (with odds) or a treasure chest (none) does.
    static LootWheelPopup* Open(std::optional<Gameplay::LootWheelOdds> odds) {
        // The request is only posted here; the wheel appears on a later step. Null comes back if
        // it is not ready within 60 steps, for example because another wheel is still up.
        Loot::WheelRequest::Ask(Runtime::Active(), odds);
        for (int i = 0; i < 60; ++i) {
            Runtime::Step();
            if (eng::Popup* shown = LootWheelPopup::Shown(*Gameplay::GameManager::Instance()))
                if (shown->IsShown() && !shown->Animating()) return shown->Object().Get<LootWheelPopup>();
        }
        return nullptr;
    }
    static void UntilRevealed(LootWheelPopup& wheel) {
        // Steps for at most 720 frames and then returns either way, so a caller that needs the
        // result asserts Revealed().
        wheel.Spin();
        for (int i = 0; i < 60 * 12 && !wheel.Revealed(); ++i) Runtime::Step();
    }
    // Kind and value are compared together, as the value is a bare number and an item and a weapon
    // may share it.
    static int Count(const LootWheelPopup& wheel, Kind kind, int value) {
        return static_cast<int>(
            std::count(wheel.FinalPool().begin(), wheel.FinalPool().end(), LootWheelPopup::EnumType{kind, value}));
    }
    // Sets the item in the inventory and its record in the player data. Nothing checks that the
    // path and the id name the same item, so the caller has to pass a matching pair.
    void Hold(const char* path, ItemType id, int level) {
        auto& model = *Templates::Get(path).Get<Items::Item>();
        model.SetLevel(0);
        manager->GetPlayer()->ItemsInventory->EquipItem(model)->SetLevel(level);
        data->Items().push_back({id, level});
    }

    Gameplay::GameManager* manager = nullptr;
    Brackenspire::Data::Gameplay::SOPlayerData* data = nullptr;
};

TEST_F(LootWheel, TheChestsOddsChooseTheWheelAndThingsFurtherFromTheCapTakeMoreSpaces) {
    Hold("templates/items/rubber_ball", ItemType::Rubberball, 1);
    LootWheelPopup* wheel = Open(1, 1);
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(Gameplay::GameTime::Instance()->Paused());
    // Both odds are certain here, and five pointers win over three.
    EXPECT_EQ(wheel->TotalRewards(), 5);
    ASSERT_EQ(wheel->FinalPool().size(), 10u);
    // The gun at level 0 and the balls at 1, with the cards' top level of 3: three spaces and two; gold and food
    // after.
    ASSERT_EQ(Assets::Load<Gameplay::SOIngameGears>("data/run/gear/gears").MaxCardLevel(), 3);
    EXPECT_EQ(Count(*wheel, Kind::Weapon, static_cast<int>(WeaponType::MachineGun)), 3);
    EXPECT_EQ(Count(*wheel, Kind::Item, static_cast<int>(ItemType::Rubberball)), 2);
    // The gun's three spaces and the balls' two take 0 to 4, so gold and food start at 5.
    EXPECT_EQ(wheel->FinalPool()[5], (LootWheelPopup::EnumType{Kind::Item, static_cast<int>(ItemType::WheelGold)}));
    EXPECT_EQ(wheel->FinalPool()[6], (LootWheelPopup::EnumType{Kind::Item, static_cast<int>(ItemType::WheelFood)}));
}

// The wheel stops where the cards stop: an item at the top card level takes
// no space, as no card would raise it past its last description either.
TEST_F(LootWheel, AnItemAtTheCardsTopLevelTakesNoSpace) {
    // At level 3 of 3 nothing is missing, so the balls get 3 - 3 = 0 spaces while the gun keeps
    // its three.
    Hold("templates/items/rubber_ball", ItemType::Rubberball, 3);
    LootWheelPopup* wheel = Open(1, 1);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(Count(*wheel, Kind::Item, static_cast<int>(ItemType::Rubberball)), 0);
    EXPECT_EQ(Count(*wheel, Kind::Weapon, static_cast<int>(WeaponType::MachineGun)), 3);
}

TEST_F(LootWheel, ThePointersWinTheSpacesUnderThemAndTakingGrantsEachOnce) {
    LootWheelPopup* wheel = Open(1, 0);
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->TotalRewards(), 3);
    // At rest on 0: the pointers stand a third of a turn apart, on the space each falls in.
    EXPECT_EQ(wheel->SpaceUnder(0), 0);
    // A space is 36 degrees wide and centred on its multiple, so the nearest one counts: 120 / 36
    // is 3.33 and gives 3, 240 / 36 is 6.67 and gives 7.
    EXPECT_EQ(wheel->SpaceUnder(1), 3);
    EXPECT_EQ(wheel->SpaceUnder(2), 7);
    // 82 degrees is 2.28 spaces, which still falls in space 2.
    wheel->SetRotation(36 * 2 + 10);
    EXPECT_EQ(wheel->SpaceUnder(0), 2);
    UntilRevealed(*wheel);
    ASSERT_TRUE(wheel->Revealed());
    int guns = 0, gold = 0;
    // The wins are read from where the wheel stopped, so the expected grants hold for any spin.
    for (int i = 0; i < 3; ++i) {
        const auto& space = wheel->FinalPool()[static_cast<std::size_t>(wheel->SpaceUnder(i))];
        guns += space.type == Kind::Weapon;
        gold += space == LootWheelPopup::EnumType{Kind::Item, static_cast<int>(ItemType::WheelGold)};
    }
    // Level and gold are read before Resume, as that is the call that grants.
    const int level = data->GetWeapon(WeaponType::MachineGun)->Level;
    const int coins = data->Gold();
    wheel->Resume();
    // The second call must add nothing, or the level and the gold below would come out too high.
    wheel->Resume();
    EXPECT_EQ(data->GetWeapon(WeaponType::MachineGun)->Level, level + guns) << "two pointers on the gun: two levels";
    EXPECT_EQ(data->Gold(), coins + 50 * gold);
    // Taking the rewards does not use up the run's wheel reroll.
    EXPECT_TRUE(manager->WheelsReRoll);
}

// The gun is gear with a rarity: its row sits on that rarity's frame, as
// every gear plate does; a row shown after it on the same panel gets its
// kind's tile back.
TEST_F(LootWheel, TheGunsRowSitsOnItsRarityFrameAndTheOtherRowsOnTheirTiles) {
    LootWheelPopup* wheel = Open(1, 0);
    ASSERT_NE(wheel, nullptr);
    // Read before the spin, while the row still has its own tile, to compare with once the results
    // are shown.
    const std::string tile = wheel->itemsInfo[0]->coloredBackground->sprite;
    UntilRevealed(*wheel);
    ASSERT_TRUE(wheel->Revealed());
    Runtime::Advance(60);  // the rows spring in one after another
    int guns = 0;
    for (int i = 0; i < 3; ++i) {
        const auto& space = wheel->FinalPool()[static_cast<std::size_t>(wheel->SpaceUnder(i))];
        const eng::Image& plate = *wheel->itemsInfo[static_cast<std::size_t>(i)]->coloredBackground;
        if (space.type == Kind::Weapon) {
            // Counted so that the test cannot pass without having looked at a gun's row.
            ++guns;
            EXPECT_EQ(plate.sprite, "ui/kit/frame_common") << "the gun held is common";
            EXPECT_EQ(plate.color, Color::White());
        } else {
            EXPECT_EQ(plate.sprite, tile) << i;
        }
    }
    EXPECT_GT(guns, 0) << "the gun fills three of the ten spaces, and this seed's spin stops a pointer on it";

    LootWheelPopupItemInfo& row = *wheel->itemsInfo[0];
    // Puts a rarity frame on the row by hand, then sets the row up as an ordinary one: Setup has
    // to undo the frame, since the same panel is used again.
    row.SetPlate("ui/kit/frame_rare");
    row.Setup("", "", "", false, 0, true, false);
    EXPECT_EQ(row.coloredBackground->sprite, tile);
}

TEST_F(LootWheel, AHeldPowerUpStandsOncePerMissingLevelAndEveryPointerOnItRaisesIt) {
    const auto& gears = Assets::Load<Gameplay::SOIngameGears>("data/run/gear/gears");
    PowerUps::PowerUpInventory& inventory = *manager->GetPlayer()->PowerUpInventory;
    // Two grants leave the Smoke Bomb at level 1, the first one equipping it at 0. That leaves 3 -
    // 1 = 2 spaces.
    Gameplay::GearOffer(*data, gears, nullptr).GrantPowerUp(PowerUpType::SmokeBomb, inventory);
    Gameplay::GearOffer(*data, gears, nullptr).GrantPowerUp(PowerUpType::SmokeBomb, inventory);
    Gameplay::GearOffer(*data, gears, nullptr).GrantPowerUp(PowerUpType::Manual, inventory);
    // With the grant above this makes five, so Manual ends at level 4. Granting does not stop at
    // the cards' cap of 3, and the wheel has to cope with a level beyond it.
    for (int i = 0; i < 4; ++i) Gameplay::GearOffer(*data, gears, nullptr).GrantPowerUp(PowerUpType::Manual, inventory);
    ASSERT_EQ(data->GetPowerUp(PowerUpType::Manual)->Level, 4);
    LootWheelPopup* wheel = Open(1, 1);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(Count(*wheel, Kind::PowerUp, static_cast<int>(PowerUpType::SmokeBomb)), 2) << "level 1, the cap 3";
    EXPECT_EQ(Count(*wheel, Kind::PowerUp, static_cast<int>(PowerUpType::Manual)), 0) << "past the cap";
    UntilRevealed(*wheel);
    // Each pointer on a Smoke Bomb space is worth a level, so the count is added to the starting
    // level of 1.
    int bombs = 0;
    for (int i = 0; i < wheel->TotalRewards(); ++i)
        bombs += wheel->FinalPool()[static_cast<std::size_t>(wheel->SpaceUnder(i))] ==
                 LootWheelPopup::EnumType{Kind::PowerUp, static_cast<int>(PowerUpType::SmokeBomb)};
    wheel->Resume();
    EXPECT_EQ(inventory.GetPowerUpByName(PowerUpType::SmokeBomb)->Level(), 1 + bombs);
    EXPECT_EQ(data->GetPowerUp(PowerUpType::SmokeBomb)->Level, 1 + bombs);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(LootWheel, WithNothingHeldTheSpacesAreGoldAndFoodAndNeverMoreThanTheWheelHas) {
    // The gun stays in the player's inventory and just its record goes, which is enough: the wheel
    // is filled from the player data.
    data->Weapons().clear();
    LootWheelPopup* wheel = Open(1e-6f, 0);  // the one-pointer wheel
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->TotalSpaces(), 8);
    ASSERT_EQ(wheel->FinalPool().size(), 8u);
    // With nothing to raise, gold and food take turns over all 8 spaces, gold on the even ones and
    // food on the odd.
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(wheel->FinalPool()[i].value,
                  static_cast<int>(i % 2 == 0 ? ItemType::WheelGold : ItemType::WheelFood));
}

TEST_F(LootWheel, ARerollGivesAWheelOfTheSameKindAndAWaitingChestWaitsForIt) {
    auto& wallet = Assets::Load<Brackenspire::Data::User::SOUserData>("data/user/profile").Wallet();
    // Brings the gems to exactly 100, whatever the profile held before.
    wallet.Add(Brackenspire::Data::CurrencyType::Gems, 100 - wallet.Get(Brackenspire::Data::CurrencyType::Gems));
    LootWheelPopup* wheel = Open(1, 1);
    ASSERT_NE(wheel, nullptr);
    Loot::WheelRequest::Ask(Runtime::Active(),
                            Gameplay::LootWheelOdds{1e-6f, 0, 0});  // a second chest, opened meanwhile
    UntilRevealed(*wheel);
    ASSERT_TRUE(manager->WheelsReRoll);
    const int level = data->GetWeapon(WeaponType::MachineGun)->Level;
    // The first call costs 30 and uses the run's reroll; the second finds it used, so 70 gems are
    // left and not 40.
    wheel->ReRollWithGems();
    wheel->ReRollWithGems();
    EXPECT_EQ(wallet.Get(Brackenspire::Data::CurrencyType::Gems), 70);
    EXPECT_FALSE(manager->WheelsReRoll);
    EXPECT_TRUE(LootWheelPopup::IsPopupActive(*manager)) << "up through the relaunch";
    LootWheelPopup* again = nullptr;
    for (int i = 0; i < 120 && !again; ++i) {
        Runtime::Step();
        if (eng::Popup* shown = LootWheelPopup::Shown(*Gameplay::GameManager::Instance()))
            if (shown->IsShown() && !shown->Animating()) again = shown->Object().Get<LootWheelPopup>();
    }
    ASSERT_NE(again, nullptr);
    // Five pointers show that this is the first chest's wheel again, as the waiting chest's odds
    // would give one.
    EXPECT_EQ(again->TotalRewards(), 5);
    EXPECT_EQ(Popups::Open().size(), 1u) << "the waiting chest's wheel is not beside it";
    EXPECT_EQ(data->GetWeapon(WeaponType::MachineGun)->Level, level) << "the first wheel granted nothing";
    UntilRevealed(*again);
    again->Resume();
    // Compared by address only: the hidden wheel is gone by the time the next one shows.
    const eng::Popup* hidden = again->popup.Get();
    again->popup->Hide();
    LootWheelPopup* next = nullptr;
    for (int i = 0; i < 120 && !next; ++i) {
        Runtime::Step();
        if (eng::Popup* shown = LootWheelPopup::Shown(*Gameplay::GameManager::Instance()))
            if (shown != hidden && shown->IsShown() && !shown->Animating())
                next = shown->Object().Get<LootWheelPopup>();
    }
    ASSERT_NE(next, nullptr) << "the waiting chest opens its wheel once the rerolled one closes";
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// A treasure chest gives no odds: its wheel spins with the layout's, never
// with those a wheel chest gave an earlier wheel, of this run or of the last.
TEST_F(LootWheel, AWheelSpinsWithTheOddsOfTheChestThatOpensItOnly) {
    // The popup's template holds the layout's own odds, which a wheel opened without any should
    // show.
    const auto& layout = *Templates::Get("ui/popups/WheelPopup").Get<LootWheelPopup>();
    // The first pass starts a new run between the two chests, the second stays in the same one, so
    // odds left over in either way would be noticed.
    for (int run = 0; run < 2; ++run) {
        LootWheelPopup* chest = Open(1, 1);
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->odds.x5Prob, 1);
        UntilRevealed(*chest);
        chest->Resume();
        // The wheel has to be closed before the treasure chest asks, or its request would wait
        // behind this one.
        chest->popup->Hide();
        for (int i = 0; i < 120 && LootWheelPopup::Shown(*Gameplay::GameManager::Instance()); ++i) Runtime::Step();
        ASSERT_EQ(LootWheelPopup::Shown(*Gameplay::GameManager::Instance()), nullptr);
        EXPECT_FALSE(LootWheelPopup::IsPopupActive(*Gameplay::GameManager::Instance()));

        // The next run's treasure chest, then this run's.
        if (run == 0) {
            // The fixture's manager and data belong to the run dropped here, so the test goes
            // through Instance() from start to end.
            Runtime::ResetActive();
            test::OpenRunScene(5);
            Runtime::Advance(30);
        }
        LootWheelPopup* treasure = Open(std::nullopt);
        ASSERT_NE(treasure, nullptr);
        EXPECT_EQ(treasure->odds.x3Prob, layout.odds.x3Prob) << "run " << run;
        EXPECT_EQ(treasure->odds.x5Prob, layout.odds.x5Prob) << "run " << run;
        EXPECT_EQ(treasure->odds.prestigeFirstProb, layout.odds.prestigeFirstProb) << "run " << run;
        UntilRevealed(*treasure);
        treasure->Resume();
        treasure->popup->Hide();
        for (int i = 0; i < 120 && LootWheelPopup::Shown(*Gameplay::GameManager::Instance()); ++i) Runtime::Step();
    }
    EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace Drovenix::UI
