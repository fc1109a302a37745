/*
 * Exercises the equipment screen inside the real main menu: levelling, recycling, equipping,
 * sorting, the life counter, the survivor badge and the flight of rewards to the backpack. The
 * fixture builds the scene over a temporary device store and empties the profile of weapons and
 * gold; a test then adds its gear and funds before it calls Show. From there the helpers follow
 * the player's path, from a tile to its gear popup and on to the recycle popup, with frames
 * between the steps. Results are read both from the widgets and from the user data they share.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/content.h"
#include "engine/render/sprite.h"
#include "engine/storage/device_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/popup.h"
#include "engine/ui/view.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/app_state.h"
#include "game/data/catalogues/so_survivors.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_user_survivor.h"
#include "game/data/user/so_wallet.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/equipment/equipment_item.h"
#include "game/ui/equipment/equipment_item_popup.h"
#include "game/ui/equipment/equipment_menu_controller.h"
#include "game/ui/equipment/equipment_recycle_popup.h"
#include "game/ui/equipment/rewards_to_backpack.h"
#include "game/ui/evolution/character_customization.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/main/popups/pending_rewards_popup_launcher.h"
#include "support/game_content.h"

namespace Drovenix::UI {
namespace {

namespace fs = std::filesystem;
using Brackenspire::Data::User::SOUserData;

/// The real main menu with a loaded profile whose gear each test sets, its
/// equipment screen shown.
class EquipmentScreen : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGameContent();
        Atlases::Reload();
        // The process id keeps test processes that run at the same time from sharing one database.
        folder = fs::temp_directory_path() / ("equipment-screen-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // Installed before the scene is built and the profile loaded, so that whatever they read
        // or save stays in the temporary folder.
        DeviceStore::Install(KeyValueStore::Open((folder / "device.sqlite").string()));
        Drovenix::AppState::Get().pendingPopupsShown = true;
        Runtime::ResetActive("MainMenu");
        Runtime::BuildScene(Runtime::Active(), "scenes/MainMenu");
        data = &Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data();
        data->Reset();
        data->Load();
        // Clears out the weapons that a reset profile begins with, so the inventory holds just the
        // ones a test adds.
        for (WeaponUserData* starter : data->Inventory().Weapons()) data->Inventory().Remove(*starter);
        data->Progress().SetTutorialStep(Brackenspire::TutorialStep::EquipFirstWeapon);
        data->Wallet().Set(CurrencyType::Gold, 0);
        Runtime::Advance(10);
    }
    void TearDown() override {
        // The scene goes while the store is still there, and the store is uninstalled before the
        // folder with its database is deleted.
        Runtime::ResetActive();
        DeviceStore::Uninstall();
        fs::remove_all(folder);
    }

    // Levels are stored from 0 and displayed from 1, so level 0 reads as "Level: 1". The inventory
    // owns the record; the reference lets a test watch it change.
    WeaponUserData& Weapon(Brackenspire::WeaponType id, Rarity rarity, int level, int range = 0) {
        return data->Inventory().Add(std::make_unique<WeaponUserData>(id, level, rarity, range, false, 0));
    }
    EquipmentUserData& Piece(Brackenspire::EquipmentType id, Rarity rarity, int level, int range = 0) {
        return data->Inventory().Add(std::make_unique<EquipmentUserData>(id, level, rarity, range, false, 0));
    }
    // Can be called again after switching to another view, which the tests do to have the screen
    // read the user data anew.
    EquipmentMenuController& Show() {
        Views::Raise("ToEquipment");
        Runtime::Advance(5);
        return *Runtime::Active().FindObjectOfType<EquipmentMenuController>(true);
    }
    // Finds the tile that stands for a record, in the worn slots first and then in the grid.
    // Equipping moves gear between the two, so look the tile up again afterwards instead of
    // keeping the old reference.
    template <class Record>
    EquipmentItem& TileOf(EquipmentMenuController& screen, const Record& record) {
        for (auto& [part, tile] : screen.SelectedItems())
            if (tile && tile->Equiped() && Holds(*tile, record)) return *tile;
        for (const Ref<EquipmentItem>& tile : screen.EquipmentCollection())
            if (Holds(*tile, record)) return *tile;
        throw std::runtime_error("no tile");
    }
    // Compares addresses and not ids, so two weapons of the same kind are told apart. A tile of
    // the other kind fails the cast and gives false.
    static bool Holds(EquipmentItem& tile, const WeaponUserData& record) {
        auto* weapon = dynamic_cast<EquipmentItem_Weapon*>(&tile);
        return weapon && weapon->UserData == &record;
    }
    static bool Holds(EquipmentItem& tile, const EquipmentUserData& record) {
        auto* piece = dynamic_cast<EquipmentItem_Equipment*>(&tile);
        return piece && piece->UserData == &record;
    }
    // Returns the component on the popup, or null when no popup of that name is open or it is
    // already hiding.
    template <class T>
    static T* Open(const std::string& name) {
        for (Popup* popup : Popups::Open())
            if (popup->Object().Name() == name && !popup->IsHiding()) return popup->Object().Get<T>();
        return nullptr;
    }
    // Throws when the popup is missing, so the test ends here with a clear message instead of
    // going on with a null pointer.
    EquipmentItemPopup& OpenGear(EquipmentItem& tile) {
        tile.UseItem();
        Runtime::Advance(30);
        auto* popup = Open<EquipmentItemPopup>("EquipmentItemPopup");
        if (!popup) throw std::runtime_error("no gear popup");
        return *popup;
    }
    // Needs the gear popup from OpenGear to be open, since the recycle popup is reached from it.
    EquipmentRecyclePopup& OpenRecycle(EquipmentItemPopup& gear) {
        gear.OpenRecyclePopup();
        Runtime::Advance(30);
        auto* popup = Open<EquipmentRecyclePopup>("EquipmentRecyclePopup");
        if (!popup) throw std::runtime_error("no recycle popup");
        return *popup;
    }
    int Gold() const { return data->Wallet().Get(CurrencyType::Gold); }

    fs::path folder;
    SOUserData* data = nullptr;
};

TEST_F(EquipmentScreen, BothLevelUpsReportTheLevelsReachedAgainstTheLevelsThereAre) {
    WeaponUserData& launcher = Weapon(Brackenspire::WeaponType::NutLauncher, Rarity::Common, 0);
    launcher.Equip();
    data->Inventory().BodyParts().Set(BodyPart::Weapon, 100);
    // The first three level-ups cost 200, 235 and 280 gold, so these 715 lead from stored level 0
    // to 3 and no further.
    data->Wallet().Set(CurrencyType::Gold, 200 + 235 + 280);
    auto& screen = Show();
    std::vector<std::pair<int, int>> reported;
    EquipmentItemPopup::OnItemUpgraded.Add(&screen.Object(),
                                           [&](int level, int max) { reported.emplace_back(level, max); });
    auto& gear = OpenGear(TileOf(screen, launcher));
    // One step takes the displayed level from 1 to 2, and the second button spends the rest to
    // reach 4. Each press reports once, with the level reached, even when it climbs several
    // levels.
    gear.LevelUp();
    gear.LevelUpMax();
    EXPECT_EQ(launcher.Level(), 3) << "as far as the gold went";
    data->Wallet().Set(CurrencyType::Gold, 1000000);
    // The wallet was filled behind the popup's back, so its prices are refreshed before the next
    // press.
    gear.UpdatePointsAndPrice();
    gear.LevelUpMax();
    // The top is stored as 9 and displayed as 10, which is why the last report is a pair of equal
    // numbers.
    EXPECT_EQ(launcher.Level(), 9);
    const std::vector<std::pair<int, int>> expected{{2, 10}, {4, 10}, {10, 10}};
    EXPECT_EQ(reported, expected) << "equal only at the top, whichever button got there";
    EXPECT_EQ(gear.itemLevel->text, "Level: 10/10");
}

TEST_F(EquipmentScreen, TheLevelReadsAlikeBeforeAndAfterALevelUpForWeaponsAndPieces) {
    WeaponUserData& launcher = Weapon(Brackenspire::WeaponType::NutLauncher, Rarity::Common, 0);
    launcher.Equip();
    EquipmentUserData& gloves = Piece(Brackenspire::EquipmentType::Galactic_Gloves, Rarity::Common, 0);
    data->Inventory().BodyParts().Set(BodyPart::Weapon, 100);
    data->Inventory().BodyParts().Set(BodyPart::Gloves, 100);
    data->Wallet().Set(CurrencyType::Gold, 1000000);
    auto& screen = Show();
    // Both tiles are looked up before the first popup opens, so the second round relies on its
    // tile surviving the level-up in the first.
    for (EquipmentItem* tile : {&TileOf(screen, launcher), &TileOf(screen, gloves)}) {
        auto& gear = OpenGear(*tile);
        const std::string top = std::to_string(gear.MaxLevel());
        EXPECT_EQ(gear.itemLevel->text, "Level: 1/" + top);
        gear.LevelUp();
        EXPECT_EQ(gear.itemLevel->text, "Level: 2/" + top);
        // The popup has to be gone before the next round, or Open could find the one that belongs
        // to the previous tile.
        Popups::Top()->Hide();
        Runtime::Advance(30);
    }
}

TEST_F(EquipmentScreen, TheLifeCounterStartsFromTheSurvivorsOwnLife) {
    Weapon(Brackenspire::WeaponType::NutLauncher, Rarity::Common, 0).Equip();
    auto& screen = Show();
    const std::string life = screen.lifeCounter->text;
    EXPECT_EQ(life, "100") << "no life piece worn: the survivor's base life";
    // Equipped through the inventory while the screen is showing. Leaving for another view and
    // coming back makes the counter take it in.
    data->Inventory().Equip(&Piece(Brackenspire::EquipmentType::StarDust_Belt, Rarity::Common, 0));
    Views::Raise("ToBattle");
    Runtime::Advance(5);
    EXPECT_GT(std::stoi(Show().lifeCounter->text), 100) << "and a belt adds to it";
}

TEST_F(EquipmentScreen, TheLockerAndTheSurvivorScreenShowOneLifeForOneSurvivor) {
    Weapon(Brackenspire::WeaponType::NutLauncher, Rarity::Common, 0).Equip();
    data->Inventory().Equip(&Piece(Brackenspire::EquipmentType::StarDust_Belt, Rarity::Common, 2));
    data->Progress().QA_SetLevel(5);
    data->Survivor().Set(data->Survivor().SelectedSurvivor(), 3);
    // Copied as text before the view changes, so the two screens can be compared afterwards.
    const std::string locker = Show().lifeCounter->text;
    Views::Raise("ToCharacterCustomization");
    Runtime::Advance(5);
    auto* survivor = Runtime::Active().FindObjectOfType<CharacterCustomizationController>(true);
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(survivor->Object().Find("Card/Life/Value")->Get<Text>()->text, locker);
    EXPECT_GT(std::stoi(locker), 100 + 15) << "the survivor's own life, its level's and the belt's";
}

TEST_F(EquipmentScreen, ATooDearLevelUpSaysSoAndChangesNothing) {
    WeaponUserData& launcher = Weapon(Brackenspire::WeaponType::NutLauncher, Rarity::Common, 0);
    launcher.Equip();
    // Gold is not the obstacle, as the first level-up costs 200. The weapon also needs 2 parts and
    // the profile has none, and that alone must block the level-up without taking any gold.
    data->Wallet().Set(CurrencyType::Gold, 9500);
    auto& screen = Show();
    auto& gear = OpenGear(TileOf(screen, launcher));
    EXPECT_EQ(gear.GetpartsCostText(), "<color=red>0</color>/2");
    gear.LevelUp();
    EXPECT_EQ(launcher.Level(), 0);
    EXPECT_EQ(Gold(), 9500);
    // The amount owned turns red when it falls short of the price. It is shortened when large,
    // 15000 to 15.0K and 2500000 to 2.5M, while 9500 and the price itself are written out in full.
    EXPECT_EQ(EquipmentItemPopup::CostText(9500, 12000), "<color=red>9500</color>/12000");
    EXPECT_EQ(EquipmentItemPopup::CostText(15000, 12000), "15.0K/12000");
    EXPECT_EQ(EquipmentItemPopup::CostText(2500000, 12), "2.5M/12");
}

TEST_F(EquipmentScreen, ARarityResetPaysItsWildcardsOnceAndClosesTheRecyclePopup) {
    WeaponUserData& launcher = Weapon(Brackenspire::WeaponType::NutLauncher, Rarity::Common, 0);
    launcher.Equip();
    EquipmentUserData& gloves = Piece(Brackenspire::EquipmentType::Galactic_Gloves, Rarity::Epic, 4, 2);
    // Has the same rarity and body part as the coming refund, so the two must merge into one
    // stack.
    data->Inventory().Add(std::make_unique<WildcardUserData>(Rarity::Epic, BodyPart::Gloves, 1));
    auto& screen = Show();
    auto& gear = OpenGear(TileOf(screen, gloves));
    auto& recycle = OpenRecycle(gear);
    ASSERT_EQ(recycle.WildcardPrice().size(), 1u);
    const int refund = recycle.WildcardPrice()[0].Count();
    EXPECT_EQ(refund, 2) << "the rows of steps 1 and 0 of the Epic table";
    // The second call stands for a double press while the popup is closing. It must pay nothing,
    // so the stack ends at 1 + 2 = 3.
    recycle.RecycleRarity();
    recycle.RecycleRarity();
    Runtime::Advance(30);
    EXPECT_EQ(Open<EquipmentRecyclePopup>("EquipmentRecyclePopup"), nullptr);
    const auto stacks = data->Inventory().Wildcards();
    ASSERT_EQ(stacks.size(), 1u) << "added to the stack already held";
    EXPECT_EQ(stacks[0]->Count(), 1 + refund);
    EXPECT_EQ(gloves.Level(), 0);
    EXPECT_EQ(gloves.RarityRange(), 0);
}

TEST_F(EquipmentScreen, RecyclingATopLevelPieceOpensItsLevelsAgainUnderItsNewTop) {
    WeaponUserData& launcher = Weapon(Brackenspire::WeaponType::NutLauncher, Rarity::Common, 0);
    launcher.Equip();
    // Stored level 49 is displayed as 50, the top for range 2, so the piece starts with nothing
    // left to level.
    EquipmentUserData& gloves = Piece(Brackenspire::EquipmentType::Galactic_Gloves, Rarity::Epic, 49, 2);
    auto& screen = Show();
    auto& gear = OpenGear(TileOf(screen, gloves));
    EXPECT_EQ(gear.MaxLevel(), 50);
    EXPECT_FALSE(gear.levelUpButton->Object().ActiveSelf()) << "at the top";
    const int before = Gold();
    // Worked out before recycling, because the piece drops to level 0 and the price for its old
    // level could no longer be read from its state.
    const auto refund = TileOf(screen, gloves).GetRecyclePrice(49);
    ASSERT_TRUE(refund.has_value());
    OpenRecycle(gear).RecycleRarity();
    Runtime::Advance(30);
    EXPECT_EQ(Gold(), before + refund->Gold);
    EXPECT_EQ(gear.MaxLevel(), 30) << "range 0 of Epic opens 30 levels";
    EXPECT_EQ(gear.itemLevel->text, "Level: 1/30");
    EXPECT_TRUE(gear.levelUpButton->Object().ActiveSelf());
    // Being active is not enough: both level-up buttons must also be back at full opacity.
    EXPECT_FLOAT_EQ(gear.levelUpCanvasGroup->alpha, 1.f);
    EXPECT_FLOAT_EQ(gear.LevelUpMaxCanvasGroup->alpha, 1.f);
}

TEST_F(EquipmentScreen, ALevelResetPaysBackEveryEntryUpToItsLevelGoldFirst) {
    // Stored level 4 means four level-ups were paid for, and all four come back: 200 + 235 + 280 +
    // 330 = 1045 gold and 2 + 2 + 3 + 3 = 10 parts.
    WeaponUserData& launcher = Weapon(Brackenspire::WeaponType::NutLauncher, Rarity::Common, 4);
    launcher.Equip();
    auto& screen = Show();
    std::vector<Product> shown;
    // Copies the list, since the pointer is only looked at during the call; a null list leaves the
    // copy empty.
    ChestOpenPopup::OnChestPopupClosed.Add(&screen.Object(), [&](const std::vector<Product>* rewards) {
        if (rewards) shown = *rewards;
    });
    auto& gear = OpenGear(TileOf(screen, launcher));
    OpenRecycle(gear).RecycleLevel();
    Runtime::Advance(30);
    EXPECT_EQ(launcher.Level(), 0);
    EXPECT_EQ(Gold(), 200 + 235 + 280 + 330);
    EXPECT_EQ(data->Inventory().BodyParts().Get(BodyPart::Weapon), 2 + 2 + 3 + 3);
    // A common weapon at level 0 has nothing left to give back, so the button goes.
    EXPECT_FALSE(gear.recycleButton->Object().ActiveSelf());
    // The topmost popup is now the one showing the refund. Hiding it fires the closing event that
    // fills the copy checked below.
    Popups::Top()->Hide();
    Runtime::Advance(30);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].type, Product::Type::Gold);
    EXPECT_EQ(shown[1].type, Product::Type::EquipmentPart);
}

TEST_F(EquipmentScreen, EquippingMovesTheOldPieceBackAndCountsOnlyEpicOnes) {
    // The mix matters: worn are an epic weapon, common gloves and legendary armour, with epic
    // gloves waiting in the grid. After the swap two epic pieces are worn, and the armour must not
    // make it three.
    WeaponUserData& launcher = Weapon(Brackenspire::WeaponType::NutLauncher, Rarity::Epic, 0);
    launcher.Equip();
    EquipmentUserData& first = Piece(Brackenspire::EquipmentType::StarDust_Gloves, Rarity::Common, 0);
    first.Equip();
    EquipmentUserData& second = Piece(Brackenspire::EquipmentType::Galactic_Gloves, Rarity::Epic, 0);
    Piece(Brackenspire::EquipmentType::Galactic_Armor, Rarity::Legendary, 0).Equip();
    auto& screen = Show();
    std::vector<int> epics;
    int equipped = 0;
    EquipmentMenuController::OnEpicItemEquiped.Add(&screen.Object(), [&](int count) { epics.push_back(count); });
    EquipmentMenuController::OnItemEquiped.Add(&screen.Object(), [&] { ++equipped; });
    // One call does both jobs: on gear that is not worn it equips it and sends the piece in that
    // slot back to the grid.
    OpenGear(TileOf(screen, second)).EquipAndUnequip();
    EXPECT_TRUE(second.Equiped());
    EXPECT_FALSE(first.Equiped());
    EXPECT_EQ(equipped, 1);
    EXPECT_EQ(epics, std::vector<int>{2}) << "the weapon and the gloves; the legendary armour does not count";
    // Compares the tile objects themselves: the slot must hold the very tile that represents the
    // new gloves.
    EXPECT_EQ(&*screen.SelectedItems()[BodyPart::Gloves], &TileOf(screen, second));
    bool back = false;
    for (const Ref<EquipmentItem>& tile : screen.EquipmentCollection()) back = back || Holds(*tile, first);
    EXPECT_TRUE(back) << "the old pair is back in the grid";
}

TEST_F(EquipmentScreen, FourPressesOfTheSortButtonComeBackToTheFirstOrder) {
    // The equipped launcher stays out of the grid, leaving three tiles with stored levels 1, 5 and
    // 2.
    Weapon(Brackenspire::WeaponType::NutLauncher, Rarity::Common, 0).Equip();
    Weapon(Brackenspire::WeaponType::Sword, Rarity::Rare, 1);
    Piece(Brackenspire::EquipmentType::StarDust_Gloves, Rarity::Common, 5);
    Piece(Brackenspire::EquipmentType::Galactic_Necklace, Rarity::Epic, 2);
    auto& screen = Show();
    // The three levels all differ, so this list of numbers identifies the order of the tiles
    // without a doubt.
    auto levels = [&] {
        std::vector<int> order;
        for (const Ref<EquipmentItem>& tile : screen.EquipmentCollection()) order.push_back(tile->LevelOrder);
        return order;
    };
    const auto first = levels();
    EXPECT_EQ(screen.sortCriteriaText->text, "By level") << "it names the order the next press applies";
    screen.SortEquipmentCollection(true);
    EXPECT_EQ(levels(), (std::vector<int>{5, 2, 1}));
    EXPECT_EQ(screen.sortCriteriaText->text, "By rarity");
    // With the press above this makes four, which takes the criterion round to 0 and the tiles
    // back to their first order.
    for (int press = 0; press < 3; ++press) screen.SortEquipmentCollection(true);
    EXPECT_EQ(screen.SortCriteria(), 0);
    EXPECT_EQ(levels(), first);
}

TEST_F(EquipmentScreen, HidingTheScreenEquipsAWeaponWhenNoneIsEquipped) {
    WeaponUserData& launcher = Weapon(Brackenspire::WeaponType::NutLauncher, Rarity::Common, 0);
    launcher.Equip();
    auto& screen = Show();
    // The launcher is worn, so the same button takes it off and leaves no weapon equipped.
    OpenGear(TileOf(screen, launcher)).EquipAndUnequip();
    EXPECT_FALSE(launcher.Equiped());
    // Leaving the view is what triggers the fallback. The launcher is the only weapon there is, so
    // it must be the one put back on.
    Views::Raise("ToBattle");
    Runtime::Advance(5);
    EXPECT_TRUE(launcher.Equiped());
}

// The badge asks the survivor screen's own rule: a survivor never rises past the user level.
TEST_F(EquipmentScreen, TheSurvivorBadgeShowsOnlyForALevelUpTheSurvivorScreenWouldAllow) {
    Weapon(Brackenspire::WeaponType::NutLauncher, Rarity::Common, 0).Equip();
    data->Progress().QA_Unlock(Brackenspire::Feature::CharacterCustomization);
    // Both currencies are plentiful, so the level rule alone decides whether the badge shows.
    data->Wallet().Set(CurrencyType::Gold, 1000000);
    data->Wallet().Set(CurrencyType::Essences, 1000);
    auto& survivors = Assets::Load<Brackenspire::Data::Survivors::SOSurvivors>("data/survivors/survivors");
    // At user level 3 a survivor of level 3 has caught up and one of level 2 may still rise. At 0
    // and 0 there is no room either.
    for (auto [userLevel, survivorLevel, shown] : {std::tuple{3, 3, false}, {3, 2, true}, {0, 0, false}}) {
        data->Progress().QA_SetLevel(userLevel);
        data->Survivor().Set(data->Survivor().SelectedSurvivor(), survivorLevel);
        auto& screen = Show();
        EXPECT_EQ(screen.characterCustomizationUpgradeNotification->Object().ActiveSelf(), shown)
            << userLevel << " " << survivorLevel;
        EXPECT_EQ(Brackenspire::Data::User::SurvivorCanLevelUp(survivorLevel, userLevel, survivors), shown);
        // Leaves the screen so that Show in the next round opens it afresh with the new levels.
        Views::Raise("ToBattle");
        Runtime::Advance(5);
    }
    // A user level of 1000 lifts the other limit, so only the end of the survivor catalogue can
    // refuse here.
    EXPECT_FALSE(Brackenspire::Data::User::SurvivorCanLevelUp(survivors.MaxLevel(), 1000, survivors))
        << "never past the last level";
}

TEST(RewardFlight, IconCountsShrinkForLargeAmounts) {
    // Up to 19 each unit gets its own icon. From 20 on, the listed values fit a division by the
    // number of whole tens, rounded down: 25 / 2 = 12, 39 / 3 = 13 and 100 / 10 = 10. Zero and
    // negative amounts give no icon.
    for (auto [amount, icons] :
         {std::tuple{0, 0}, {1, 1}, {19, 19}, {20, 10}, {25, 12}, {29, 14}, {39, 13}, {100, 10}, {-5, 0}})
        EXPECT_EQ(RewardsToBackpackpopup::GetCount(amount), icons) << amount;
}

TEST_F(EquipmentScreen, RewardsOfNothingFlyNowhereAndRealOnesLandAndClose) {
    auto& controller = *Runtime::Active().FindObjectOfType<RewardsToBackpackController>(true);
    // Each entry has an amount of 0, so there is no icon to fly and no popup may open.
    const std::vector<Product> nothing{Product(Product::Type::Gold, 0), Product(Product::Type::Keys, 0),
                                       Product(BodyPart::Boots, 0)};
    controller.ShowRewardsToBackpackPopup(&nothing);
    Runtime::Advance(5);
    EXPECT_EQ(Open<RewardsToBackpackpopup>("RewardsToBackpack"), nullptr)
        << "a popup would wait for a landing that never comes";
    const std::vector<Product> some{Product(Product::Type::Gold, 5), Product(Product::Type::Keys, 30),
                                    Product(Product::Type::Equipment, 1)};
    controller.ShowRewardsToBackpackPopup(&some);
    Runtime::Advance(2);
    auto* flight = Open<RewardsToBackpackpopup>("RewardsToBackpack");
    ASSERT_NE(flight, nullptr);
    // 5 gold make 5 icons and 30 keys make 30 / 3 = 10, which is already 15, so the equipment
    // entry adds none to the count.
    EXPECT_EQ(flight->ItemCount(), 15);
    EXPECT_TRUE(flight->backpack->ActiveSelf());
    Runtime::Advance(60 * 4);
    EXPECT_EQ(Open<RewardsToBackpackpopup>("RewardsToBackpack"), nullptr) << "gone after the last landing";
    // The count of open flight popups must return to 0 as well, or code that reads it would
    // believe that one is still running.
    EXPECT_EQ(Drovenix::AppState::Get().rewardsToBackpackPopups, 0);
}

}  // namespace
}  // namespace Drovenix::UI
