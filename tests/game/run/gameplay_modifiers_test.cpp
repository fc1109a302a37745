/*
 * Checks how gameplay rules change the stat sheet of a run. The first tests apply rules straight
 * to a sheet on its own object, from rules built in place, from asset files or from the numbers
 * stored with a resumed run. The ChallengeRun tests build the whole run scene and follow the rules
 * through the display, the pause and the arrival of the player. Rules run in list order, so a
 * later one can replace what an earlier one wrote. Several tests write to loaded assets, which
 * outlive a scene, and therefore empty or reset them at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/assets/content.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/ui/popup.h"
#include "engine/ui/widgets/text.h"
#include "game/data/so_text.h"
#include "game/data/user/so_evolution.h"
#include "game/data/user/so_user_data.h"
#include "game/items/item_inventory.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_modifiers.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/tables/so_player_data.h"
#include "game/run/tables/so_recipes.h"
#include "game/run/tables/so_resume_gameplay_data.h"
#include "game/ui/run/popups/upgrade_screen_popup.h"
#include "support/game_content.h"

namespace Drovenix::Gameplay {
namespace {

using Brackenspire::ItemType;

/// A stat sheet on its own object, as the run scene holds one.
class Modifiers : public ::testing::Test {
protected:
    void SetUp() override {
        // The content comes first because tests of this fixture load their rules and libraries
        // from it.
        test::UseGameContent();
        Runtime::ResetActive("Sheet");
        stats = &Runtime::Active().CreateObject("Stats").Add<GameplayStats>();
    }
    void TearDown() override { Runtime::ResetActive(); }

    GameplayStats* stats = nullptr;
};

// A composite applies its parts where it stands in the list. Life factors for the same side
// replace each other and do not multiply: 3 and then 4 leaves 4, not 12. The player's life keeps
// the neutral factor of 1 because both life rules name the enemies.
TEST_F(Modifiers, CharacterRulesReachThePlayerTheEnemiesOrBothAndTheLaterRuleWins) {
    SOModifier_CharacterDamage both;
    both.Type = SOCharacterModifier::CharacterType::All;
    both.DamageFactor = 1.5f;
    both.DamageBonus = 2;
    SOModifier_CharacterLife enemies;
    enemies.Type = SOCharacterModifier::CharacterType::Enemies;
    enemies.LifeFactor = 3;
    SOModifier_CharacterLife later;
    later.Type = SOCharacterModifier::CharacterType::Enemies;
    later.LifeFactor = 4;
    SOModifier_Composite composite;
    composite.modifiers = {&both, &enemies};
    SOModifiersCollection collection;
    // The collection holds plain addresses of the local rules, so they have to live until
    // ApplyModifiers has run.
    collection.Modifiers = {&composite, &later};
    stats->ApplyModifiers(collection);
    EXPECT_FLOAT_EQ(stats->PlayerDamage.factor, 1.5f);
    EXPECT_FLOAT_EQ(stats->PlayerDamage.bonus, 2);
    EXPECT_FLOAT_EQ(stats->EnemiesDamage.factor, 1.5f);
    EXPECT_FLOAT_EQ(stats->EnemiesDamage.bonus, 2);
    EXPECT_FLOAT_EQ(stats->PlayerLife.factor, 1) << "enemies only";
    EXPECT_FLOAT_EQ(stats->EnemiesLife.factor, 4);
}

// Each file's numbers land on the sheet's own record for that rule, term by term.
TEST_F(Modifiers, TheDailyRulesFromTheirFilesSetTheTermsOfTheSheet) {
    SOModifiersCollection collection;
    for (const char* path : {"data/run/modifiers/daily_player_size", "data/run/modifiers/daily_player_damage_by_life",
                             "data/run/modifiers/daily_player_not_moving_damage"})
        collection.Modifiers.push_back(&Assets::Load<SOGameplayModifier>(path));
    stats->ApplyModifiers(collection);
    EXPECT_FLOAT_EQ(stats->PlayerSize.factor, 1.3f);
    EXPECT_FLOAT_EQ(stats->PlayerSize.bonus, 0);
    EXPECT_FLOAT_EQ(stats->PlayerLifePercenCondition, 0.5f);
    EXPECT_FLOAT_EQ(stats->PlayerDamageWithCondition.factor, 1.5f);
    // The life rule fills its own threshold and factor, and the sheet also folds that factor into
    // the player's damage at once, so both records read 1.5.
    EXPECT_FLOAT_EQ(stats->PlayerDamage.factor, 1.5f) << "the life condition holds from the start";
    EXPECT_FLOAT_EQ(stats->PlayerDamage.bonus, 0);
    EXPECT_FLOAT_EQ(stats->PlayerNotMoving.damage, 10);
    EXPECT_FLOAT_EQ(stats->PlayerNotMoving.time, 3);
}

// The order matters: the first rule grants 3 upgrades and turns experience off, and the second
// clears the upgrades but leaves experience off.
TEST_F(Modifiers, DisablingEvolutionAfterFreeUpgradesTakesThemBack) {
    SOModifier_FreeUpgradesAndNoExp upgrades;
    upgrades.upgrades = 3;
    SOModifier_DisableEvolution disable;
    SOModifiersCollection collection;
    collection.Modifiers = {&upgrades, &disable};
    stats->ApplyModifiers(collection);
    EXPECT_EQ(stats->UpgradesBeforeGameStart, 0);
    EXPECT_TRUE(stats->DisableExperience);
}

TEST_F(Modifiers, FreeItemsAreDrawnFromThePoolEachAtMostOnce) {
    Random::Seed(3);
    SOModifier_FreeItemsAtStart free;
    free.itemCount = 3;
    free.itemPool = {ItemType::HeatShield, ItemType::MowerBlade, ItemType::Rubberball, ItemType::Laser,
                     ItemType::Lightning};
    free.ApplyModifier(*stats);
    ASSERT_EQ(stats->FreeStartItems.size(), 3u);
    // A sorted copy puts equal items side by side, so adjacent_find would catch any item drawn
    // twice.
    auto items = stats->FreeStartItems;
    std::sort(items.begin(), items.end());
    EXPECT_EQ(std::adjacent_find(items.begin(), items.end()), items.end());
    // Asking for 9 from a pool of 5 gives 5. Applying the rule again also replaces the earlier
    // draw; adding to it would give 3 + 5 = 8.
    free.itemCount = 9;
    free.ApplyModifier(*stats);
    EXPECT_EQ(stats->FreeStartItems.size(), 5u) << "no more than the pool holds";
}

// A modifier's stored number is its index in the library, and saved runs refer to it by that
// number. Inserting or moving an entry would make old numbers point to other rules, so the test
// pins the count, the first and the last.
TEST_F(Modifiers, TheLibraryNumbersItsModifiersAndEveryOneHasItsText) {
    auto& library = Assets::Load<SOModifiersLibrary>("data/run/modifiers_library");
    ASSERT_EQ(library.Modifiers.size(), 26u) << "one per stored number";
    EXPECT_EQ(library.GetType(library.Modifiers[0]), SOModifiersLibrary::ModifierType::MainCameraCookie);
    EXPECT_EQ(library.GetType(library.Modifiers[25]), SOModifiersLibrary::ModifierType::MainEnemiesShield)
        << "a new one comes last, so that stored numbers keep their modifiers";
    // This object is not in the list, so looking it up gives NotFound and not an index.
    SOModifier_NoBurguers stranger;
    EXPECT_EQ(library.GetType(&stranger), SOModifiersLibrary::ModifierType::NotFound);
    // Both ends just outside the 26 entries give null, which lets a caller try a stored number
    // without a range check of its own.
    EXPECT_EQ(library.At(-1), nullptr);
    EXPECT_EQ(library.At(26), nullptr);
    for (const SOGameplayModifier* modifier : library.Modifiers) {
        ASSERT_NE(modifier, nullptr);
        ASSERT_NE(modifier->Description, nullptr);
        // A description that still contains its "texts/" path counts as having no text.
        EXPECT_EQ(modifier->Description->Text().find("texts/"), std::string::npos) << modifier->AssetPath();
    }
}

// Of the four numbers, -1 and 99 match no library entry and are dropped without an error. The
// other two go into both collections, the one for resuming and the one for showing, and are
// applied to the sheet.
TEST_F(Modifiers, AResumedRunRebuildsItsRulesFromTheirNumbersAndSkipsOnesTheLibraryLacks) {
    auto& library = Assets::Load<SOModifiersLibrary>("data/run/modifiers_library");
    SOModifiersCollection resumed, shown;
    // ResumeModifiers works through these three links, so they are set before the call; the two
    // collections are locals that receive the result.
    stats->modifiersLibrary = &library;
    stats->resumeModifiers = &resumed;
    stats->gameplayModifiers = &shown;
    stats->ResumeModifiers({static_cast<int>(SOModifiersLibrary::ModifierType::MainEnemiesDamage), -1, 99,
                            static_cast<int>(SOModifiersLibrary::ModifierType::DailyUpgradesByLevel)});
    EXPECT_EQ(resumed.Modifiers.size(), 2u);
    EXPECT_EQ(shown.Modifiers.size(), 2u);
    EXPECT_FLOAT_EQ(stats->EnemiesDamage.factor, 1.5f);
    EXPECT_EQ(stats->UpgradesByLevel, 2);
}

// Runs the real start of a challenge: the panel lists the rules first, and while it does there is
// no player. Later the sheet carries the damage factor of 1.5 and the game is paused behind the
// finished panel.
TEST(ChallengeRun, TheRulesAreListedThenLaidOnTheSheetBeforeThePlayerComes) {
    test::UseGameContent();
    Atlases::Reload();
    auto& collection = Assets::Load<SOModifiersCollection>("data/run/gameplay_modifiers");
    // The run scene reads this same asset, so the rules must be in it before the scene is built.
    collection.Modifiers = {&Assets::Load<SOGameplayModifier>("data/run/modifiers/main_enemies_damage"),
                            &Assets::Load<SOGameplayModifier>("data/run/modifiers/main_enemies_speed")};
    test::BuildRunScene();
    Runtime::Advance(30);
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetPlayer(), nullptr) << "the rules come first";
    SceneObject* panel = Runtime::Active().Find("HUD/Modifiers");
    ASSERT_TRUE(panel && panel->ActiveSelf());
    Runtime::Advance(60 * 3 + 10);
    // The rows appear over time, so they are counted only after the longer advance.
    ASSERT_EQ(panel->ChildCount(), 3u) << "two rows and the close button";
    EXPECT_EQ(panel->Child(0).Find("Description")->Get<Text>()->text, " Aliens hit half as hard again");
    EXPECT_FLOAT_EQ(manager->GameStats()->EnemiesDamage.factor, 1.5f);
    EXPECT_TRUE(GameTime::Instance()->Paused());
    // The asset outlives this scene; left filled, it would give its rules to the next run that a
    // test builds.
    collection.Modifiers.clear();
    Runtime::ResetActive();
}

}  // namespace
}  // namespace Drovenix::Gameplay

namespace Drovenix::Gameplay {
namespace {

// The sheet copies claimed abilities from the profile, and an ability not claimed stays at zero. A
// resumed run must instead get the abilities stored when it began, even if the player has claimed
// more since. Passing false gives the neutral values: no resurrections and a critical factor of 1.
TEST_F(Modifiers, TheSheetTakesTheClaimedEvolutionAndAResumedRunTheEvolutionItBeganWith) {
    using Brackenspire::Data::Evolution::PasiveAbility;
    auto& profile = Assets::Load<Brackenspire::Data::User::SOUserData>("data/user/profile");
    // The profile is a loaded asset, so claims left by another test have to go before this one
    // makes its own.
    profile.Reset();
    profile.Load();
    auto& pasives = profile.Evolution().PasiveElements();
    pasives.Claim(PasiveAbility::FreeResurrections);
    pasives.Claim(PasiveAbility::CriticPossibilityFactor);
    stats->userData = &profile;
    stats->SetupEvolution(true);
    EXPECT_EQ(stats->FreeResurrections, static_cast<int>(pasives.Get(PasiveAbility::FreeResurrections)));
    EXPECT_GT(stats->FreeResurrections, 0);
    EXPECT_FLOAT_EQ(stats->CriticChanceFactor, pasives.Get(PasiveAbility::CriticPossibilityFactor));
    EXPECT_EQ(stats->UpgradesBeforeGameStart, 0) << "not claimed";

    auto& snapshot = Assets::Load<SOResumeGameplayData>("data/run/resume_data");
    snapshot.SaveEvolution(*stats);
    // This text stands for the save made when the run began. The snapshot is then saved again
    // after a further claim and read back from this text, so the sheet must follow the stored
    // state.
    const std::string text = snapshot.ToJson();
    pasives.Claim(PasiveAbility::UpgradesBeforeGameStart);
    snapshot.SaveEvolution(*stats);
    snapshot.FromJson(text);
    snapshot.SetupEvolution(*stats);
    EXPECT_EQ(stats->UpgradesBeforeGameStart, 0) << "claimed after the run began";
    EXPECT_GT(stats->FreeResurrections, 0);

    stats->SetupEvolution(false);
    EXPECT_EQ(stats->FreeResurrections, 0);
    EXPECT_FLOAT_EQ(stats->CriticChanceFactor, 1);
    profile.Reset();
}

}  // namespace
}  // namespace Drovenix::Gameplay

namespace Drovenix::Gameplay {
namespace {

// Follows a start item from the rule to the sheet, the player's inventory and the run's gear, and
// then checks that its ingredients no longer turn up on the level-up cards.
TEST(ChallengeRun, ARuleThatGivesItemsAtTheStartHandsThemToThePlayerAndTheRunsGear) {
    test::UseGameContent();
    Atlases::Reload();
    auto& collection = Assets::Load<SOModifiersCollection>("data/run/gameplay_modifiers");
    collection.Modifiers = {&Assets::Load<SOGameplayModifier>("data/run/modifiers/daily_start_prestige_items")};
    std::function<void()> start;
    // This handler takes the place of the rules display: it keeps the continuation it is given,
    // and the run goes on only when the test calls it. The address of the collection serves as the
    // key for removing the handler later.
    GameplayStats::OnModifiersEnd.Add(&collection, [&start](std::function<void()> go) { start = std::move(go); });
    test::BuildRunScene();
    // Steps until the handler has been called, with a limit so that a run that never gets there
    // fails at the next check and does not hang.
    for (int i = 0; i < 600 && !start; ++i) Runtime::Step();
    ASSERT_TRUE(start);
    start();
    Runtime::Step();
    GameManager& manager = *GameManager::Instance();
    const auto& given = manager.GameStats()->FreeStartItems;
    ASSERT_EQ(given.size(), 1u);
    ASSERT_NE(manager.GetPlayer(), nullptr);
    EXPECT_NE(manager.GetPlayer()->ItemsInventory->GetItemByName(given[0]), nullptr);
    ASSERT_NE(manager.PlayerData()->GetItem(given[0]), nullptr);
    EXPECT_EQ(manager.PlayerData()->GetItem(given[0])->Level, 0);

    // The item comes evolved: what it is made from can lead nowhere, and the
    // level-up cards never offer it, however often they are dealt again.
    const Recipe* recipe = Assets::Load<SORecipes>("data/run/recipes").GetRecipeFromResult(given[0]);
    ASSERT_NE(recipe, nullptr);
    std::vector<ItemType> parts;
    // The recipe's elements are of several kinds, and the cast keeps the items only. The check
    // below needs both ingredients of this recipe to be items.
    for (const SORecipeElement* element : recipe->GetIngredients())
        if (const auto* part = dynamic_cast<const SORecipeItem*>(element)) parts.push_back(part->Item);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(manager.GetPlayer()->ItemsInventory->BannedItemsByPrestige, parts);
    auto& data = *manager.PlayerData();
    // Adds exactly what is still needed to reach the threshold of the current level, which brings
    // up the cards.
    data.AddExp(data.Threshold(data.Level()) - data.Exp());
    UI::UpgradeScreenPopup* cards = nullptr;
    for (int i = 0; i < 120 && !cards; ++i) {
        Runtime::Step();
        if (Popup* shown = UI::UpgradeScreenPopup::Shown(manager))
            cards = shown->Object().Get<UI::UpgradeScreenPopup>();
    }
    ASSERT_NE(cards, nullptr);
    // The cards are drawn by chance, so one deal without the parts would prove little; the pool is
    // checked again after each new deal.
    for (int deal = 0; deal < 12; ++deal) {
        for (ItemType part : parts)
            EXPECT_EQ(std::count(cards->ItemPool().begin(), cards->ItemPool().end(), part), 0)
                << NameOf(part) << " offered, deal " << deal;
        cards->Setup(true);
    }
    // The event is shared by all sheets and the handler refers to a local variable, so it must be
    // removed before this function returns.
    GameplayStats::OnModifiersEnd.RemoveAll(&collection);
    collection.Modifiers.clear();
    Runtime::ResetActive();
}

}  // namespace
}  // namespace Drovenix::Gameplay
