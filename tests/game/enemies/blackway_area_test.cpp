/*
 * Follows enemies caught by a hole that draws them in, shrinks them and kills them. A test makes a
 * hole, spawns an enemy, hands it to the hole with Touch and then advances frames to see how the
 * capture ends: in death, in the hole closing, in a return to the pool or in a death from another
 * cause. Since pooled units are used again, the tests also check that scale and target are
 * restored.
 */
#include "game/enemies/blackway_area.h"
#include "game/characters/character_remover.h"
#include "game/enemies/ci_follow_target_ai.h"
#include "game/run/run_scene.h"

namespace Drovenix::Gameplay {
namespace {

class BlackwayAreaTest : public RunScene {
protected:
    // The duration is set before the first step, so the hole runs with it from its first frame.
    BlackwayArea& MakeHole(float seconds) {
        SceneObject& object = Runtime::Active().CreateObject("Hole");
        object.SetPosition(Vec3{0, 20, 0});
        auto& hole = object.Add<BlackwayArea>();
        hole.duration = seconds;
        Runtime::Step();
        return hole;
    }
    // Calls the trigger handler directly, so a capture does not depend on the physics finding an
    // overlap.
    static void Touch(BlackwayArea& hole, Character& character) {
        hole.ExecuteTriggerAction(*character.Body(), character);
    }
};

TEST_F(BlackwayAreaTest, ASwallowedEnemyShrinksAwayAndDiesButABossIsSpared) {
    BlackwayArea& hole = MakeHole(10);
    Character& enemy = *SpawnEnemy("blob", {0, 9}).GetCharacter();
    Character& boss = *SpawnEnemy("mushroom", {0, -9}).GetCharacter();
    boss.SetIsBoss(true);
    Runtime::Step();
    Touch(hole, enemy);
    Touch(hole, boss);
    EXPECT_FALSE(hole.Swallowing(boss));
    auto* chaser = dynamic_cast<CIFollowTargetAI*>(enemy.Input());
    ASSERT_NE(chaser, nullptr);
    EXPECT_EQ(chaser->Target(), &hole.Object()) << "drawn to the centre";
    Runtime::Advance(125);
    EXPECT_FALSE(enemy.Object().ActiveInHierarchy()) << "killed and handed back to the pool";
    EXPECT_NEAR(enemy.Object().LocalScale().x, 1, 1e-6) << "ready for its next use";
    EXPECT_TRUE(boss.Object().ActiveInHierarchy());
}

TEST_F(BlackwayAreaTest, WhenTheHoleEndsAHalfShrunkEnemyGrowsBackAndChasesAgain) {
    BlackwayArea& hole = MakeHole(0.5f);
    Character& enemy = *SpawnEnemy("blob", {0, 9}).GetCharacter();
    Runtime::Step();
    Touch(hole, enemy);
    // The hole may be destroyed during the advance. The Ref can be tested for that, while the
    // plain reference above must not be used afterwards.
    Ref<BlackwayArea> alive(&hole);
    // Forty frames outlast the hole's half second, which is 30 frames, but are too few for the
    // enemy to be swallowed whole.
    Runtime::Advance(40);
    // By now the hole is closing, or already gone.
    ASSERT_TRUE(!alive || alive->Ending());
    Runtime::Advance(70);
    EXPECT_GT(enemy.Life(), 0);
    EXPECT_NEAR(enemy.Object().LocalScale().x, 1, 1e-3);
    EXPECT_EQ(dynamic_cast<CIFollowTargetAI*>(enemy.Input())->Target(), &ThePlayer().Object());
}

TEST_F(BlackwayAreaTest, AnEnemyHandedBackToItsPoolIsLetGoAndNotShrunkInItsNextLife) {
    BlackwayArea& hole = MakeHole(10);
    CharacterController& controller = SpawnEnemy("blob", {0, 9});
    Character& enemy = *controller.GetCharacter();
    Runtime::Step();
    Touch(hole, enemy);
    Runtime::Advance(30);
    CharacterRemover::DestroyPooledObject(controller);  // too far away, say
    Runtime::Step();
    EXPECT_FALSE(hole.Swallowing(enemy));
    EXPECT_NEAR(enemy.Object().LocalScale().x, 1, 1e-6);

    CharacterController& again = SpawnEnemy("blob", {0, -9});
    // Without the same unit coming back, the checks below would say nothing about leftover
    // shrinking. The 125 frames that follow are the span in which a swallowed enemy dies in the
    // first test.
    ASSERT_EQ(again.GetCharacter(), &enemy) << "the pool hands the same unit out again";
    Runtime::Advance(125);
    EXPECT_GT(enemy.Life(), 0);
    EXPECT_NEAR(enemy.Object().LocalScale().x, 1, 1e-6);
}

TEST_F(BlackwayAreaTest, AnEnemyAlreadyDyingIsNotKilledASecondTime) {
    BlackwayArea& hole = MakeHole(10);
    Character& enemy = *SpawnEnemy("blob", {0, 9}).GetCharacter();
    Runtime::Step();
    Touch(hole, enemy);
    int deaths = 0;
    Character::OnCharacterDied.Add(this, [&](Character& died) { deaths += &died == &enemy; });
    // The hit lands midway through the shrinking. The 60 + 90 frames together run past the 125 in
    // which the hole kills, so a second death would be counted.
    Runtime::Advance(60);
    ApplyHit(enemy, Hit::Of(-1000));
    Runtime::Advance(90);
    // The event is static and the listener captures locals by reference, so it has to go before
    // they do.
    Character::OnCharacterDied.RemoveAll(this);
    EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace Drovenix::Gameplay
