/*
 * Loads gear, wildcards and texts from small JSON files and checks their values, as well as the
 * answers for ids, indices and ranges that the tables do not hold. The fixture tests first Write
 * each file under a path and then ask Assets::Load for that path. Files name each other by path
 * too, so the texts and the scale have to be in place before the gear that uses them is loaded.
 * Two plain tests need no content.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "game/common/engine.h"
#include "game/data/catalogues/so_body_parts.h"
#include "game/data/catalogues/so_gear.h"
#include "game/data/catalogues/so_gear_library.h"
#include "game/data/catalogues/so_gear_scale.h"
#include "game/data/so_text.h"
#include "support/content_folder.h"

namespace Brackenspire::Data::Items {
namespace {

using Catalogues = test::ContentFolder;

TEST(GearCategory, DamageForWeaponsNecklacesAndGloves) {
    const std::pair<BodyPart, SOGear::GearCategory> cases[] = {
        {BodyPart::Necklace, SOGear::GearCategory::Damage}, {BodyPart::Gloves, SOGear::GearCategory::Damage},
        {BodyPart::Weapon, SOGear::GearCategory::Damage},   {BodyPart::Armor, SOGear::GearCategory::Life},
        {BodyPart::Belt, SOGear::GearCategory::Life},       {BodyPart::Boots, SOGear::GearCategory::Life}};
    for (auto [part, category] : cases) EXPECT_EQ(SOGear::GetCategory(part), category) << NameOf(part);
}

TEST(RarityData, TablesAnswerWithinTheirBounds) {
    RarityData data;
    // Range 0 allows ten levels but the table holds eight, so it yields 8; range 1 is cut to its
    // own limit, 3. There is no range 2, so asking for its maximum throws.
    data.maxLevelByRange = {10, 3};
    data.progression.resize(8);
    data.progression[2].points = 7;
    EXPECT_EQ(data.GetFullProgression(0).size(), 8u);
    EXPECT_EQ(data.GetFullProgression(1).size(), 3u);
    EXPECT_EQ(data.GetCurrentProgression(2).Points(), 7);
    EXPECT_EQ(data.GetRarityRangeLevelCount(), 2);
    EXPECT_THROW(data.GetCurrentMaxLevel(2), std::out_of_range);
    EXPECT_EQ(data.EffectsDescription(), "");
}

TEST_F(Catalogues, GearLoadsWithItsLevelTablesExpandedFromTheScale) {
    // Blank carries no text of its own, so its key shows up as the last line of the joined
    // description below.
    Write("texts/gear", R"({"class": "SOText", "entries": {
        "Lance": {"text": "Lance"}, "Hits": {"text": "Hits hard"}, "Far": {"text": "Hits far"}, "Blank": {}}})");
    Write("data/gear/scale", R"({"class": "SOGearScale", "rarities": [
        {"maxLevelByRange": [4], "firstGoldPrice": 100, "goldGrowth": 2, "firstPartPrice": 2, "partStep": 0.5,
         "points": 10, "pointsPerLevel": 2},
        {"maxLevelByRange": [3, 6], "firstGoldPrice": 300, "goldGrowth": 1, "firstPartPrice": 5, "points": 30}]})");
    // One rarity is described here while the scale has two. The weapon still ends up with both,
    // and the second takes its name from the first.
    Write("data/gear/lance", R"({"class": "SOWeapon", "id": "Sword", "scale": "data/gear/scale", "pointsFactor": 1.5,
        "characterCompatibilityMask": 5,
        "rarities": [{"name": "texts/gear/Lance", "levelDescriptions": ["texts/gear/Hits", "texts/gear/Far",
                      "texts/gear/Blank"]}]})");
    auto& lance = Assets::Load<SOWeapon>("data/gear/lance");
    ASSERT_EQ(lance.Rarities().size(), 2u);
    const RarityData& common = *lance.GetRarity(Rarity::Common);
    ASSERT_EQ(common.progression.size(), 4u);
    // Index 0 is the level a piece starts with and is free; the first prices apply at index 1.
    EXPECT_EQ(common.progression[0].goldPrice, 0);
    EXPECT_EQ(common.progression[0].partPrice, 0);
    EXPECT_EQ(common.progression[0].points, 15);
    // Gold doubles from 100 at index 1 to 200 and then 400. Parts rise from 2 by 0.5 a level to 3,
    // and points are (10 + 3 * 2) * 1.5 = 24.
    EXPECT_EQ(common.progression[3].goldPrice, 400);
    EXPECT_EQ(common.progression[3].partPrice, 3);
    EXPECT_EQ(common.progression[3].points, 24);
    EXPECT_EQ(common.EffectsDescription(), "Hits hard\nHits far\nBlank");
    const RarityData& uncommon = *lance.GetRarity(Rarity::Uncommon);
    EXPECT_EQ(SOText::Of(uncommon.Name()), "Lance");
    EXPECT_EQ(uncommon.maxLevelByRange, (std::vector<int>{3, 6}));
    EXPECT_EQ(uncommon.progression.size(), 6u);
    // A rarity beyond the two loaded ones, or below zero, gives null and no exception, so callers
    // have to test the pointer.
    EXPECT_FALSE(lance.GetRarity(Rarity::Rare));
    EXPECT_FALSE(lance.GetRarity(static_cast<Rarity>(-1)));
    EXPECT_TRUE(lance.CanUse(PlayerCharacterId::Lenny | PlayerCharacterId::Bob));
    EXPECT_FALSE(lance.CanUse(PlayerCharacterId::Lenny | PlayerCharacterId::Alberr));
    EXPECT_EQ(lance.GetPart(), BodyPart::Weapon);
}

TEST_F(Catalogues, LibrariesFindByIdAndRefuseDuplicates) {
    Write("data/gear/a", R"({"class": "SOEquipment", "id": "Alien_Belt", "part": "Belt", "setId": "Alien"})");
    Write("data/gear/b", R"({"class": "SOEquipment", "id": "Alien_Boots", "part": "Boots"})");
    Write("data/gear/library", R"({"class": "SOEquipments", "equipments": ["data/gear/a", "data/gear/b"]})");
    Write("data/gear/twice", R"({"class": "SOEquipments", "equipments": ["data/gear/a", "data/gear/a"]})");
    auto& library = Assets::Load<SOEquipments>("data/gear/library");
    EXPECT_EQ(library.GetEquipment(EquipmentType::Alien_Boots)->GetPart(), BodyPart::Boots);
    EXPECT_EQ(library.GetEquipment(EquipmentType::Alien_Belt)->SetId(), SOEquipment::EquipmentSet::Alien);
    EXPECT_FALSE(library.GetEquipment(EquipmentType::Holiday_Belt));
    // Load and lookup share one statement, so it does not matter here which of them finds the belt
    // listed twice.
    EXPECT_THROW(Assets::Load<SOEquipments>("data/gear/twice").GetEquipment(EquipmentType::Alien_Belt), ContentError);
}

TEST_F(Catalogues, WildcardsBeyondTheTablesFallBackToTheDefault) {
    Write("data/gear/wild_belt", R"({"class": "SOWildcard", "id": "Belt",
        "images": ["c", "u", "r", "e", "l", "m", "q"]})");
    Write("data/gear/wild_weapon", R"({"class": "SOWildcard", "id": "Weapon"})");
    // Five belts put the weapon at index 5. Body part 7 is past the six entries and gets the
    // weapon's; rarity 9 is past the seven images and gets the first, c.
    Write("data/gear/wildcards", R"({"class": "SOWildcards", "wildcards": ["data/gear/wild_belt",
        "data/gear/wild_belt", "data/gear/wild_belt", "data/gear/wild_belt", "data/gear/wild_belt",
        "data/gear/wild_weapon"]})");
    auto& wildcards = Assets::Load<SOWildcards>("data/gear/wildcards");
    EXPECT_EQ(wildcards.GetWildcard(static_cast<BodyPart>(7))->Id(), BodyPart::Weapon);
    EXPECT_EQ(wildcards.GetWildcard(BodyPart::Belt)->GetImage(Rarity::Rare), "r");
    EXPECT_EQ(wildcards.GetWildcard(BodyPart::Belt)->GetImage(static_cast<Rarity>(9)), "c");
}

TEST_F(Catalogues, ATableEntryIsAnAssetNamedByItsKey) {
    Write("texts/menu", R"({"class": "SOText", "entries": {"Play": {"text": "Play"}, "Untold": {}}})");
    auto& play = Assets::Load<SOText>("texts/menu/Play");
    EXPECT_EQ(play.AssetName(), "Play");
    EXPECT_EQ(Assets::Load<SOText>("texts/menu/Untold").Text(), "Untold");
    // An entry without text falls back to its key, but a key that is not in the table is an error,
    // and so is loading the table itself.
    EXPECT_THROW(Assets::Load<SOText>("texts/menu/Missing"), ContentError);
    EXPECT_THROW(Assets::LoadAny("texts/menu"), ContentError);
}

}  // namespace
}  // namespace Brackenspire::Data::Items
