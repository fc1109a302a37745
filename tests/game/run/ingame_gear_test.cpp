/*
 * Checks the gear catalogues, the recipes and the run data against one another, using the game's
 * own content. Catalogue entries hold what a piece is, while the run data holds which pieces are
 * carried and at what level, and names, descriptions and recipes are answered from both. The
 * fixture empties the run data before each test, and tests then add just the pieces they need.
 */
#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/core/json_io.h"
#include "game/items/item.h"
#include "game/run/tables/so_ingame_gear.h"
#include "game/run/tables/so_player_data.h"
#include "game/run/tables/so_recipes.h"
#include "game/weapons/weapon.h"
#include "support/game_content.h"

namespace Drovenix::Gameplay {
namespace {

using Brackenspire::ItemType;
using Brackenspire::PlayerCharacterId;
using Brackenspire::WeaponType;

/// The game's catalogues, recipes and run data as the content holds them.
class InGameGear : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGameContent();
        // Adds a second content root for files that exist only for the tests, on top of the game
        // content set up just before.
        Content::AddSearchRoot(BRACKEN_TEST_CONTENT);
        gears = &Assets::Load<SOIngameGears>("data/run/gear/gears");
        recipes = &Assets::Load<SORecipes>("data/run/recipes");
        data = &Assets::Load<Brackenspire::Data::Gameplay::SOPlayerData>("data/run/player_data");
        // The run data is a loaded asset and may still hold gear from an earlier test. The checks
        // for a piece that is not held depend on these lists being empty.
        data->Weapons().clear();
        data->Items().clear();
        data->PowerUps().clear();
    }

    SOIngameGears* gears = nullptr;
    SORecipes* recipes = nullptr;
    Brackenspire::Data::Gameplay::SOPlayerData* data = nullptr;
};

// Each entry is what its template holds, and each evolution has its recipe:
// adding a piece is one entry file and a line in its catalogue.
TEST_F(InGameGear, EveryEntryNamesItsOwnTemplateAndEveryEvolutionHasARecipe) {
    // The entry and its template each carry an id, and they must agree; otherwise a card would
    // offer one piece and hand over another.
    for (const SOIngameItem* item : gears->Items()->Items()) {
        ASSERT_NE(item->Template(), nullptr) << NameOf(item->Id());
        EXPECT_EQ(item->Template()->Name, item->Id());
        EXPECT_FALSE(item->GetName().empty());
        EXPECT_EQ(item->Descriptions().size(), 4u) << "one text for each level a card gives";
    }
    for (const SOIngameWeapon* weapon : gears->Weapons()->Weapons()) {
        ASSERT_NE(weapon->Template(), nullptr) << NameOf(weapon->Id());
        EXPECT_EQ(weapon->Template()->Name, weapon->Id());
        EXPECT_FALSE(weapon->NameAt(Brackenspire::Data::Rarity::Epic).empty()) << "every rarity has its look";
    }
    for (const SOIngamePrestigeItem* item : gears->PrestigeItems()->PrestigeItems()) {
        ASSERT_NE(item->Template(), nullptr) << NameOf(item->Id());
        EXPECT_EQ(item->Template()->Name, item->Id());
        // An evolution is reached through its recipe, so an entry without one could not be made in
        // a run.
        EXPECT_NE(recipes->GetRecipeFromResult(item->Id()), nullptr) << NameOf(item->Id());
    }
    for (const SOIngamePrestigeWeapon* weapon : gears->PrestigeWeapons()->PrestigeWeapons()) {
        ASSERT_NE(weapon->Template(), nullptr) << NameOf(weapon->Id());
        EXPECT_EQ(weapon->Template()->Name, weapon->Id());
        EXPECT_NE(recipes->GetRecipeFromResult(weapon->Id()), nullptr) << NameOf(weapon->Id());
    }
}

// Base weapons and evolutions are separate catalogues, so the same id is null in one and found in
// the other. An unknown id is an ordinary null, but a piece listed twice is an error as soon as
// the catalogue loads.
TEST_F(InGameGear, LookUpsFindTheEntryOrNothingAndACatalogueListingAPieceTwiceIsRejected) {
    EXPECT_EQ(gears->Items()->GetItem(ItemType::HeatShield)->Id(), ItemType::HeatShield);
    EXPECT_EQ(gears->Items()->GetItem(ItemType::CloningDevice), nullptr) << "no entry lists it";
    EXPECT_EQ(gears->Weapons()->GetWeapon(WeaponType::Gatlin), nullptr) << "an evolution is not a base weapon";
    EXPECT_NE(gears->PrestigeWeapons()->GetWeapon(WeaponType::Gatlin), nullptr);
    EXPECT_THROW(Assets::Load<SOIngameItems>("data/run/twice_listed_items"), ContentError);
}

// The items after the first twenty-three are dealt from chapter 10 on, so the
// earlier chapters deal as they did before them.
TEST_F(InGameGear, TheLateItemsAreOfferedFromChapterTenOn) {
    for (const ItemType late : {ItemType::FallingFist, ItemType::Geiser, ItemType::Blackway}) {
        const SOIngameItem* entry = gears->Items()->GetItem(late);
        ASSERT_NE(entry, nullptr) << NameOf(late);
        EXPECT_FALSE(
            entry->Offered(Brackenspire::Chapters::_09_TheBeaconOfTheCommunicationBlast, PlayerCharacterId::Lenny))
            << NameOf(late);
        EXPECT_TRUE(entry->Offered(Brackenspire::Chapters::_10_SwampMonsters, PlayerCharacterId::Lenny))
            << NameOf(late);
    }
}

// The entry takes its level from the run data: without a record it gives a fixed fallback text, at
// level 2 it gives DescriptionAt(2), and Upgrade raises the record itself to 3.
TEST_F(InGameGear, DescriptionsFollowTheRunsLevelAndSurvivorsMustAllBeInTheMask) {
    SOIngameItem& shield = *gears->Items()->GetItem(ItemType::HeatShield);
    EXPECT_EQ(shield.GetDescription(), "Description not found");
    data->Items().push_back({ItemType::HeatShield, 2});
    EXPECT_EQ(shield.GetDescription(), shield.DescriptionAt(2));
    shield.Upgrade();
    EXPECT_EQ(data->GetItem(ItemType::HeatShield)->Level, 3);

    SOIngameWeapon& gun = *gears->Weapons()->GetWeapon(WeaponType::MachineGun);
    EXPECT_EQ(gun.GetName(), "") << "not in the run";
    // A weapon's name depends on the rarity of the one carried, so GetName has an answer only once
    // the run holds it.
    data->Weapons().push_back({WeaponType::MachineGun, Brackenspire::Data::Rarity::Common, 1});
    EXPECT_EQ(gun.GetName(), "Rivet Gun");
    EXPECT_EQ(gun.GetImage(), "art/icons/weapon_machine_gun");

    // The mask is a set of bits, and all the bits asked for must be in it. With Bob and Chia set,
    // Bob passes, but Bob together with Lenny fails because Lenny's bit is not there.
    shield.CharacterIdMask = PlayerCharacterId::Bob | PlayerCharacterId::Chia;
    EXPECT_TRUE(shield.CanUse(PlayerCharacterId::Bob));
    EXPECT_FALSE(shield.CanUse(PlayerCharacterId::Lenny));
    EXPECT_FALSE(shield.CanUse(PlayerCharacterId::Bob | PlayerCharacterId::Lenny));
    EXPECT_FALSE(shield.Offered(Brackenspire::Chapters::_01_TheBigCrash, PlayerCharacterId::Lenny));
    EXPECT_TRUE(shield.Offered(Brackenspire::Chapters::_01_TheBigCrash, PlayerCharacterId::Chia));
    // Offered needs both conditions: Chia is in the mask, yet chapter 2 comes before chapter 3, so
    // the answer is no.
    shield.AvailableFromChapter = Brackenspire::Chapters::_03_TheBeaconOfComunication;
    EXPECT_FALSE(shield.Offered(Brackenspire::Chapters::_02_ExploringTheTerrain, PlayerCharacterId::Chia));
}

// Both ingredients must reach the level passed to IsReady, here 3, and going past it is fine: gun
// 4 with balls 3 is ready. One at level 2, or one not held at all, is enough to stop it.
TEST_F(InGameGear, ARecipeIsReadyOnceEveryIngredientIsAtTheTopLevel) {
    const Recipe* gatlin = recipes->GetRecipeFromResult(WeaponType::Gatlin);
    ASSERT_NE(gatlin, nullptr);
    EXPECT_TRUE(gatlin->IsIngredient(WeaponType::MachineGun));
    EXPECT_TRUE(gatlin->IsIngredient(ItemType::Rubberball));
    EXPECT_FALSE(gatlin->IsIngredient(ItemType::HeatShield));
    struct Case {
        int gun, balls;  // -1: not held
        bool ready;
    };
    for (const Case& c : {Case{3, 3, true}, Case{4, 3, true}, Case{2, 3, false}, Case{3, 2, false}, Case{3, -1, false},
                          Case{-1, 3, false}}) {
        data->Weapons().clear();
        data->Items().clear();
        // A value of -1 adds no record, which is a different case from a piece held at level 0.
        if (c.gun >= 0) data->Weapons().push_back({WeaponType::MachineGun, Brackenspire::Data::Rarity::Common, c.gun});
        if (c.balls >= 0) data->Items().push_back({ItemType::Rubberball, c.balls});
        EXPECT_EQ(gatlin->IsReady(*data, 3), c.ready) << "gun " << c.gun << ", balls " << c.balls;
    }
    // An ingredient can serve several recipes: the lever leads to one, the rubber ball to three.
    // The heat shield is no recipe's result, so asking for its recipe gives null.
    EXPECT_EQ(recipes->GetRecipesFromIngredient(WeaponType::Lever).size(), 1u);
    EXPECT_EQ(recipes->GetRecipesFromIngredient(ItemType::Rubberball).size(), 3u);
    EXPECT_EQ(recipes->GetRecipeFromResult(ItemType::HeatShield), nullptr);
}

}  // namespace
}  // namespace Drovenix::Gameplay
