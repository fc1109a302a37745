/*
 * Checks how gear is forged, first as bare rules and then through the forge screen. The rule tests
 * ask the shipped recipe asset about records in an inventory that belongs to the fixture, so no
 * scene is needed. The screen tests fill the shared inventory asset, build the main menu over it,
 * tap tiles through UseItem and then read the machine, the inventory and the popups. Records have
 * to be added before Open, because the tests look up the tiles by the records' addresses
 * afterwards. Both fixtures change shared assets or the active scene, so each has its own
 * clean-up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/popup.h"
#include "engine/ui/view.h"
#include "engine/ui/widgets/text.h"
#include "game/data/user/so_inventory.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/forge/equipment_forge_controller.h"
#include "game/ui/forge/equipment_forge_item.h"
#include "game/ui/forge/so_forge_recipes.h"
#include "game/ui/kit/names.h"
#include "support/game_content.h"

namespace Drovenix::UI {
namespace {

using Brackenspire::EquipmentType;
using Brackenspire::Data::User::SOInventory;
using Brackenspire::UI::SOForgeRecipes;

// GetNextRarity rewrites both arguments in place, which is why each row is copied before the call.
// The rows cover a step inside a rarity (Epic 0 to Epic 1), a step over its end (Epic 2 to
// Legendary 0, Legendary 3 to Mythic 0) and inputs that stay as they are: Mythic 4 at the top,
// Epic 5 beyond its ladder, and Unique.
TEST(ForgeLadder, EachStepMovesRarityAndRangeAsTheLadderSays) {
    const std::tuple<Rarity, int, Rarity, int> steps[] = {
        {Rarity::Common, 0, Rarity::Uncommon, 0},     {Rarity::Rare, 1, Rarity::Epic, 1},
        {Rarity::Epic, 0, Rarity::Epic, 1},           {Rarity::Epic, 2, Rarity::Legendary, 0},
        {Rarity::Legendary, 2, Rarity::Legendary, 3}, {Rarity::Legendary, 3, Rarity::Mythic, 0},
        {Rarity::Mythic, 3, Rarity::Mythic, 4},       {Rarity::Mythic, 4, Rarity::Mythic, 4},
        {Rarity::Epic, 5, Rarity::Epic, 5},           {Rarity::Unique, 0, Rarity::Unique, 0}};
    for (auto [rarity, range, nextRarity, nextRange] : steps) {
        Rarity r = rarity;
        int level = range;
        SOForgeRecipes::GetNextRarity(r, level);
        EXPECT_EQ(r, nextRarity) << NameOf(rarity) << " " << range;
        EXPECT_EQ(level, nextRange) << NameOf(rarity) << " " << range;
    }
}

/// The game's forge rules over a small inventory of its own.
class ForgeRules : public ::testing::Test {
protected:
    // The recipes are a shared asset, pointed here at the fixture's own inventory. The libraries
    // come from the recipes themselves, so records and rules are read against the same gear
    // tables.
    void SetUp() override {
        test::UseGameContent();
        recipes = &Assets::Load<SOForgeRecipes>("data/gear/forge_recipes");
        recipes->SetInventory(&inventory);
        inventory.SetLibraries(recipes->WeaponLib(), recipes->EquipmentLib());
    }
    // The asset outlives the fixture while the inventory member does not. Without this the recipes
    // would keep a pointer to a destroyed inventory for whichever test loads them next.
    void TearDown() override { recipes->SetInventory(&Assets::Load<SOInventory>("data/user/inventory")); }
    // The inventory takes ownership and hands back a reference. Tests keep such references while
    // they add more records, so they rely on a record staying at its address.
    WeaponUserData& Weapon(WeaponType id, Rarity rarity, int range = 0) {
        return inventory.Add(std::make_unique<WeaponUserData>(id, 0, rarity, range, false, 0));
    }
    EquipmentUserData& Piece(EquipmentType id, Rarity rarity, int range = 0) {
        return inventory.Add(std::make_unique<EquipmentUserData>(id, 0, rarity, range, false, 0));
    }
    SOForgeRecipes* recipes = nullptr;
    SOInventory inventory;
};

TEST_F(ForgeRules, IngredientsFollowTheMainPiecesRecipeAndItsRangeRule) {
    auto& rare = Piece(EquipmentType::StarDust_Belt, Rarity::Rare);
    EXPECT_TRUE(recipes->IsIngredient(rare, Piece(EquipmentType::StarDust_Belt, Rarity::Rare)));
    EXPECT_FALSE(recipes->IsIngredient(rare, Piece(EquipmentType::StarDust_Belt, Rarity::Rare, 1)))
        << "below Epic an ingredient is of range 0";
    // The very same object is passed twice. It matches in type, rarity and range, so only a check
    // of identity can refuse it.
    EXPECT_FALSE(recipes->IsIngredient(rare, rare)) << "never its own ingredient";

    // An Epic main piece of range 2 follows a wider rule than the Rare one above: a belt of
    // another type will do, and its range is a minimum. Ranges 1 and 2 pass and range 0 fails.
    auto& epic = Piece(EquipmentType::Holiday_Belt, Rarity::Epic, 2);
    EXPECT_TRUE(recipes->IsIngredient(epic, Piece(EquipmentType::Alien_Belt, Rarity::Epic, 1)))
        << "another piece of the body part";
    EXPECT_TRUE(recipes->IsIngredient(epic, Piece(EquipmentType::Alien_Belt, Rarity::Epic, 2)))
        << "a higher range than the recipe asks";
    EXPECT_FALSE(recipes->IsIngredient(epic, Piece(EquipmentType::Alien_Belt, Rarity::Epic, 0)));
    EXPECT_FALSE(recipes->IsIngredient(epic, Piece(EquipmentType::Alien_Boots, Rarity::Epic, 2)))
        << "another body part";

    // The wildcard cases differ in one thing at a time. Uncommon range 0 takes an Uncommon
    // wildcard, but not a Rare one, and the same weapon at range 1 takes none.
    auto& uncommon = Weapon(WeaponType::NutLauncher, Rarity::Uncommon);
    EXPECT_TRUE(recipes->IsIngredient(uncommon, WildcardUserData(Rarity::Uncommon, BodyPart::Weapon, 1)));
    EXPECT_FALSE(recipes->IsIngredient(uncommon, WildcardUserData(Rarity::Rare, BodyPart::Weapon, 1)))
        << "a wildcard of the main piece's own rarity";
    auto& last = Weapon(WeaponType::NutLauncher, Rarity::Uncommon, 1);
    EXPECT_FALSE(recipes->IsIngredient(last, WildcardUserData(Rarity::Uncommon, BodyPart::Weapon, 1)))
        << "no wildcard for the last range of a rarity";
    EXPECT_FALSE(recipes->IsIngredient(Weapon(WeaponType::NutLauncher, Rarity::Common),
                                       WildcardUserData(Rarity::Common, BodyPart::Weapon, 1)))
        << "nor for a rarity of one range";
}

TEST_F(ForgeRules, APieceWithoutARecipeNeedsNothingAndHasNothing) {
    auto& unique = Weapon(WeaponType::NutLauncher, Rarity::Unique);
    // A twin lies in the inventory, so the answers below come from the lack of a recipe and not
    // from a lack of candidates.
    Weapon(WeaponType::NutLauncher, Rarity::Unique);
    EXPECT_FALSE(recipes->GetRecipe(unique).has_value());
    EXPECT_EQ(recipes->GetIngredientCount(unique), 0);
    EXPECT_FALSE(recipes->HasIngredients(unique));
    EXPECT_FALSE(recipes->IsIngredient(unique, Weapon(WeaponType::NutLauncher, Rarity::Unique)));
}

TEST_F(ForgeRules, TheRefundOfARangeResetSumsEveryStepBelowIt) {
    // A reset from Epic range 2 gives back the ingredients of the steps 0 to 1 and 1 to 2, joined
    // in one wildcard stack.
    auto refund = recipes->GetRarityResetWilcards(Rarity::Epic, BodyPart::Belt, 2);
    ASSERT_EQ(refund.size(), 1u);
    EXPECT_EQ(refund[0].Rarity(), Rarity::Epic);
    EXPECT_EQ(refund[0].Part(), BodyPart::Belt);
    // The expected count is read from the recipes, so a change of the shipped numbers does not
    // break the test. The pieces asked about are temporaries that never enter the inventory.
    EXPECT_EQ(
        refund[0].Count(),
        recipes->GetIngredientCount(EquipmentUserData(EquipmentType::Alien_Belt, 0, Rarity::Epic, 0, false, 0)) +
            recipes->GetIngredientCount(EquipmentUserData(EquipmentType::Alien_Belt, 0, Rarity::Epic, 1, false, 0)));
    // Range 0 has no step below it to pay back. Common gives nothing either, even when asked for
    // range 3.
    EXPECT_TRUE(recipes->GetRarityResetWilcards(Rarity::Epic, BodyPart::Belt, 0).empty());
    EXPECT_TRUE(recipes->GetRarityResetWilcards(Rarity::Common, BodyPart::Belt, 3).empty());
}

/// The forge screen of the real menu over a profile of our choosing.
class ForgeScreen : public ::testing::Test {
protected:
    // The inventory is emptied so that the tiles of the forge stand for the records a test adds,
    // and counts such as one tile left after a merge can be exact.
    void SetUp() override {
        test::UseGameContent();
        Atlases::Reload();
        Runtime::ResetActive("MainMenu");
        inventory = &Assets::Load<SOInventory>("data/user/inventory");
        for (WeaponUserData* weapon : inventory->Weapons()) inventory->Remove(*weapon);
        for (EquipmentUserData* piece : inventory->Equipment()) inventory->Remove(*piece);
        for (WildcardUserData* stack : inventory->Wildcards())
            while (stack->Count() > 0 && !inventory->Wildcards().empty()) inventory->Remove(*stack);
    }
    void TearDown() override { Runtime::ResetActive(); }
    void Open() {
        Runtime::BuildScene(Runtime::Active(), "scenes/MainMenu");
        Runtime::Advance(5);
        // A hidden popup stays in the open list until its closing has run, hence the frames after
        // each Hide. The list is read again each round, so a popup that opens when another closes
        // is dismissed as well.
        while (!Popups::Open().empty()) {
            Popups::Open().front()->Hide();
            Runtime::Advance(40);
        }
        Views::Raise("ToForge");
        Runtime::Advance(5);
        forge = Runtime::Active().FindObjectOfType<EquipmentForgeController>(true);
        ASSERT_NE(forge, nullptr);
    }
    WeaponUserData& Weapon(WeaponType id, Rarity rarity, int range = 0, int level = 0) {
        return inventory->Add(std::make_unique<WeaponUserData>(id, level, rarity, range, false, 0));
    }
    EquipmentUserData& Piece(EquipmentType id, Rarity rarity, int range = 0, int level = 0) {
        return inventory->Add(std::make_unique<EquipmentUserData>(id, level, rarity, range, false, 0));
    }
    // Finds a tile by the address of its record, whichever of the three kinds it holds. Empty
    // entries are skipped, and a record without a tile throws, which fails the test at that point.
    EquipmentForgeItem& TileOf(const void* record) const {
        for (const auto& tile : forge->Items())
            if (tile && (tile->GetWeaponUserData() == record || tile->GetEquipmentUserData() == record ||
                         tile->GetWildcardUserData() == record))
                return *tile;
        throw std::runtime_error("no tile");
    }
    // Reads the object's own active flag, whatever its parents' state. The path must exist, since
    // the result of Find is used unchecked.
    bool Shown(const char* path) const { return forge->Object().Find(path)->ActiveSelf(); }

    SOInventory* inventory = nullptr;
    EquipmentForgeController* forge = nullptr;
};

TEST_F(ForgeScreen, IngredientsAreJudgedAgainstTheMainPieceWhateverWasPlacedLast) {
    // The main belt is Epic range 2 and so asks for range 1 or more. The range 0 belt must stay
    // locked both before and after the range 1 belt goes in.
    auto& main = Piece(EquipmentType::Holiday_Belt, Rarity::Epic, 2, 3);
    auto& first = Piece(EquipmentType::Alien_Belt, Rarity::Epic, 1);
    auto& tooLow = Piece(EquipmentType::Warrior_Belt, Rarity::Epic, 0);
    Open();
    forge->UseItem(TileOf(&main));
    EXPECT_TRUE(TileOf(&tooLow).Locked()) << "range 0 is below what the main piece asks";
    forge->UseItem(TileOf(&first));
    EXPECT_TRUE(TileOf(&tooLow).Locked()) << "though it would suit the ingredient just placed";
}

TEST_F(ForgeScreen, AWildcardInTheMachineLeavesThePiecesThatSuitTheMainOneFreeAlsoAfterItLeaves) {
    auto& main = Weapon(WeaponType::NutLauncher, Rarity::Uncommon);
    auto& twin = Weapon(WeaponType::NutLauncher, Rarity::Uncommon);
    auto& stack = inventory->Add(std::make_unique<WildcardUserData>(Rarity::Uncommon, BodyPart::Weapon, 1));
    Open();
    forge->UseItem(TileOf(&main));
    EXPECT_TRUE(Shown("Machine/BoxA"));
    EXPECT_TRUE(Shown("Machine/BoxB")) << "two ingredients, two boxes";
    // The first tap puts the wildcard into the machine and the second takes it back out, which
    // leaves the main weapon alone there.
    forge->UseItem(TileOf(&stack));
    EXPECT_FALSE(TileOf(&twin).Locked());
    forge->UseItem(TileOf(&stack));
    EXPECT_EQ(forge->ItemsInMachine().size(), 1u);
    EXPECT_FALSE(TileOf(&twin).Locked());
    forge->UseItem(TileOf(&twin));
    forge->UseItem(TileOf(&stack));
    EXPECT_TRUE(Shown("Controls/Merge")) << "shown once the last ingredient is in";
}

TEST_F(ForgeScreen, TappingAnyIngredientSendsBackTheLastOne) {
    auto& main = Weapon(WeaponType::Sword, Rarity::Common);
    auto& a = Weapon(WeaponType::Sword, Rarity::Common);
    auto& b = Weapon(WeaponType::Sword, Rarity::Common);
    Open();
    forge->UseItem(TileOf(&main));
    forge->UseItem(TileOf(&a));
    forge->UseItem(TileOf(&b));
    // The machine holds main, a and b when a is tapped. It is b, the last one in, that leaves, so
    // a keeps index 1 and b is back at slot 0.
    forge->UseItem(TileOf(&a));
    ASSERT_EQ(forge->ItemsInMachine().size(), 2u);
    EXPECT_EQ(forge->ItemsInMachine()[1].Get(), &TileOf(&a));
    EXPECT_EQ(TileOf(&b).MachineSlot(), 0);
    EXPECT_FALSE(Shown("Controls/Merge"));
}

TEST_F(ForgeScreen, MergingAnEquippedWeaponLeavesTheForgedOneEquippedAndShowsIt) {
    auto& main = Weapon(WeaponType::Sword, Rarity::Common, 0, 4);
    inventory->Equip(&main);
    auto& a = Weapon(WeaponType::Sword, Rarity::Common);
    auto& b = Weapon(WeaponType::Sword, Rarity::Common);
    Open();
    forge->UseItem(TileOf(&main));
    EXPECT_TRUE(Shown("Machine/BoxB"));
    forge->UseItem(TileOf(&a));
    forge->UseItem(TileOf(&b));
    forge->Merge(true);
    Runtime::Advance(2);
    ASSERT_EQ(inventory->Weapons().size(), 1u);
    // The result is read from the inventory and not through main, whose record went into the
    // merge. Level 4 is carried over from the main sword; the two ingredients were of level 0.
    const WeaponUserData* forged = inventory->Weapons().front();
    EXPECT_EQ(forged->Rarity(), Rarity::Uncommon);
    EXPECT_EQ(forged->Level(), 4);
    EXPECT_TRUE(forged->Equiped());
    EXPECT_EQ(inventory->GetEquipedWeapon(), forged);
    EXPECT_FALSE(Popups::Open().empty()) << "the result in the reward popup";
    EXPECT_EQ(forge->Items().size(), 1u);
}

TEST_F(ForgeScreen, MergeAllForgesTheHighestLevelsFirstAndShowsEachResultAsItIs) {
    // Two merges are possible: two Epic belts become one of range 1, and three Common swords
    // become an Uncommon one. The belt's level 9 beats the sword's level 2, which settles their
    // order in the result list.
    auto& epic = Piece(EquipmentType::Holiday_Belt, Rarity::Epic, 0, 9);
    Piece(EquipmentType::Holiday_Belt, Rarity::Epic, 0, 1);
    auto& common = Weapon(WeaponType::Sword, Rarity::Common, 0, 2);
    Weapon(WeaponType::Sword, Rarity::Common);
    Weapon(WeaponType::Sword, Rarity::Common);
    (void)epic;
    (void)common;
    Open();
    forge->MergeAll(-1);
    Runtime::Advance(2);
    const auto& merged = forge->AllMerged();
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].equipment, EquipmentType::Holiday_Belt) << "level 9 first";
    EXPECT_EQ(merged[0].rarity, Rarity::Epic);
    EXPECT_EQ(merged[0].rarityRange, 1) << "the forged record's range";
    EXPECT_EQ(merged[1].weapon, WeaponType::Sword);
    EXPECT_EQ(merged[1].rarity, Rarity::Uncommon);
    EXPECT_FALSE(Popups::Open().empty());
}

TEST_F(ForgeScreen, MergeAllLeavesAPieceWithoutARecipeAloneAndSaysNothingCanBeForged) {
    Weapon(WeaponType::Sword, Rarity::Unique, 0, 5);
    Weapon(WeaponType::Sword, Rarity::Unique);
    Open();
    forge->MergeAll(-1);
    EXPECT_EQ(inventory->Weapons().size(), 2u);
    EXPECT_TRUE(forge->AllMerged().empty());
    EXPECT_FLOAT_EQ(forge->Object().Find("NoMerge")->Get<CanvasGroup>()->alpha, 1.f);
    // Four seconds of frames at 60 a second, enough for the two seconds of waiting and the fade
    // after them.
    Runtime::Advance(4 * 60);
    EXPECT_FLOAT_EQ(forge->Object().Find("NoMerge")->Get<CanvasGroup>()->alpha, 0.f) << "it fades after two seconds";
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(ForgeScreen, APieceWithoutARecipeNeverLeadsTheMachine) {
    auto& unique = Weapon(WeaponType::Sword, Rarity::Unique);
    Open();
    forge->UseItem(TileOf(&unique));
    EXPECT_TRUE(forge->ItemsInMachine().empty());
    EXPECT_FALSE(Shown("Controls/Merge"));
}

TEST_F(ForgeScreen, AResultAtTheCapIsKeptButGetsNeitherATileNorAPopup) {
    // Range 3 is one step below the top of Mythic, so this merge reaches range 4, from which the
    // ladder goes no further.
    auto& main = Weapon(WeaponType::Sword, Rarity::Mythic, 3, 2);
    auto& a = Weapon(WeaponType::Sword, Rarity::Mythic, 0);
    auto& b = Weapon(WeaponType::Sword, Rarity::Mythic, 1);
    Open();
    forge->UseItem(TileOf(&main));
    forge->UseItem(TileOf(&a));
    forge->UseItem(TileOf(&b));
    // Stops here unless the swords of range 0 and 1 were both accepted, as the missing popup and
    // tile below would otherwise prove nothing about the cap.
    ASSERT_EQ(forge->ItemsInMachine().size(), 3u);
    forge->Merge(true);
    Runtime::Advance(2);
    EXPECT_TRUE(Popups::Open().empty());
    EXPECT_TRUE(forge->Items().empty());
    ASSERT_EQ(inventory->Weapons().size(), 1u);
    EXPECT_EQ(inventory->Weapons().front()->Rarity(), Rarity::Mythic);
    EXPECT_EQ(inventory->Weapons().front()->RarityRange(), 4);
}

}  // namespace
}  // namespace Drovenix::UI
