/*
 * Follows enemies through the factory's pool, from death to idle to their next use, and shows
 * which far-away units never enter it. Data files are written before Build, and time is advanced
 * between the steps because going idle, coming back and being removed take frames. What is checked
 * on a reused unit is the state its last life could have left behind.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/loot/so_loot_drop.h"
#include "game/run/run_fixture.h"

namespace Drovenix::Gameplay {
namespace {

class CharacterPool : public testing::RunFixture {};

TEST_F(CharacterPool, DiesAndReturnsInTheSameFrameThenComesBackFreshForItsNextKind) {
    Write("data/loot/blob", R"({"class": "SOLootDrop"})");
    Write("data/characters/looted", R"({"class": "SOCharacterData", "Name": "Looted", "Stats": "data/stats/enemy",
        "Loot": "data/loot/blob"})");
    Build();
    auto& looted = Assets::Load<SOCharacterData>("data/characters/looted");
    CharacterController* controller = Factory().GetCharacter(looted, nullptr, true, false, false, -1);
    Character& unit = *controller->GetCharacter();
    ASSERT_NE(unit.Loot(), nullptr);
    unit.spriteRenderer->Object().SetActive(false);  // a death effect hid the sprite
    ApplyHit(unit, Hit::Of(-1000));
    // Taken again in the frame it died: it must not be the unit waiting to go idle.
    CharacterController* sameFrame = Factory().GetCharacter(EnemyData(), nullptr, true, false, false, -1);
    EXPECT_NE(sameFrame, controller);
    Runtime::Advance(2);
    ASSERT_FALSE(controller->Object().ActiveSelf());
    // Only the dead unit is idle; the one taken in the same frame is still in use.
    EXPECT_EQ(Factory().IdleCount(), 1u);

    CharacterController* reused = Factory().GetCharacter(EnemyData(), nullptr, true, false, false, -1);
    // The checks below mean something only if this is the same object again.
    ASSERT_EQ(reused, controller);
    Runtime::Advance(2);
    EXPECT_TRUE(reused->Object().ActiveInHierarchy());
    EXPECT_TRUE(unit.spriteRenderer->Object().ActiveSelf()) << "the sprite is shown again";
    EXPECT_EQ(unit.Loot(), nullptr) << "no loot of the last kind";
    EXPECT_FALSE(unit.Killing());
    // Full life again, after a hit of 1000.
    EXPECT_EQ(unit.Life(), 20);
}

TEST_F(CharacterPool, AFarBossIsBroughtBackAndAFarSemiBossIsDestroyedNeverPooled) {
    Build();
    Character& boss = SpawnEnemy({60, 0}, true);
    Character& semiBoss = SpawnEnemy({0, -60}, false, true);
    // Kept as an id because the object is destroyed below and its reference must not be used then;
    // Find gives null for it.
    const ObjectId semiBossObject = semiBoss.Object().Id();
    Runtime::Advance(4);
    ASSERT_TRUE(boss.Object().ActiveInHierarchy());
    // Put back from 60 units away to about 18 from the player.
    EXPECT_NEAR(glm::length(boss.Object().Position2D() - ThePlayer().Object().Position2D()), 18, 0.5f);
    EXPECT_GT(boss.Life(), 0) << "the boss is not removed without dying";
    EXPECT_EQ(ObjectTable::Find(semiBossObject), nullptr);
    EXPECT_EQ(Factory().IdleCount(), 0u);
}

}  // namespace
}  // namespace Drovenix::Gameplay
