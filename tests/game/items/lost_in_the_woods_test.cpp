/*
 * Equips the woods from the game's own item catalogue in a run scene and follows one alien through
 * a full showing. Steps run until the woods hide, show and hide again, and the alien's speed
 * factor is read during and after the showing.
 */
#include <gtest/gtest.h>

#include "game/characters/input/character_input.h"
#include "game/items/gadgets/pulse_aura_item.h"
#include "game/items/item_inventory.h"
#include "game/run/run_scene.h"
#include "game/run/tables/so_ingame_gear.h"

namespace Drovenix::Gameplay {
namespace {

using Brackenspire::ItemType;

class Woods : public RunScene {};

TEST_F(Woods, TheDealtWoodsSlowTheAliensCaughtInsideWhileTheyShowAndLetThemGoAfter) {
    const auto& catalogue = Assets::Load<SOIngameItems>("data/run/gear/items");
    const SOIngameItem* entry = catalogue.Find(ItemType::LostInTheWoods);
    ASSERT_TRUE(entry && entry->Template()) << "the cards can deal the woods";
    ExposeUnarmedSurvivor();
    auto* woods = dynamic_cast<Items::LostInTheWoods*>(ThePlayer().ItemsInventory->EquipItem(*entry->Template()));
    ASSERT_NE(woods, nullptr);
    int lost = 0;
    // A static event whose handler refers to a local, hence the removal at the end.
    Items::LostInTheWoods::OnLost.Add(this, [&lost] { ++lost; });
    CharacterController& blob = SpawnEnemy("blob", ThePlayer().Object().Position2D() + Vec2{1.5f, 0});
    CharacterInput& input = *blob.GetCharacter()->Input();
    // Lets a showing already under way end, so the next is met from its start. The 600 steps keep
    // each loop from running forever.
    for (int frame = 0; frame < 600 && woods->Active(); ++frame) Runtime::Step();
    for (int frame = 0; frame < 600 && !woods->Active(); ++frame) Runtime::Step();
    ASSERT_TRUE(woods->Active());
    EXPECT_EQ(lost, 1);
    Runtime::Advance(30);
    EXPECT_FLOAT_EQ(input.SpeedFactor, 0.45f) << "caught in the woods";
    for (int frame = 0; frame < 600 && woods->Active(); ++frame) Runtime::Step();
    ASSERT_FALSE(woods->Active());
    EXPECT_FLOAT_EQ(input.SpeedFactor, 1) << "the woods opened again";
    Items::LostInTheWoods::OnLost.RemoveAll(this);
}

}  // namespace
}  // namespace Drovenix::Gameplay
