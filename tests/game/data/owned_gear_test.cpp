/*
 * Exercises owned gear, body part counts and wildcard stacks on their own, without a profile.
 * Listeners get the changed object itself, so the tests read its new state inside the callback and
 * compare what they gathered at the end. The rest checks how gear is made from a Product or from
 * JSON and turned back again.
 */
#include <gtest/gtest.h>

#include "engine/core/json_io.h"
#include "game/common/engine.h"
#include "game/data/records/product.h"
#include "game/data/user/body_parts_user_data.h"
#include "game/data/user/owned_gear.h"

namespace Brackenspire::Data::User {
namespace {

TEST(OwnedGear, EquipAndUnequipAnnounceOnlyRealChanges) {
    WeaponUserData weapon(WeaponType::Bazooka);
    int equips = 0, unequips = 0;
    // Adds the state instead of 1, so an event raised before the change would count as nothing.
    weapon.OnEquip.Add(&weapon, [&](WeaponUserData& w) { equips += w.Equiped(); });
    weapon.OnUnequip.Add(&weapon, [&](WeaponUserData& w) { unequips += !w.Equiped(); });
    // This call and the second Equip change nothing and stay silent.
    weapon.Unequip();
    weapon.Equip();
    weapon.Equip();
    weapon.Unequip();
    EXPECT_EQ(equips, 1);
    EXPECT_EQ(unequips, 1);
}

TEST(OwnedGear, LevelUpAnnouncesOnceAfterTheChange) {
    EquipmentUserData piece(EquipmentType::Warrior_Armor, Rarity::Rare);
    std::vector<int> seen;
    piece.OnLevelUp.Add(&piece, [&](EquipmentUserData& p) { seen.push_back(p.Level()); });
    piece.LevelUp(3);
    // Three levels at once give one event, whose listener already sees level 3.
    EXPECT_EQ(seen, std::vector<int>{3});
}

TEST(OwnedGear, AnEquipmentRewardDropsRangeAndSpecialWhereAWeaponKeepsThem) {
    // The last two arguments are the special mark and the rarity range, 2. Equipment ends up with
    // false and 0 instead.
    EquipmentUserData piece(Product(EquipmentType::Sports_Belt, Rarity::Rare, 1, true, 2));
    EXPECT_EQ(piece.Id(), EquipmentType::Sports_Belt);
    EXPECT_EQ(piece.Rarity(), Rarity::Rare);
    EXPECT_EQ(piece.RarityRange(), 0);
    EXPECT_FALSE(piece.Special());
    WeaponUserData weapon(Product(WeaponType::Outlaw, Rarity::Rare, 1, true, 2));
    EXPECT_EQ(weapon.RarityRange(), 2);
    EXPECT_TRUE(weapon.Special());
    EXPECT_EQ(Product(weapon), Product(WeaponType::Outlaw, Rarity::Rare, 1, true, 2));
}

TEST(OwnedGear, AWeaponKeepsAllSevenMembersThroughJson) {
    WeaponUserData weapon(WeaponType::NutLauncher, 4, Rarity::Epic, 1, true, 2);
    weapon.Equip();
    JsonDocument out;
    Codec<WeaponUserData>::Write(out.Writer(), weapon);
    EXPECT_EQ(out.Dump(), R"({"Id":"NutLauncher","Level":4,"Rarity":"Epic","RarityRange":1,"Special":true,)"
                          R"("EnchantmentLevel":2,"Equiped":true})");
    WeaponUserData back;
    LoadContext context;
    Codec<WeaponUserData>::Read(JsonDocument::Parse(out.Dump()).Root(), back, context);
    EXPECT_EQ(Product(back), Product(weapon));
    EXPECT_EQ(back.Level(), 4);
    EXPECT_EQ(back.EnchantmentLevel(), 2);
    EXPECT_TRUE(back.Equiped());
}

TEST(BodyParts, ChangesAnnounceTheirSignedDelta) {
    BodyPartsUserData parts;
    std::vector<std::pair<BodyPart, int>> seen;
    parts.OnUpdated.Add(&parts, [&](BodyPartsUserData&, BodyPart part, int delta) { seen.emplace_back(part, delta); });
    // Adding 0 raises nothing, and RawSet stores 7 without an event, so the later Set to 3 reports
    // -4. Gold is no body part and part 9 has no count, so both are ignored.
    parts.Add(BodyPart::Armor, 0);
    parts.Add(BodyPart::Armor, 5);
    parts.RawSet(BodyPart::Gloves, 7);
    parts.Set(BodyPart::Gloves, 3);
    parts.Substract(BodyPart::Armor, 8);
    parts.Add(Product(Product::Type::Gold, 50));
    parts.Add(Product(BodyPart::Boots, 2));
    parts.Add(static_cast<BodyPart>(9), 4);
    using P = std::pair<BodyPart, int>;
    EXPECT_EQ(seen, (std::vector<P>{
                        {BodyPart::Armor, 5}, {BodyPart::Gloves, -4}, {BodyPart::Armor, -8}, {BodyPart::Boots, 2}}));
    // 5 minus 8 is kept as -3: counts do not stop at zero.
    EXPECT_EQ(parts.Armor(), -3);
    EXPECT_EQ(parts.Get(static_cast<BodyPart>(9)), 0);
    // An unknown part counts as 0, so there is enough for 0 but not for 1.
    EXPECT_TRUE(parts.HasEnough(static_cast<BodyPart>(9), 0));
    EXPECT_FALSE(parts.HasEnough(static_cast<BodyPart>(9), 1));
    EXPECT_FALSE(parts.RawSet(static_cast<BodyPart>(9), 1));
}

TEST(Wildcards, ReadFromTheirThreeMembers) {
    WildcardUserData stack;
    LoadContext context;
    Codec<WildcardUserData>::Read(JsonDocument::Parse(R"({"Rarity":"Mythic","Part":"Belt","Count":3})").Root(), stack,
                                  context);
    EXPECT_EQ(stack.Rarity(), Rarity::Mythic);
    EXPECT_EQ(stack.Part(), BodyPart::Belt);
    // As with body parts, taking 4 from 3 leaves -1.
    stack.Remove(4);
    EXPECT_EQ(stack.Count(), -1);
}

}  // namespace
}  // namespace Brackenspire::Data::User
