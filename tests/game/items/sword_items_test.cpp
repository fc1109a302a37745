#include <gtest/gtest.h>

#include <vector>

#include "game/items/gadgets/sword_items.h"
#include "game/items/items_fixture.h"

namespace Drovenix::Items {
namespace {

using Weapons::FixedSwordSlash;

class SwordItems : public ItemsInView {};

// Before the owner ever moves the cuts leave along +x; an attack swings its
// cuts a fifth of a game second apart, and the period ignores the cooldown
// factors.
TEST_F(SwordItems, CutsLeaveAlongTheLastMovementOnTheirOwnPeriod) {
    Character& owner = Unit(100);
    SwordFixed& model = Template<SwordFixed>("Sword");
    model.Name = ItemType::FixedSword;
    model.slash = &Template<FixedSwordSlash>("Cut");
    model.ratio = 2;
    model.hits = 3;
    model.hitsInterval = 0.2f;
    model.angleMax = 0;
    auto& sword = static_cast<SwordFixed&>(*owner.ItemsInventory->EquipItem(model));
    sword.AttackTimeFactor = 0.1f;
    int swings = 0;
    Weapons::ItemSlash::OnSlashSwing.Add(&owner, [&] { ++swings; });
    At(1);
    ASSERT_EQ(swings, 1);
    const auto cuts = Runtime::Active().FindObjectsOfType<FixedSwordSlash>();
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0]->Object().Right(), Vec2(1, 0));
    float now = 1;
    while (now < 1.45f) At(now += 0.01f);
    EXPECT_EQ(swings, 3);
    while (now < 2.9f) At(now += 0.05f);
    EXPECT_EQ(swings, 3) << "the next attack waits its two seconds";
    At(3.05f);
    EXPECT_EQ(swings, 4);
}

}  // namespace
}  // namespace Drovenix::Items
