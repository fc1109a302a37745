/*
 * Follows rewards from the moment they are claimed to what the player sees: daily and login
 * chests, challenge tiles, ranking rows, last week's ranking prize and the tutorial's crate step.
 * The tests build popups and panels from the game's templates, call the methods a touch would
 * reach, then compare the widgets with the profile. Profile and reward tables are shared assets,
 * so a test writes the values it needs before it creates or shows the screen that reads them.
 * Claims are often made twice, because a repeated press must not pay again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "engine/assets/content.h"
#include "engine/core/json_io.h"
#include "engine/render/sprite.h"
#include "engine/scene/runtime.h"
#include "engine/ui/popup.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/data/so_system_data.h"
#include "game/data/user/body_parts_user_data.h"
#include "game/data/user/challenges/so_challenges.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/shop/ranking/so_vantorel_ranking.h"
#include "game/shop/virtual_offers.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/events/challenges/challenge_cards.h"
#include "game/ui/events/challenges/daily_challenge.h"
#include "game/ui/events/claims.h"
#include "game/ui/events/login/daily_rewards_chests.h"
#include "game/ui/events/ranking/ranking.h"
#include "game/ui/menu/main/tutorial_manager.h"
#include "game/ui/menu/popup_manager.h"
#include "support/game_content.h"

namespace Drovenix::UI {
namespace {

using Brackenspire::Data::BodyPart;
using Brackenspire::Data::Product;
using Brackenspire::Data::User::SOUserData;

/// A menu scene of its own with a popup queue and a fresh profile of the
/// real player asset, which stays unsigned (id 0), so nothing is sent.
class Claims : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGameContent();
        Content::AddSearchRoot(std::filesystem::path(BRACKEN_TEST_CONTENT));
        Atlases::Reload();
        Runtime::ResetActive("Menu");
        Runtime::Active().CreateObject("Queue").Add<PopupManager>();
        player = &Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player");
        profile = &player->Data();
        // The profile belongs to a loaded asset and not to the scene, so resetting the scene does
        // not clear it. Without this, what one test granted could still be there in the next.
        profile->Reset();
        profile->Load();
    }
    void TearDown() override { Runtime::ResetActive(); }
    // Turns seconds into steps at sixty a second and drops any fraction: 1.5 runs 90 steps, while
    // 0.01 runs none.
    static void Seconds(double seconds) { Runtime::Advance(static_cast<int>(seconds * 60)); }
    // A popup on its way out counts as gone, so a test need not wait for its closing animation to
    // end. Returns null when no open popup of that name is left.
    static Popup* Shown(const std::string& name) {
        for (Popup* popup : Popups::Open())
            if (popup->Object().Name() == name && !popup->IsHiding()) return popup;
        return nullptr;
    }
    // Adds up the pieces of all six body parts, so a random draw can be checked by its total
    // without knowing which parts came up.
    static int PartsOwned(const SOUserData& data) {
        int total = 0;
        for (BodyPart part :
             {BodyPart::Necklace, BodyPart::Gloves, BodyPart::Armor, BodyPart::Belt, BodyPart::Boots, BodyPart::Weapon})
            total += data.Inventory().BodyParts().Get(part);
        return total;
    }

    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    SOUserData* profile = nullptr;
};

// The popup of a daily chest shows the body parts as they were drawn and
// granted: one stack per body part, not one copy of the reward's type per part.
TEST_F(Claims, ADailyChestShowsEachBodyPartItGrantsAndPaysOnce) {
    auto& tables = Assets::Load<Drovenix::Data::SOSystemData>("data/system/system_data");
    // Overwrites the first reward entry of the shared table, so the amounts expected below do not
    // depend on the game's own data. It has to happen before the panel is created.
    tables.DailyChallengeRewards.at(0).Rewards = {Product(Product::Type::EquipmentPart, 40),
                                                  Product(Product::Type::Gems, 10)};
    SceneObject& daily = Instantiate(Templates::Get("ui/events/challenges/daily_challenge"));
    daily.Find("Panel")->SetActive(true);
    // The boss is marked before the chest takes its state, because SetState is handed the reward
    // state that the profile holds at that moment.
    profile->DailyChallenges().MarkBoss(0);
    auto* chest = daily.Find("Panel/Board/Chests/Chest0")->Get<DailyChallengeChest>();
    chest->SetState(profile->DailyChallenges().Rewards()[0]);
    // Read before the claim, so the check is on the gain of 10 and not on whatever a new profile
    // starts with.
    const int gems = profile->Wallet().Get(Brackenspire::Data::CurrencyType::Gems);

    chest->Claim();
    // The second call must change nothing: 80 parts or 20 more gems would mean that the chest paid
    // twice.
    chest->Claim();

    Popup* popup = Shown("ChestRewards");
    ASSERT_NE(popup, nullptr);
    const auto& shownRewards = popup->Object().Get<HeldRewards>()->rewards;
    std::set<BodyPart> parts;
    int partCount = 0;
    for (const Product& reward : shownRewards)
        if (reward.type == Product::Type::EquipmentPart) {
            // insert reports false for a part already in the set, so two stacks of the same body
            // part fail here.
            EXPECT_TRUE(parts.insert(reward.part).second) << "one stack per body part";
            partCount += reward.amount;
        }
    EXPECT_EQ(partCount, 40);
    EXPECT_GT(parts.size(), 1u) << "forty draws over six parts land on more than one";
    EXPECT_EQ(PartsOwned(*profile), 40) << "what is shown is what was granted, once";
    EXPECT_EQ(profile->Wallet().Get(Brackenspire::Data::CurrencyType::Gems), gems + 10);
    EXPECT_EQ(profile->DailyChallenges().Rewards()[0], Brackenspire::Data::ClaimedState::Claimed);
}

// A chest's rewards panel is the only one of its track open: opening another
// chest's closes it, an open one closes itself two seconds later, and a chest
// that is off no longer answers the others.
TEST_F(Claims, OnlyOneChestOfATrackShowsItsRewardsAndOnlyForTwoSeconds) {
    SceneObject& calendar = Instantiate(Templates::Get("ui/events/login/rewards_popup"));
    calendar.Find("Panel")->SetActive(true);
    Seconds(0.1);
    auto chest = [&](int i) {
        return calendar.Find("Panel/Chests/Row/Chest" + std::to_string(i))->Get<DailyRewardsChest>();
    };
    auto open = [&](int i) { return chest(i)->Object().Find("Info")->ActiveSelf(); };

    chest(0)->ShowInfo();
    EXPECT_TRUE(open(0));
    chest(1)->ShowInfo();
    EXPECT_FALSE(open(0)) << "opening another chest's panel closes this one";
    EXPECT_TRUE(open(1));
    Seconds(1.5);
    chest(1)->ShowInfo();
    EXPECT_FALSE(open(1)) << "a second touch closes it";
    chest(1)->ShowInfo();
    // The first opening was 1.5 s before this one, so its two seconds run out 0.5 s into this
    // wait. The panel must still be open at 1.9 s, which shows that the old countdown no longer
    // counts, and be closed at 2.2 s.
    Seconds(1.9);
    EXPECT_TRUE(open(1)) << "the close waits two seconds from the last opening";
    Seconds(0.3);
    EXPECT_FALSE(open(1));

    chest(2)->ShowInfo();
    // Switching the chest off leaves its panel's own flag on. That flag would drop if the chest
    // still reacted when chest 3 opens.
    chest(2)->Object().SetActive(false);
    Seconds(0.1);
    chest(3)->ShowInfo();
    EXPECT_TRUE(chest(2)->Object().Find("Info")->ActiveSelf()) << "a chest that is off hears no other";
}

// Another player's alias is shown as it was written, its tags as plain text.
TEST_F(Claims, AChallengesRewardTilesShowRandomGearAndPartsAsTheyShowCurrencies) {
    using Type = Product::Type;
    Popup& popup = Popups::Get("ChallengePopup");
    ChallengePopup* board = popup.Object().Get<ChallengePopup>();
    ASSERT_NE(board, nullptr);
    // Mixes a plain currency with two random kinds, which name no particular item and still need
    // an icon and a rarity plate of their own.
    board->Setup(3, 0, {},
                 {Product(Type::Gems, 10), Product(Type::RandomEpic, 1), Product(Type::RandomEquipmentPart, 5)});
    popup.Show();
    Seconds(1);
    SceneObject* tiles = popup.Object().Find("Panel/Rewards");
    // Stops the test on a wrong count, since the loop below runs over the tiles found and would
    // pass without checking anything if there were none.
    ASSERT_EQ(tiles->ChildCount(), 3u);
    for (std::size_t i = 0; i < tiles->ChildCount(); ++i) {
        SceneObject& tile = tiles->Child(i);
        EXPECT_FALSE(tile.Find("Icon")->Get<Image>()->sprite.empty()) << "reward " << i;
        EXPECT_NE(tile.Get<Image>()->sprite, "ui/kit/tile_white") << "reward " << i << " on its rarity's plate";
    }
}

TEST_F(Claims, ARankingRowShowsAnAliasAsPlainText) {
    const SceneObject& view = Templates::Get("ui/events/ranking/ranking_view");
    auto& row = Instantiate(*view.Find("Models/Row")->Get<RankingElement>());
    row.Object().SetActive(true);
    SOVantorelRanking::RankingEntry entry;
    // Place 0 stands for no place and is shown as a dash instead of a number.
    entry.place = 0;
    entry.alias = "<color=red>Boss</color><size=300%>";
    entry.kills = 1500;
    row.Setup(entry);
    auto* name = row.Object().Find("Name")->Get<eng::Text>();
    // With rich text on, the tags would be taken as formatting, and a player could recolour or
    // enlarge the row through an alias. The text itself is kept unchanged, tags included.
    EXPECT_FALSE(name->richText);
    EXPECT_EQ(name->text, entry.alias);
    EXPECT_EQ(row.Object().Find("Place/Value")->Get<eng::Text>()->text, "-");
    EXPECT_EQ(row.Object().Find("Kills/Value")->Get<eng::Text>()->text, "1.5K");
}

TEST_F(Claims, KillCountsShortenWithOneDecimal) {
    // The unit is picked before rounding: 999,999 is still below a million, so it is divided by a
    // thousand and 999.999 rounds to 1000.0K. Unlike item amounts, the decimal stays even when it
    // is zero.
    const std::pair<int, const char*> cases[] = {
        {999, "999"}, {1000, "1.0K"}, {999'999, "1000.0K"}, {1'000'000, "1.0M"}};
    for (auto [kills, shown] : cases) EXPECT_EQ(RankingElement::FormatKills(kills), shown) << kills;
}

// The rewards popup of last week leaves through the popup framework, so the
// queue behind it goes on, and a second press claims nothing more.
TEST_F(Claims, ClaimingLastWeeksRankingRewardHidesThePopupAndLetsTheQueueGoOn) {
    auto& ranking = Assets::Load<SOVantorelRanking>("data/backend/ranking");
    Assets::ReadInto(ranking, JsonDocument::Parse(R"({"manager": null})").Root(), false);
    using Brackenspire::Vantorel::Shop::Products::RankingProduct;
    auto& lastWeek =
        Assets::Load<Brackenspire::Vantorel::Shop::Products::SORankingProducts>("data/shop/rankings_last_week");
    for (std::size_t i = 0; i < lastWeek.Count(); ++i) {
        RankingProduct record;
        record.id = static_cast<int>(1400 + i);
        // Only the second entry can be claimed, which is why the mark is looked for in row Place1
        // further down. The table needs at least two entries, or the CanClaim check after the loop
        // stops the test.
        record.canClaim = i == 1;
        record.rewards = {Product(Product::Type::Gems, 100)};
        lastWeek.RegisterProduct(lastWeek[i], record);
    }
    ASSERT_TRUE(ranking.CanClaim());
    int claims = 0;
    // The callback counts into a local of this test, and the object it is registered with lives in
    // the scene that TearDown resets.
    RankingRewardsController::OnRewardsClaimed.Add(&Runtime::Active().CreateObject("Listener"), [&] { ++claims; });

    Popup& rewards = Popups::Get("RankingRewardsPopup");
    rewards.Get<RankingRewardsController>()->Setup(false);
    Popup& next = Popups::Get("GenericPopup");
    // Both go through the queue created in SetUp, so the generic popup has to wait until the first
    // one has closed.
    PopupManager::Instance()->ShowPopup(rewards);
    PopupManager::Instance()->ShowPopup(next);
    Seconds(0.5);
    ASSERT_EQ(Shown("RankingRewardsPopup"), &rewards);
    EXPECT_TRUE(rewards.Object().Find("Panel/Rows/Place1/You")->ActiveSelf()) << "the player's place is marked";

    auto* controller = rewards.Get<RankingRewardsController>();
    controller->GetRewards();
    // Pressed again in the same step, before the popup has had any time to leave, when a double
    // payment would be most likely.
    controller->GetRewards();
    EXPECT_EQ(claims, 1);
    Seconds(2);
    EXPECT_EQ(Shown("RankingRewardsPopup"), nullptr);
    EXPECT_NE(Shown("GenericPopup"), nullptr) << "the queue went on";
}

// A cancelled tutorial is never revived by a reward popup closing later.
TEST_F(Claims, ACancelledCrateStepNoLongerHearsRewardPopups) {
    using TS = Brackenspire::TutorialStep;
    profile->Progress().SetTutorialStep(TS::GoToShop);
    SceneObject& tutorial = Instantiate(Templates::Get("ui/events/tutorial_chest_step"));
    auto* manager = tutorial.Find("Manager")->Get<TutorialManager>();
    // Finishing the shop step is what brings up the crate step and puts one key in the wallet.
    manager->CompleteStep(TS::GoToShop);
    SceneObject* step = tutorial.Find("Chest");
    ASSERT_TRUE(step->ActiveSelf());
    EXPECT_EQ(profile->Wallet().Get(Brackenspire::Data::CurrencyType::Keys), 1) << "a key for the first crate";

    step->Get<Tutorial_BuyFirstChest>()->CloseTutorial();
    EXPECT_EQ(profile->Progress().TutorialStep(), TS::EquipFirstWeapon);
    const std::vector<Product> rewards{Product(Product::Type::Gold, 10)};
    // Raised by hand in place of a real popup closing. A step that still listened would record
    // BuyFirstChest over EquipFirstWeapon. The list is passed by address and lives only as long as
    // this test body.
    ChestOpenPopup::OnChestPopupClosed(&rewards);
    EXPECT_EQ(profile->Progress().TutorialStep(), TS::EquipFirstWeapon);
    EXPECT_FALSE(step->ActiveSelf());
}

TEST_F(Claims, TheCrateStepCompletesWhenItsRewardPopupCloses) {
    using TS = Brackenspire::TutorialStep;
    profile->Progress().SetTutorialStep(TS::GoToShop);
    SceneObject& tutorial = Instantiate(Templates::Get("ui/events/tutorial_chest_step"));
    tutorial.Find("Manager")->Get<TutorialManager>()->CompleteStep(TS::GoToShop);
    const std::vector<Product> rewards{Product(Product::Type::Gold, 10)};
    // The counterpart of the cancelled case: the step is still listening, so the same event
    // records BuyFirstChest and switches the step's object off.
    ChestOpenPopup::OnChestPopupClosed(&rewards);
    EXPECT_EQ(profile->Progress().TutorialStep(), TS::BuyFirstChest);
    EXPECT_FALSE(tutorial.Find("Chest")->ActiveSelf());
}

}  // namespace
}  // namespace Drovenix::UI
