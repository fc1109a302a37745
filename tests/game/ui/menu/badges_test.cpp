/*
 * Checks when the dots and counters on the menu's buttons light up. Each test builds the main menu
 * over a freshly loaded profile, changes the wallet, inventory, shop or mission data, has the
 * badge look again and reads its Dot child. Some badges are asked directly, some are reached
 * through an event, and some are switched off and on so that they count again. The data sits in
 * shared assets, which are unloaded after each test to keep changes from leaking into the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/sprite.h"
#include "engine/storage/device_store.h"
#include "engine/ui/view.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/app_state.h"
#include "game/data/catalogues/so_gear.h"
#include "game/data/catalogues/so_gear_library.h"
#include "game/data/so_system_data.h"
#include "game/data/user/missions/so_missions.h"
#include "game/data/user/rewards/so_level_chests.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/shop/virtual_offers.h"
#include "game/ui/evolution/level_chests_menu.h"
#include "game/ui/forge/equipment_forge_controller.h"
#include "game/ui/menu/main/gear_notifications.h"
#include "game/ui/menu/main/notifications.h"
#include "game/ui/menu/main/popups/pending_rewards_popup_launcher.h"
#include "support/game_content.h"

namespace Drovenix::UI {
namespace {

namespace fs = std::filesystem;
using Brackenspire::Feature;
using Brackenspire::Data::BodyPart;
using Brackenspire::Data::CurrencyType;
using Brackenspire::Data::Rarity;
using Brackenspire::Data::User::EquipmentUserData;
using namespace Brackenspire::Vantorel::Shop;

/// The real main menu over a returning player's profile, its badges found by class.
class MenuBadges : public ::testing::Test {
protected:
    // The order matters: the store is in place before the profile is loaded, and the profile is
    // ready before the menu is built over it. The folder carries the process id, so test programs
    // running side by side do not share a store.
    void SetUp() override {
        test::UseGameContent();
        Atlases::Reload();
        folder = fs::temp_directory_path() / ("menu-badges-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        DeviceStore::Install(KeyValueStore::Open((folder / "device.sqlite").string()));
        // Marks the pending popups as already shown, so they do not open over the menu while its
        // badges are tested.
        Drovenix::AppState::Get().pendingPopupsShown = true;
        data = &Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data();
        data->Reset();
        data->Load();
        data->Progress().SetTutorialStep(Brackenspire::TutorialStep::EquipFirstWeapon);
        // A locked tab shows no dot, so the tabs under test are unlocked first. Gold starts at 0
        // to keep price checks dark until a test pays in.
        for (Feature feature : {Feature::Evolution, Feature::Shop, Feature::Equipment})
            data->Progress().QA_Unlock(feature);
        data->Wallet().Set(CurrencyType::Gold, 0);
        Runtime::ResetActive("MainMenu");
        Runtime::BuildScene(Runtime::Active(), "scenes/MainMenu");
        Runtime::Advance(5);
    }
    // The scene goes before the assets its objects use, and the store is uninstalled before the
    // folder that holds its file is deleted.
    void TearDown() override {
        // Tests change the shared profile (a returning player's, its gear and wallet): it is loaded afresh for the
        // next.
        Runtime::ResetActive();
        Assets::UnloadAll();
        DeviceStore::Uninstall();
        fs::remove_all(folder);
    }
    // Looks a badge up by its class. A missing one throws, so the test fails with a message
    // instead of going on with a null pointer.
    template <class T>
    static T& Badge() {
        T* found = Runtime::Active().FindObjectOfType<T>(true);
        if (!found) throw std::runtime_error("no such badge in the menu");
        return *found;
    }
    // Tells whether the badge's dot is switched on, by the dot's own flag, so the state of the
    // objects above it plays no part.
    template <class T>
    static bool Dot() {
        SceneObject* dot = Badge<T>().Object().Find("Dot");
        if (!dot) throw std::runtime_error("the badge has no dot");
        return dot->ActiveSelf();
    }
    /// The next level of the worn nut launcher, as its table asks.
    static Brackenspire::Data::Items::ProgressionData NextLauncherLevel() {
        // The prices come from the shipped table, so the cases built from them stay on the
        // boundary when the table is rebalanced.
        auto& weapons = Assets::Load<Brackenspire::Data::Items::SOWeapons>("data/gear/weapons");
        return weapons.GetWeapon(Brackenspire::WeaponType::NutLauncher)
            ->GetRarity(Rarity::Common)
            ->GetFullProgression(0)
            .at(1);
    }
    void Parts(int weapon) { data->Inventory().BodyParts().Set(BodyPart::Weapon, weapon); }

    fs::path folder;
    Brackenspire::Data::User::SOUserData* data = nullptr;
};

TEST_F(MenuBadges, TheGearTabLightsOnlyWhenGoldAndWeaponPartsBothExceedTheNextLevel) {
    const auto next = NextLauncherLevel();
    auto& badge = Badge<EquipmentNotification>();
    struct Case {
        int gold, parts;
        bool lit;
    };
    // Both amounts must be above the price, not merely equal to it. For a level of 100 gold and 10
    // parts, 100 gold with 15 parts stays dark, 101 with 15 lights up, and 101 with 10 is dark
    // again.
    for (const Case& c :
         {Case{next.GoldPrice(), next.PartPrice() + 5, false}, Case{next.GoldPrice() + 1, next.PartPrice() + 5, true},
          Case{next.GoldPrice() + 1, next.PartPrice(), false}}) {
        data->Wallet().Set(CurrencyType::Gold, c.gold);
        Parts(c.parts);
        badge.CheckUpgrades();
        EXPECT_EQ(Dot<EquipmentNotification>(), c.lit) << c.gold << " gold, " << c.parts << " parts";
    }
    data->Progress().Reset();
    badge.CheckUpgrades();
    EXPECT_FALSE(Dot<EquipmentNotification>()) << "no dot on a locked tab";
}

TEST_F(MenuBadges, AWornPieceIsJudgedByTheWeaponPartsItDoesNotUse) {
    // All weapons are removed, so the worn nut launcher cannot light the badge and the belt alone
    // is judged.
    for (auto* weapon : data->Inventory().Weapons()) data->Inventory().Remove(*weapon);
    EquipmentUserData& vest = data->Inventory().Add(std::make_unique<EquipmentUserData>(
        Brackenspire::EquipmentType::StarDust_Belt, 0, Rarity::Common, 0, false, 0));
    data->Inventory().Equip(&vest);
    // Gold is plentiful throughout, which leaves the parts to decide. With 100 belt parts and 0
    // weapon parts nothing is found; raising the weapon parts to 100 is the one change that turns
    // the answer.
    data->Wallet().Set(CurrencyType::Gold, 100000);
    auto& parts = data->Inventory().BodyParts();
    parts.Set(BodyPart::Belt, 100);
    parts.Set(BodyPart::Weapon, 0);
    auto& badge = Badge<EquipmentNotification>();
    badge.CheckUpgrades();
    EXPECT_FALSE(badge.UpgradeFound()) << "belt parts do not count";
    parts.Set(BodyPart::Weapon, 100);
    badge.CheckUpgrades();
    EXPECT_TRUE(badge.UpgradeFound());
}

TEST_F(MenuBadges, AMergeAllChecksOnlyUpgradesAndTheForgeShowsTheLastMergeCheck) {
    // Six equal Rare belts of range 0 make a merge possible, so a flag that stays false shows that
    // no search was made.
    for (int i = 0; i < 6; ++i)
        data->Inventory().Add(std::make_unique<EquipmentUserData>(Brackenspire::EquipmentType::StarDust_Belt, 0,
                                                                  Rarity::Rare, 0, false, 0));
    Drovenix::AppState::Get().mergeAvailable = false;
    EquipmentForgeController::OnMerged(true);
    EXPECT_FALSE(Drovenix::AppState::Get().mergeAvailable) << "a merge-all does not look for merges";
    EquipmentForgeController::OnMerged(false);
    EXPECT_TRUE(Drovenix::AppState::Get().mergeAvailable);
    EXPECT_TRUE(Dot<EquipmentNotification>());

    SceneObject& forge = Badge<ForgeNotification>().Object();
    // Switching the badge off and on makes it read the stored result of the last merge check
    // again.
    forge.SetActive(false);
    forge.SetActive(true);
    EXPECT_TRUE(Dot<ForgeNotification>());
}

TEST_F(MenuBadges, TheEvolutionTabLightsWhileTheNextElementCanBeBought) {
    auto& badge = Badge<EvolutionNotification>();
    EXPECT_FALSE(Dot<EvolutionNotification>());
    // No check is called after this change: the badge has to hear of it from the wallet. With 100
    // gold it lights and with 99 it does not, so the exact amount is enough here, unlike on the
    // gear tab.
    data->Wallet().Set(CurrencyType::Gold, 100);
    EXPECT_TRUE(Dot<EvolutionNotification>()) << "the wallet's change is heard";
    data->Wallet().Set(CurrencyType::Gold, 99);
    badge.Check();
    EXPECT_FALSE(Dot<EvolutionNotification>());
}

TEST_F(MenuBadges, TheShopTabCountsTheDealTheCratesAndTheGoldOfferByTheirRules) {
    auto& shop = Badge<ShopNotification>();
    auto& crates = Assets::Load<Products::SOCrateProducts>("data/shop/crates");
    auto& daily = Assets::Load<Products::SODailyProducts>("data/shop/daily");
    auto& gold = Assets::Load<Products::SOGoldProducts>("data/shop/gold");
    // Builds a crate with a single cost, so each case below differs only in currency, amount and
    // times taken.
    const auto crate = [](CurrencyType type, int amount, int timesPurchased) {
        Products::CrateProduct product;
        TimedCost cost;
        cost.type = type;
        cost.amount = amount;
        cost.timesPurchased = timesPurchased;
        product.costs = {cost};
        return product;
    };
    // There are gems enough for the crate priced at 300, so it is the kind of price, not a lack of
    // money, that keeps it from counting.
    data->Wallet().Set(CurrencyType::Gems, 100000);
    crates[0].SetProduct(crate(CurrencyType::Gems, 300, 0));
    EXPECT_FALSE(shop.HasCrates()) << "a gems price never counts";
    crates[0].SetProduct(crate(CurrencyType::Time, 3600, 0));
    EXPECT_TRUE(shop.HasCrates()) << "a wait never taken";
    EXPECT_TRUE(Dot<ShopNotification>());
    crates[0].SetProduct(crate(CurrencyType::Time, 3600, 1));
    EXPECT_FALSE(shop.HasCrates());

    Products::DailyProduct deal;
    deal.cost = Cost(CurrencyType::Time, 60);
    deal.timesPurchased = 3;
    daily[0].SetProduct(deal);
    EXPECT_FALSE(shop.HasDaylies()) << "a timed deal taken three times";
    deal.timesPurchased = 0;
    daily[0].SetProduct(deal);
    EXPECT_TRUE(shop.HasDaylies());

    Products::GoldProduct offer;
    // The gold offer still counts after one purchase and stops at the second.
    for (auto [times, counts] : {std::tuple{1, true}, {2, false}}) {
        offer.timesPurchased = times;
        gold[0].SetProduct(offer);
        EXPECT_EQ(shop.HasGold(), counts) << times;
    }
    // The daily deal set above is still untaken and would count in an open shop, so the dot goes
    // out because of the lock.
    data->Progress().Reset();
    shop.CheckDaylies();
    EXPECT_FALSE(Dot<ShopNotification>()) << "nothing while the shop is locked";
}

TEST_F(MenuBadges, TheChestsButtonCountsTheReadyChestsAndOpensTheirScreen) {
    auto& chests = Assets::Load<Brackenspire::Data::User::SOLevelChests>("data/user/level_chests");
    // The bosses are marked after the menu was built, so the badge is switched off and on below to
    // count them.
    chests.MarkBoss(1, 0);
    chests.MarkBoss(1, 1);
    auto& badge = Badge<ChestsButtonNotificationCounter>();
    badge.Object().SetActive(false);
    badge.Object().SetActive(true);
    EXPECT_TRUE(Dot<ChestsButtonNotificationCounter>());
    EXPECT_EQ(badge.Object().Find("Dot/Count")->Get<eng::Text>()->text, "2");
    chests.ClaimChest(0);
    // Called by hand after each claim, as the signal on which the badge counts again. The number
    // goes from 2 to 1, and at 0 the dot itself goes out.
    LevelChestsMenu::OnLevelChestClaimed();
    EXPECT_EQ(badge.Object().Find("Dot/Count")->Get<eng::Text>()->text, "1");
    chests.ClaimChest(1);
    LevelChestsMenu::OnLevelChestClaimed();
    EXPECT_FALSE(Dot<ChestsButtonNotificationCounter>());

    badge.Object().Get<eng::Button>()->Press();
    Runtime::Advance(10);
    ASSERT_NE(eng::Views::Current(), nullptr);
    EXPECT_EQ(eng::Views::Current()->Object().Name(), "LevelChests");
}

// A mission counts once its counter reaches its goal and a medal chest once
// the medals reach it, each until it is claimed; the chests stand in rising
// cost, so the first one out of reach ends them.
TEST_F(MenuBadges, TheMissionsButtonCountsWhatIsDoneOrReachedAndNotYetClaimed) {
    using Drovenix::Data::SOSystemData;
    constexpr int LogIn = 34;  // a daily counter that is always 1
    auto& tables = Assets::Load<SOSystemData>("data/system/system_data");
    // With the counter at 1, the goals 1, 2 and 1 make the first and third missions done and the
    // second not. The weekly and achievement tables are cleared so that daily entries alone are
    // counted.
    tables.DailyMissions = {{LogIn, "", 1, {}}, {LogIn, "", 2, {}}, {LogIn, "", 1, {}}};
    tables.WeeklyMissions.clear();
    tables.ArchivementMissions.clear();
    tables.DailyMissionsChests = {{10, 0, {}}, {20, 0, {}}, {30, 0, {}}};
    tables.WeeklyMissionsChests.clear();
    auto& daily = data->Missions().Daylies();
    daily.ClaimedMissions().fill(false);
    daily.ClaimedChests().fill(false);
    // With 20 medals the chests costing 10 and 20 are reached, the second exactly, and the one
    // costing 30 is not.
    daily.SetMedals(20);
    auto& badge = Badge<MissionsNotificationCounter>();

    badge.Recount();
    EXPECT_EQ(badge.LastCount(), 2 + 2) << "the first and third missions, the first two chests";
    daily.ClaimedMissions()[2] = true;
    daily.ClaimedChests()[0] = true;
    badge.Recount();
    EXPECT_EQ(badge.LastCount(), 1 + 1);
    // The first chest is already claimed, yet its new cost of 40 against 20 medals still ends the
    // row. The second chest, reached and unclaimed, is therefore no longer counted, and one
    // mission is left.
    tables.DailyMissionsChests[0].MedalCost = 40;
    badge.Recount();
    EXPECT_EQ(badge.LastCount(), 1) << "a chest out of reach ends the row";
}

}  // namespace
}  // namespace Drovenix::UI
