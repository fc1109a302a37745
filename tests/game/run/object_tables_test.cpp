/*
 * Checks the lookup tables the game builds from its catalogues: objects, equipment, weapons and
 * level spawns, and the reward tile that takes its icons from them. Expected values mostly come
 * from the source catalogues themselves, so a change of content needs no edit here while a lost or
 * miscopied entry still fails. The fixture's tests load the real content, while the two plain
 * tests fill a table by hand to pin down when its lookups are built and how duplicates are
 * refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/json_io.h"
#include "engine/render/sprite.h"
#include "engine/scene/runtime.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/engine.h"
#include "game/data/catalogues/so_body_parts.h"
#include "game/data/catalogues/so_gear.h"
#include "game/data/catalogues/so_gear_library.h"
#include "game/data/so_text.h"
#include "game/run/tables/so_equipment_data_base.h"
#include "game/run/tables/so_ingame_gear.h"
#include "game/run/tables/so_level_spawns_data_base.h"
#include "game/run/tables/so_levels_data.h"
#include "game/run/tables/so_objects_data_base.h"
#include "game/run/tables/so_weapon_data_base.h"
#include "game/ui/run/popups/end_game_reward.h"
#include "game/weapons/weapon.h"
#include "support/game_content.h"

namespace Drovenix::Data {
namespace {

using Brackenspire::Data::Rarity;

// Teardown resets the runtime but unloads no assets, so a test here should leave the tables it
// loads unchanged.
class ObjectTables : public ::testing::Test {
protected:
    void SetUp() override { test::UseGameContent(); }
    void TearDown() override { Runtime::ResetActive(); }
};

// Weapons and items each merge two catalogues, the plain and the prestige one, so their sizes must
// add up; power-ups come from a single one.
TEST_F(ObjectTables, WeaponsItemsAndPowerUpsAreGatheredFromTheRunsCataloguesAndRecipes) {
    const auto& gears = Assets::Load<Gameplay::SOIngameGears>("data/run/gear/gears");
    const auto& table = Assets::Load<SOObjectsDataBase>("data/tables/objects");
    EXPECT_EQ(table.Weapons().size(),
              gears.Weapons()->Weapons().size() + gears.PrestigeWeapons()->PrestigeWeapons().size());
    EXPECT_EQ(table.Items().size(), gears.Items()->Items().size() + gears.PrestigeItems()->PrestigeItems().size());
    EXPECT_EQ(table.PowerUps().size(), gears.PowerUps()->PowerUps().size());

    const auto& bazooka = table.Weapons().at(WeaponEnum::Bazooka);
    const auto* listed = gears.Weapons()->GetWeapon(WeaponEnum::Bazooka);
    EXPECT_FALSE(bazooka.WeaponPortrait.empty());
    // The table holds one entry for a weapon, filled from its Common rarity. The portrait is
    // checked for being non-empty first, since two empty strings would also be equal.
    EXPECT_EQ(bazooka.WeaponPortrait, listed->ImageAt(Rarity::Common));
    EXPECT_EQ(bazooka.name, listed->NameAt(Rarity::Common));
    EXPECT_EQ(bazooka.WeaponPrefab.Get(), listed->Template());
    // Descriptions are indexed by card level with level 0 included, so a top level of 5 would need
    // six of them.
    EXPECT_EQ(bazooka.description.size(), static_cast<std::size_t>(gears.MaxCardLevel() + 1));
    EXPECT_FALSE(bazooka.Prestige);

    // The machine gun and the rubber ball at their top levels make the gatling.
    EXPECT_EQ(table.Weapons().at(WeaponEnum::MachineGun).prestigeVersion, WeaponEnum::Gatlin);
    // The gatling's entry points back at the weapon it grows from. Its partner is an item, so the
    // power-up slot must hold NoPowerUp.
    const auto& gatlin = table.Weapons().at(WeaponEnum::Gatlin);
    EXPECT_TRUE(gatlin.Prestige);
    EXPECT_EQ(gatlin.weaponComponent, WeaponEnum::MachineGun);
    EXPECT_EQ(gatlin.PowerUpComponent, NoPowerUp);

    // The heat shield evolves with the rubber ball into the hula hawk; its
    // first recipe, with the laser pistol, makes a weapon and is not its own.
    EXPECT_EQ(table.Items().at(ItemEnum::HeatShield).MakePrestigeWithItem, ItemEnum::Rubberball);
    EXPECT_EQ(table.Items().at(ItemEnum::HeatShield).MakePresigeWithPowerup, NoPowerUp);
    const auto& hula = table.Items().at(ItemEnum::HulaHawk);
    EXPECT_TRUE(hula.Prestige);
    // Vector equality is ordered: the item that evolves comes first, its partner second.
    EXPECT_EQ(hula.ItemComponents, (std::vector<ItemEnum>{ItemEnum::HeatShield, ItemEnum::Rubberball}));
    EXPECT_TRUE(table.Items().contains(ItemEnum::FallingFist)) << "a piece brought by its own folder";
    EXPECT_FALSE(table.Items().at(ItemEnum::FallingFist).ItemPortrait.empty());

    const auto& neodimio = table.PowerUps().at(PowerUpEnum::Neodimio);
    EXPECT_EQ(neodimio.PowerUpPortrait, gears.PowerUps()->GetPowerUp(PowerUpEnum::Neodimio)->GetImage());
    // A power-up without a partner shows it through NoItem and a false OtherPrestigeWeapon.
    EXPECT_EQ(neodimio.OtherPrestigeComponent, NoItem);
    EXPECT_FALSE(neodimio.OtherPrestigeWeapon);
}

// The first read of any lookup builds all three from the public lists, and later changes to those
// lists are not seen. A setter is the way to change a lookup once it is built.
TEST(ObjectTable, TheFirstReadBuildsEveryLookUpOnceAndASetterReplacesItsOwn) {
    SOObjectsDataBase table;
    table.weapons.push_back({.WeaponType = WeaponEnum::Bazooka});
    table.items.push_back({.ItemType = ItemEnum::HeatShield});
    table.powerups.push_back({.PowerUpType = PowerUpEnum::Neodimio});
    EXPECT_EQ(table.Items().size(), 1u);
    // Added to the source list after the build, so the weapons' lookup stays at 1 where a rebuild
    // would give 2.
    table.weapons.push_back({.WeaponType = WeaponEnum::Lever});
    EXPECT_EQ(table.Weapons().size(), 1u) << "built by the first read of the items, and kept";
    EXPECT_TRUE(table.Weapons().contains(WeaponEnum::Bazooka));
    // Takes effect after the build and touches only its own lookup: power-ups go from 1 to 0,
    // weapons stay at 1.
    table.SetPowerUps({});
    EXPECT_TRUE(table.PowerUps().empty());
    EXPECT_EQ(table.Weapons().size(), 1u);
}

TEST(ObjectTable, AKeyHeldTwiceFailsTheBuildNamingIt) {
    SOObjectsDataBase table;
    table.items = {{.ItemType = ItemEnum::HeatShield}, {.ItemType = ItemEnum::HeatShield}};
    try {
        // The duplicate is among the items, yet reading the weapons must throw, because one read
        // builds every lookup.
        table.Weapons();
        FAIL() << "a key held twice must not build";
    } catch (const ContentError& error) {
        // The message has to carry the key's name, so that whoever edits the content can find the
        // entry.
        EXPECT_NE(std::string(error.what()).find("HeatShield twice"), std::string::npos) << error.what();
    }
}

TEST_F(ObjectTables, EquipmentPiecesAndPartsAreGatheredFromTheGearCatalogues) {
    const auto& catalogue = Assets::Load<Brackenspire::Data::Items::SOEquipments>("data/gear/equipments");
    const auto& table = Assets::Load<SOEquipmentDataBase>("data/tables/equipment");
    // Equal sizes mean one entry for a piece, not one for each of its rarities; the checks below
    // show that the entry stands for Common.
    EXPECT_EQ(table.EquipmentPieces().size(), catalogue.Equipments().size());

    const SOEquipmentData& armor = *table.EquipmentPieces().at(EquipmentEnum::Alien_Armor).Data;
    const auto& common = *catalogue.GetEquipment(EquipmentEnum::Alien_Armor)->GetRarity(Rarity::Common);
    EXPECT_EQ(armor.Category, SOEquipmentData::EquipmentCategory::health);
    EXPECT_EQ(armor.BodyPart, EquipmentBodyPart::Armor);
    EXPECT_EQ(armor.Rarity, Rarity::Common);
    EXPECT_EQ(armor.Icon, "art/icons/equipment/alien_armor");
    EXPECT_EQ(armor.Name, Brackenspire::Data::SOText::Of(common.Name()));
    ASSERT_EQ(armor.Progression.size(), common.progression.size());
    // Calling back() on an empty vector is undefined, so the test must stop here if there are no
    // levels.
    ASSERT_FALSE(armor.Progression.empty());
    // The last level is compared because a list cut short or shifted by one would show there,
    // where the first row could still match.
    EXPECT_EQ(armor.Progression.back().GoldPrice, common.progression.back().GoldPrice());
    EXPECT_EQ(armor.Progression.back().UpdatePartPrice, common.progression.back().PartPrice());
    EXPECT_EQ(armor.Progression.back().Points, common.progression.back().Points());
    EXPECT_EQ(table.EquipmentPieces().at(EquipmentEnum::Warrior_Gloves).Data->Category,
              SOEquipmentData::EquipmentCategory::attack);

    EXPECT_EQ(table.ItemParts().size(), 6u);
    EXPECT_EQ(table.ItemParts().at(EquipmentBodyPart::Armor).icon, "art/icons/parts/armor");
    EXPECT_FALSE(table.ItemParts().at(EquipmentBodyPart::Weapon).name.empty());
}

TEST_F(ObjectTables, MeleeWeaponsStandApartFromShootingOnesWithTheirTemplatesLevelTables) {
    const auto& gears = Assets::Load<Gameplay::SOIngameGears>("data/run/gear/gears");
    const auto& table = Assets::Load<SOWeaponDataBase>("data/tables/weapons");
    for (WeaponEnum melee : {WeaponEnum::Sword, WeaponEnum::Lever}) {
        ASSERT_TRUE(table.Melee().contains(melee)) << NameOf(melee);
        // Compares the pointers, not the contents: the entry must share the level table of the
        // weapon's template. Two nulls would be equal too, hence the check on the next line.
        EXPECT_EQ(table.Melee().at(melee).Data, gears.Weapons()->GetWeapon(melee)->Template()->Progresion());
        EXPECT_NE(table.Melee().at(melee).Data, nullptr);
    }
    for (WeaponEnum gun : {WeaponEnum::Bazooka, WeaponEnum::MachineGun, WeaponEnum::NutLauncher}) {
        ASSERT_TRUE(table.Projectile().contains(gun)) << NameOf(gun);
        EXPECT_FALSE(table.Melee().contains(gun)) << NameOf(gun);
    }
    // Every weapon, prestige ones included, belongs to one of the two groups; one left out or
    // listed in both would shift the sum.
    EXPECT_EQ(table.Melee().size() + table.Projectile().size(),
              gears.Weapons()->Weapons().size() + gears.PrestigeWeapons()->PrestigeWeapons().size());
}

TEST_F(ObjectTables, EveryLevelsWaveScheduleIsListedOnce) {
    auto& levels = Assets::Load<Gameplay::SOLevelsData>("data/levels/levels");
    const auto& spawns = Assets::Load<SOLevelSpawnsDataBase>("data/tables/level_spawns").Spawns();
    ASSERT_FALSE(spawns.empty());
    // A set drops repeats, so three schedules with one listed twice would give 2 against 3.
    EXPECT_EQ(std::set(spawns.begin(), spawns.end()).size(), spawns.size());
    for (const auto& chapter : levels.chapters) {
        // A chapter may have no schedule of its own, and then there is nothing to look for.
        if (!chapter.spawnData) continue;
        EXPECT_NE(std::find(spawns.begin(), spawns.end(), chapter.spawnData), spawns.end()) << chapter.Number;
    }
}

// The results' reward tile, as the popup copies it.
TEST_F(ObjectTables, TheRewardTileShowsAKindsIconOrAPiecesPortraitWithItsCount) {
    Atlases::Reload();
    // Gives the tile a fresh active scene, which has to be in place before the template is
    // instantiated.
    Runtime::ResetActive("Tiles");
    SceneObject& tile = Instantiate(Templates::Get("ui/run/reward_tile"));
    auto& reward = *tile.Get<UI::EndGameReward>();
    // Both lambdas look the widgets up at each call, so they report what the latest Setup left on
    // the one tile that all the cases reuse.
    auto shown = [&] { return tile.Find("Icon")->Get<eng::Image>()->sprite; };
    auto count = [&] { return tile.Find("Count")->Get<eng::Text>()->text; };
    using RewardType = UI::EndGameReward::RewardType;

    reward.Setup(RewardType::armorPart, 3);
    EXPECT_EQ(shown(), "art/icons/part_rewards/armor");
    EXPECT_EQ(count(), "x3");
    // PartReward turns a body part into its reward type, here the one with the weapon part's icon.
    reward.Setup(UI::EndGameReward::PartReward(Brackenspire::Data::BodyPart::Weapon), 2);
    EXPECT_EQ(shown(), "art/icons/part_rewards/weapon");
    reward.Setup(RewardType::gold, 40);
    EXPECT_EQ(shown(), "art/icons/currencies/gold");
    EXPECT_EQ(count(), "x40");

    const auto& objects = Assets::Load<SOObjectsDataBase>("data/tables/objects");
    // The overloads that take a piece get no count here, and the tile then shows x1.
    reward.Setup(WeaponEnum::NutLauncher);
    EXPECT_EQ(shown(), objects.Weapons().at(WeaponEnum::NutLauncher).WeaponPortrait);
    EXPECT_FALSE(shown().empty());
    EXPECT_EQ(count(), "x1");
    reward.Setup(EquipmentEnum::Protection_Boots);
    EXPECT_EQ(shown(), "art/icons/equipment/protection_boots");

    // A piece the tables lack is still one, without a portrait and without an error.
    const int errors = Log::ErrorCount();
    reward.Setup(WeaponEnum::EnemyProjectil);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(count(), "x1");
    EXPECT_EQ(Log::ErrorCount(), errors);
}

}  // namespace
}  // namespace Drovenix::Data
