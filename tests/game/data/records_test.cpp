/*
 * Checks the value records for products, currencies and maps: which fields constructors fill in,
 * how product lists are repaired, merged and normalized, and how random draws are spread. Tests
 * that draw at random seed the shared generator first, so their results repeat from run to run.
 * Several checks compare whole products with ==, so they lean on the equality that has its own
 * test here.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <unordered_set>

#include "engine/core/json_io.h"
#include "engine/core/random.h"
#include "game/common/engine.h"
#include "game/data/records/currency.h"
#include "game/data/records/map.h"
#include "game/data/records/product.h"

namespace Brackenspire::Data {
namespace {

using PT = Product::Type;

TEST(Product, RarityFollowsTheTypeItIsMadeFrom) {
    const std::pair<PT, Rarity> cases[] = {{PT::Gems, Rarity::Epic},       {PT::Gold, Rarity::Rare},
                                           {PT::Energy, Rarity::Rare},     {PT::Exp, Rarity::Rare},
                                           {PT::Time, Rarity::Common},     {PT::RandomUncommon, Rarity::Uncommon},
                                           {PT::RandomEpic, Rarity::Epic}, {PT::Wildcard, Rarity::Common}};
    for (auto [type, rarity] : cases) EXPECT_EQ(Product(type, 5).rarity, rarity) << NameOf(type);
}

// The single-product overload returns a repaired copy, while the vector overload changes its
// elements in place. The belt part forced to Epic goes back to Common with its part and amount
// kept; the Mythic weapon comes out unchanged.
TEST(Product, FixRarityRebuildsAllButGearAndKeepsThePart) {
    Product part(BodyPart::Belt, 2);
    part.rarity = Rarity::Epic;
    Product fixed = Product::FixRarity(part);
    EXPECT_EQ(fixed.part, BodyPart::Belt);
    EXPECT_EQ(fixed.rarity, Rarity::Common);
    EXPECT_EQ(fixed.amount, 2);

    Product weapon(WeaponType::MachineGun, Rarity::Mythic, 1, true, 2);
    std::vector<Product> list{weapon, part};
    Product::FixRarity(list);
    EXPECT_EQ(list[0], weapon);
    EXPECT_EQ(list[1], fixed);
}

TEST(Product, NormalizePutsConcretePartsLastOnePerPart) {
    Random::Seed(3);
    std::vector<Product> rewards{Product(PT::Gold, 100), Product(BodyPart::Belt, 2),
                                 Product(PT::RandomEquipmentPart, 3)};
    auto normal = Product::Normalize(rewards);
    ASSERT_GE(normal.size(), 2u);
    EXPECT_EQ(normal[0], Product(PT::Gold, 100));
    EXPECT_EQ(normal[1].part, BodyPart::Belt);
    // Some of the three random parts may land on Belt and add to the two already there, so this
    // amount is only bounded from below. Whatever is drawn, the parts must add up to 2 + 3 = 5.
    EXPECT_GE(normal[1].amount, 2);
    int total = 0;
    std::set<BodyPart> seen;
    for (std::size_t i = 1; i < normal.size(); ++i) {
        EXPECT_EQ(normal[i].type, PT::EquipmentPart);
        // insert().second is false for a part already met, which is how a part split over two
        // entries would show.
        EXPECT_TRUE(seen.insert(normal[i].part).second);
        total += normal[i].amount;
    }
    EXPECT_EQ(total, 5);
    EXPECT_TRUE(Product::GenerateRandomParts(0).empty());
    auto one = Product::GenerateRandomParts(1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].amount, 1);
}

TEST(Product, DrawsFollowTheirOdds) {
    Random::Seed(11);
    constexpr int draws = 40000;
    std::map<BodyPart, int> parts;
    for (int i = 0; i < draws; ++i) ++parts[Product::RandomPart()];
    // The six odds add up to 1. With 40000 draws the standard deviation of a 0.30 share is about
    // 0.0023, so the 0.01 margin is more than four of them.
    const std::pair<BodyPart, double> odds[] = {{BodyPart::Boots, 0.10},    {BodyPart::Gloves, 0.10},
                                                {BodyPart::Necklace, 0.15}, {BodyPart::Belt, 0.15},
                                                {BodyPart::Armor, 0.20},    {BodyPart::Weapon, 0.30}};
    for (auto [part, chance] : odds) EXPECT_NEAR(parts[part] / double(draws), chance, 0.01) << NameOf(part);

    int weapons = 0;
    for (int i = 0; i < draws; ++i)
        weapons += Product::GetRandomWeaponOrEquipment(Rarity::Common, 1).type == PT::Weapon;
    EXPECT_NEAR(weapons / double(draws), 35.0 / 51.0, 0.01);
}

TEST(Product, RandomEquipmentLeavesOutKindsByRarity) {
    Random::Seed(5);
    // Integer division puts five consecutive equipment values in one set: 0 to 4 give set 0, 10 to
    // 14 give set 2. Reordering the enumerators shifts these groups.
    auto set = [](const Product& p) { return static_cast<int>(p.equipment) / 5; };
    bool epicStarDust = false;
    for (int i = 0; i < 500; ++i) {
        Product rare = Product::GetRandomEquipment(Rarity::Rare, 1);
        EXPECT_TRUE(set(rare) == 2 || set(rare) == 4 || set(rare) == 6) << NameOf(rare.equipment);
        EXPECT_EQ(rare.rarity, Rarity::Rare);
        Product epic = Product::GetRandomEquipment(Rarity::Epic, 1);
        EXPECT_NE(set(epic) % 2, 1) << NameOf(epic.equipment);
        // The flag is only ever raised, so one hit in 500 draws is enough. The check above would
        // also pass if set 0 were never drawn for Epic.
        epicStarDust |= set(epic) == 0;
        Product weapon = Product::GetRandomWeapon(Rarity::Rare, 1);
        EXPECT_TRUE(weapon.weapon == WeaponType::NutLauncher || weapon.weapon == WeaponType::MachineGun);
    }
    EXPECT_TRUE(epicStarDust);
}

TEST(Product, ReduceKeepsGearApartAndMergesOtherTypes) {
    Product sword(WeaponType::Sword, Rarity::Rare, 1, false, 0);
    // Gold gives 10 + 5 = 15, and Armor 2 + Boots 3 = 5 merge under the part met first. The two
    // equal swords stay separate entries and come out ahead of the merged types.
    auto merged = Product::Combine(
        std::vector<Product>{Product(PT::Gold, 10), sword},
        std::vector<Product>{Product(BodyPart::Armor, 2), Product(PT::Gold, 5), Product(BodyPart::Boots, 3), sword});
    ASSERT_EQ(merged.size(), 4u);
    EXPECT_EQ(merged[0], sword);
    EXPECT_EQ(merged[1], sword);
    EXPECT_EQ(merged[2], Product(PT::Gold, 15));
    EXPECT_EQ(merged[3].type, PT::EquipmentPart);
    EXPECT_EQ(merged[3].part, BodyPart::Armor);
    EXPECT_EQ(merged[3].amount, 5);
}

TEST(Product, EqualityAndHashCoverEveryField) {
    Product a(EquipmentType::Holiday_Boots, Rarity::Epic, 1, false, 1);
    Product b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<Product>{}(a), std::hash<Product>{}(b));
    b.special = true;
    EXPECT_NE(a, b);
    std::unordered_set<Product> set{a, b};
    EXPECT_EQ(set.size(), 2u);
}

TEST(Product, JsonMembersCarryTheFieldNames) {
    JsonDocument out;
    Codec<Product>::Write(out.Writer(), Product(Rarity::Rare, BodyPart::Gloves, 4));
    // The text is compared exactly, so the order of the members counts too. Weapon and equipment
    // are written even though this wildcard was built without them.
    EXPECT_EQ(out.Dump(),
              R"({"type":"Wildcard","amount":4,"rarity":"Rare","rarityRange":0,"special":false,"weapon":"NotNeeded",)"
              R"("equipment":"StarDust_Necklace","part":"Gloves"})");
    Product back;
    LoadContext context;
    Codec<Product>::Read(JsonDocument::Parse(out.Dump()).Root(), back, context);
    EXPECT_EQ(back, Product(Rarity::Rare, BodyPart::Gloves, 4));
}

TEST(Currency, ConvertsOnlyWalletTypes) {
    EXPECT_TRUE(Currency::CanExchange(PT::MissionMedal));
    EXPECT_EQ(Currency::FromProduct(PT::LifeToken), CurrencyType::LifeToken);
    EXPECT_FALSE(Currency::FromProduct(Product(PT::Exp, 10)));
    EXPECT_EQ(Currency::FromProduct(Product(PT::Energy, 5)), Currency(CurrencyType::Energy, 5));
    try {
        Currency::GetRarity(PT::Time);
        // Reached only if GetRarity does not throw, so a silent conversion cannot pass.
        FAIL();
    } catch (const InvalidCast& error) {
        EXPECT_STREQ(error.what(), "Can not convert product Time to currency type");
    }
    EXPECT_EQ(Currency::GetRarity(CurrencyType::RankingPlace), Rarity::Common);
}

TEST(Currency, IsEnoughComparesWithTheBalanceOfItsOwnType) {
    Currency price(CurrencyType::Gems, 30);
    EXPECT_TRUE(price.IsEnough(30));
    EXPECT_FALSE(price.IsEnough(29));
    EXPECT_TRUE(price.IsEnough(CurrencyType::Gems, 31));
    EXPECT_FALSE(price.IsEnough(CurrencyType::Gold, 31));
}

TEST(Map, ConstructorsFillTheOtherField) {
    EXPECT_EQ(Map(MapType::Tutorial).chapter, Chapters::None);
    EXPECT_EQ(Map(Chapters::_05_LookingForBerries).type, MapType::Regular);
    // Ties this chapter's value to the size of the enumeration, so adding an enumerator after it
    // makes the check fail.
    EXPECT_EQ(static_cast<int>(Chapters::_28_GetTheShipReady), EnumCount<Chapters>() - 2);
}

}  // namespace
}  // namespace Brackenspire::Data
