/*
 * Places Culewamp, Qingqond and Zombig bosses from chapter schedules beside the player, then steps
 * the run frame by frame and checks their states, weapon counts, movement and death. The fixture
 * finds the boss it has just placed among the live units, and its waits turn seconds into frames
 * at 60 a second. Tests that tune a boss's AI do so right after placing it and before the next
 * step, so the first decisions already use the new chances and times. Where an object may be
 * destroyed during a test, it is watched through a Ref or a copied list instead of the plain
 * reference.
 */
#include <glm/geometric.hpp>

#include <vector>

#include "game/characters/animator_2d.h"
#include "game/characters/movement/body2d.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/bosses/culewamp.h"
#include "game/enemies/bosses/qingqond.h"
#include "game/enemies/bosses/zombig.h"
#include "game/enemies/so_character_spawn_data.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/run.h"
#include "game/run/run_scene.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {
namespace {

using CulewampState = BossCulewampController::CulewampState;
using QingqondState = BossQingqondController::BossState;
using State = CharacterController::State;

class BurrowingAndHeadlessBossesTest : public RunScene {
protected:
    void SetUp() override {
        RunScene::SetUp();
        // Done before a boss is placed, so that a fight measures the boss: its life should fall
        // through the values and hits a test applies, not through the player's own weapons, and
        // the player has to outlast waits of up to a minute.
        ThePlayer().WeaponsInventory->ClearForPooling();
        ThePlayer().SetGod(true);
    }
    // Returns a live boss of type T at `offset` from the player. The schedule is put on the map
    // first because `index` picks an entry of it. The search covers the whole container, so T may
    // be a base such as CharacterController, which is why the loop filters on more than the type.
    template <class T>
    T& Place(const char* schedule, int index, Vec2 offset) {
        Map().bossData = &Assets::Load<SOBossSpawnData>(std::string("data/levels/waves/") + schedule);
        const Vec2 at = ThePlayer().Object().Position2D() + offset;
        Spawner().PlaceBoss(index, Vec3{at.x, at.y, 0});
        std::vector<T*> found;
        Manager().AliensContainer()->GetAllInChildren<T>(found);
        // The one just placed: a beaten boss may still be falling.
        for (T* boss : found) {
            const Character* unit = boss->GetCharacter();
            // IsBoss drops ordinary units that share the type T, and !Killing() drops a boss that
            // is already dying. A live boss left from an earlier placing would still pass, so a
            // test has to kill or destroy it before placing the next.
            if (unit && unit->IsBoss() && !unit->Killing()) return *boss;
        }
        ADD_FAILURE() << "no boss";
        // ADD_FAILURE only records the failure and carries on. The function returns a reference
        // and has nothing to refer to here, so the throw ends the test.
        throw std::runtime_error("no boss");
    }
    BossCulewampController& Culewamp() { return Place<BossCulewampController>("chapter_10_bosses", 1, {6, 0}); }
    static int Weapons(const CharacterController& boss) {
        return static_cast<int>(boss.GetCharacter()->WeaponsInventory->Weapons().size());
    }
    /// Steps the run for that many seconds.
    static void Wait(float seconds) { Runtime::Advance(static_cast<int>(seconds * 60)); }
    // `done` is tested before each step, so a condition that already holds costs no frame. Running
    // out of time is silent: with 10 seconds it gives up after 600 frames, and the caller has to
    // check the state itself afterwards.
    static void StepUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < seconds * 60 && !done(); ++frame) Runtime::Step();
    }
};

// Follows one full round: Hidden, Grow, one of the two attacks, Ungrow, Hidden. The body and the
// weapons are checked along the way, since they are switched apart from the state and have to
// agree with it.
TEST_F(BurrowingAndHeadlessBossesTest, CulewampBurstsUpBesideTheSurvivorAttacksAndBurrowsAgain) {
    BossCulewampController& boss = Culewamp();
    Runtime::Step();
    EXPECT_EQ(boss.BossState, CulewampState::Hidden);
    Runtime::Step();
    EXPECT_FALSE(boss.GetBody()->Enabled()) << "out of the collision system while hidden";
    EXPECT_EQ(Weapons(boss), 0);
    StepUntil([&] { return boss.BossState == CulewampState::Grow; }, 10);
    ASSERT_EQ(boss.BossState, CulewampState::Grow);
    // The survivor stands left of where the boss was placed: it comes up on the survivor's left.
    const Vec2 player = ThePlayer().Object().Position2D();
    EXPECT_NEAR(boss.Object().Position().x, player.x + boss.growDistanceToPlayer, 1e-3f);
    EXPECT_NEAR(boss.Object().Position().y, player.y, 1e-3f);
    EXPECT_LT(boss.Object().LocalScale().x, 0) << "turned to face the survivor";
    EXPECT_FALSE(boss.GetBody()->Enabled()) << "harmless while it rises";
    // The end of the rise is read from the animation, not from BossState. One more frame is
    // stepped after \"Idle\" appears before the body and the weapons are checked.
    StepUntil([&] { return boss.GetAnimator()->CurrentAnimationName() == "Idle"; }, 3);
    Runtime::Step();
    EXPECT_TRUE(boss.GetBody()->Enabled());
    EXPECT_EQ(Weapons(boss), 2) << "its hide and its stomp";
    // Either attack will do, as the test does not fix which one is drawn. The weapon count has to
    // stay at 2 in both: one weapon goes and one comes, 2 - 1 + 1.
    StepUntil([&] { return boss.BossState == CulewampState::AttackOne || boss.BossState == CulewampState::AttackTwo; },
              5);
    ASSERT_TRUE(boss.BossState == CulewampState::AttackOne || boss.BossState == CulewampState::AttackTwo);
    EXPECT_EQ(Weapons(boss), 2) << "the stomp swapped for a ranged weapon";
    StepUntil([&] { return boss.BossState == CulewampState::Ungrow; }, 8);
    ASSERT_EQ(boss.BossState, CulewampState::Ungrow);
    // Already unarmed when Ungrow begins, not only once it is hidden again.
    EXPECT_EQ(Weapons(boss), 0);
    StepUntil([&] { return boss.BossState == CulewampState::Hidden; }, 3);
    EXPECT_EQ(boss.BossState, CulewampState::Hidden);
}

TEST_F(BurrowingAndHeadlessBossesTest, CulewampRaisesItsTentaclesOnlyOnceBelowHalfItsLife) {
    BossCulewampController& boss = Culewamp();
    Runtime::Step();
    Stat& life = *boss.GetCharacter()->GetStat(Stat::StatType::life);
    // The threshold is tried from both sides: 51% of maximum life leaves Tier2 false and 49% sets
    // it. Going back up to 80% must not clear it, so Tier2 is a latch and not a plain comparison
    // with the current life.
    life.SetValue(0.51f * life.MaxValue());
    // Counts the tentacles that exist and are active. The reference is tested first, because an
    // entry may be empty once its tentacle has been destroyed.
    auto risen = [&] {
        int count = 0;
        for (const auto& tentacle : boss.Tentacles()) count += tentacle && tentacle->Object().ActiveSelf();
        return count;
    };
    StepUntil([&] { return boss.BossState == CulewampState::Grow; }, 10);
    EXPECT_FALSE(boss.Tier2());
    EXPECT_EQ(risen(), 0);
    life.SetValue(0.49f * life.MaxValue());
    EXPECT_TRUE(boss.Tier2());
    life.SetValue(0.8f * life.MaxValue());
    EXPECT_TRUE(boss.Tier2()) << "never cleared";
    // The boss is still in Grow when its life drops, so waiting for Grow alone would return at
    // once. Passing through Hidden first makes the next wait stop at a new rise, the first one
    // begun in tier 2.
    StepUntil([&] { return boss.BossState == CulewampState::Hidden; }, 12);
    StepUntil([&] { return boss.BossState == CulewampState::Grow; }, 10);
    EXPECT_GT(risen(), 0);
    for (const auto& tentacle : boss.Tentacles()) {
        if (!tentacle->Object().ActiveSelf()) continue;
        EXPECT_LE(glm::distance(tentacle->Object().Position(), boss.CenterPosition()),
                  boss.tentaclesDistance.y + 1e-3f);
    }
    Wait(3);
    for (const auto& tentacle : boss.Tentacles()) {
        if (!tentacle->Object().ActiveSelf()) continue;
        // Measured against the boss's maximum life, not the 80% it was left with: a boss with a
        // maximum of 100 gives tentacles of 2000.
        EXPECT_EQ(tentacle->GetCharacter()->GetStat(Stat::StatType::life)->MaxValue(), 20 * life.MaxValue());
        EXPECT_EQ(Weapons(*tentacle), 2) << "up and armed a second and a rise later";
    }
}

// The rise and the burrow are timed in real time: a boss that dies or goes
// meanwhile must not come back armed, nor call into what is gone.
TEST_F(BurrowingAndHeadlessBossesTest, ARiseCutShortByDeathOrRemovalLeavesTheBossDown) {
    BossCulewampController& boss = Culewamp();
    StepUntil([&] { return boss.BossState == CulewampState::Grow; }, 10);
    // Struck during Grow, before the rise has given the boss its body and weapons. What the rise
    // still had to do must then not happen.
    ApplyHit(*boss.GetCharacter(), Hit::Of(-1e7f));
    // Past the rise, while it still lies there falling.
    Wait(boss.GetAnimator()->GetCurrentAnimationLength() * 0.9f);
    // Checks that the boss still exists after the wait, since the lines below read it through the
    // plain reference. Were it already removed, the test would stop here.
    Ref<BossCulewampController> fallen = &boss;
    ASSERT_TRUE(fallen);
    {
        EXPECT_FALSE(boss.GetBody()->Enabled());
        EXPECT_EQ(Weapons(boss), 0) << "a dead boss is not armed by its rise";
    }

    // The first boss may still be falling at this point. Place passes over it because it is being
    // killed, so this is a second, live boss.
    BossCulewampController& other = Culewamp();
    StepUntil([&] { return other.BossState == CulewampState::Grow; }, 10);
    // A copy of the list, as the list itself belongs to the boss destroyed on the next line. After
    // that each entry may be empty or inactive, but none may be up.
    auto tentacles = other.Tentacles();
    eng::Destroy(other.Object());
    Wait(2);
    for (const auto& tentacle : tentacles) EXPECT_TRUE(!tentacle || !tentacle->Object().ActiveSelf());
}

// The ring and the rise go on when what they aim at is gone: a tentacle
// cut down is skipped, and a survivor gone leaves its last position.
TEST_F(BurrowingAndHeadlessBossesTest, TheTentacleRingSkipsWhatIsGoneAndTheRiseKeepsTheLastPosition) {
    BossCulewampController& boss = Culewamp();
    Runtime::Step();
    // With at least two tentacles, one can be destroyed and the ring still has something left to
    // raise.
    ASSERT_GE(boss.Tentacles().size(), 2u);
    Ref<BossCulewampTentacleController> gone = boss.Tentacles()[0];
    eng::Destroy(gone->Object());
    // The destroyed object is gone after the next step, and only then does the Ref read as empty.
    Runtime::Step();
    ASSERT_FALSE(gone);
    // On the boss's starting point the survivor has no side: the boss comes up on it.
    ThePlayer().Object().SetPosition(boss.CenterPosition());
    const Vec3 last = ThePlayer().Object().Position();
    // Asked for while the survivor is still there. With the survivor on the boss's own centre
    // neither side is nearer, so no distance is added: a survivor at x = 3 gives x = 3. The same
    // call after the survivor's removal has to return this very point.
    const Vec3 beside = boss.GetPositionNextToPlayer();
    EXPECT_EQ(beside, (Vec3{last.x, last.y, 0}));
    eng::Destroy(ThePlayer().Object());
    Runtime::Step();
    ASSERT_EQ(Run::ThePlayer(), nullptr);
    EXPECT_EQ(boss.GetPositionNextToPlayer(), beside) << "beside where the survivor was last";
    // Both are called directly rather than waited for, so the check rests on these two calls and
    // not on the boss's timing with no survivor in the scene.
    boss.Grow();
    boss.EnableTentacleChildren();
    EXPECT_NEAR(boss.Object().Position().y, last.y, 1e-3f);
    int risen = 0;
    for (const auto& tentacle : boss.Tentacles()) risen += tentacle && tentacle->Object().ActiveSelf();
    EXPECT_EQ(risen, static_cast<int>(boss.Tentacles().size()) - 1) << "all but the one cut down";
    Wait(3);
    boss.DisableTentacleChildren();
    // The boss itself goes with the blow: its ring is read before.
    const auto ring = boss.Tentacles();
    ApplyHit(*boss.GetCharacter(), Hit::Of(-1e7f));
    Wait(1);
    for (const auto& tentacle : ring) EXPECT_FALSE(tentacle) << "every tentacle goes with the boss";
}

TEST_F(BurrowingAndHeadlessBossesTest, ALethalHitKillsABossOnceWhateverFollows) {
    struct Case {
        const char* schedule;
        int index;
        bool killFirst;  ///< The boss's own end comes before the lethal hit.
    };
    int ended = 0;
    AlienSpawner::OnBossDie.Add(&ThePlayer(), [&] { ++ended; });
    // Three different bosses die by a hit, and two of them again by their own Kill before the hit
    // arrives. Five rows make five deaths, which is the total compared with `ended` after the
    // loop.
    const Case cases[] = {{"chapter_10_bosses", 1, false},
                          {"chapter_04_bosses", 0, false},
                          {"chapter_08_bosses", 1, false},
                          {"chapter_10_bosses", 1, true},
                          {"chapter_08_bosses", 1, true}};
    for (const Case& c : cases) {
        CharacterController& boss = Place<CharacterController>(c.schedule, c.index, {4, 0});
        Wait(3);
        // The sheet keeps counting from one case to the next, so each case compares with the count
        // just before its own death.
        const int before = Run::Sheet()->KilledBosses();
        Character& unit = *boss.GetCharacter();
        if (c.killFirst) {
            EXPECT_TRUE(unit.Kill(true)) << c.schedule;
        }
        const Hit first = ApplyHit(unit, Hit::Of(-1e7f));
        const Hit second = ApplyHit(unit, Hit::Of(-1e7f));
        // Only the call that ends the life reports a kill. If Kill came first, the first hit finds
        // the boss already dying and returns false, just as the second hit does in every case.
        EXPECT_EQ(first.killed, !c.killFirst) << c.schedule;
        EXPECT_FALSE(second.killed) << c.schedule;
        EXPECT_FALSE(unit.Kill(true)) << "no second death";
        Wait(4);
        EXPECT_EQ(Run::Sheet()->KilledBosses(), before + 1) << c.schedule;
    }
    EXPECT_EQ(ended, 5);
}

TEST_F(BurrowingAndHeadlessBossesTest, QingqondsFirstVolleyIsAlwaysFollowedByASecondAfterARetreat) {
    auto& boss = Place<BossQingqondController>("chapter_04_bosses", 0, {5, 0});
    auto& ai = *boss.Object().Get<CIBossQingqondAI>();
    // With both chances at 0 the order of states no longer depends on a draw, so it can be
    // compared with a fixed list.
    ai.runProbability = 0;
    ai.bigBallAttackProbability = 0;
    std::vector<QingqondState> seen{boss.state};
    for (int frame = 0; frame < 60 * 40 && seen.size() < 7; ++frame) {
        Runtime::Step();
        // Only changes are recorded, so a state that lasts 100 frames is one entry, and one that
        // followed itself directly would not show. Seven entries are enough to see the second
        // volley lead back to move instead of to a third.
        if (boss.state != seen.back()) seen.push_back(boss.state);
    }
    const std::vector<QingqondState> cycle{QingqondState::move,
                                           QingqondState::flee,
                                           QingqondState::threeBallsAttack,
                                           QingqondState::flee,
                                           QingqondState::threeBallsAttack,
                                           QingqondState::move,
                                           QingqondState::flee};
    EXPECT_EQ(seen, cycle) << "no charge and no big ball when their chances are 0";
}

TEST_F(BurrowingAndHeadlessBossesTest, QingqondRetreatingOutOfTheArenaGlidesAlongItsRim) {
    BossZone& zone = *BossZone::In(Manager());
    zone.SetPosition(Vec3{0, 0, 0});
    zone.SetSize(15);
    ThePlayer().Object().SetPosition(Vec3{0, 0, 0});
    auto& boss = Place<BossQingqondController>("chapter_04_bosses", 0, {5, 0});
    auto& ai = *boss.Object().Get<CIBossQingqondAI>();
    StepUntil([&] { return boss.state == QingqondState::flee; }, 10);
    ASSERT_EQ(boss.state, QingqondState::flee);
    // The arena reaches 15 from its centre, so x = 16 is outside, and the survivor at the centre
    // makes straight out along x the way to retreat. Along the rim at that point means straight up
    // or down, hence an x near 0 and a length of 1.
    boss.Object().SetPosition(Vec3{16, 0, 0});
    Runtime::Step();
    const Vec2 move = ai.MoveVector();
    EXPECT_NEAR(glm::length(move), 1, 1e-3f) << "unit length, not the retreat's factor";
    EXPECT_NEAR(move.x, 0, 1e-3f) << "along the rim";
}

TEST_F(BurrowingAndHeadlessBossesTest, QingqondsChargeStopsAtTheArenasEdgeAndTurnsIntoAThrow) {
    BossZone& zone = *BossZone::In(Manager());
    zone.SetPosition(Vec3{0, 0, 0});
    zone.SetSize(15);
    ThePlayer().Object().SetPosition(Vec3{0, 0, 0});
    auto& boss = Place<BossQingqondController>("chapter_04_bosses", 0, {3, 0});
    auto& ai = *boss.Object().Get<CIBossQingqondAI>();
    ai.runProbability = 1;
    // A charge of 30 seconds cannot run out within the 10 seconds waited below, so if the state
    // changes in that time it is the arena's edge that ended it.
    ai.runTimes = {30, 30};
    StepUntil([&] { return boss.state == QingqondState::run; }, 20);
    ASSERT_EQ(boss.state, QingqondState::run);
    // However long the charge may last, it ends where the arena does.
    const float started = GameNow();
    StepUntil([&] { return boss.state != QingqondState::run; }, 10);
    EXPECT_LT(GameNow() - started, 10);
    EXPECT_TRUE(boss.state == QingqondState::threeBallsAttack || boss.state == QingqondState::bigBallAttack);
    EXPECT_NE(boss.CurrentWeapon(), nullptr);
    EXPECT_GT(glm::length(boss.Object().Position2D()), 10) << "out at the edge";
}

TEST_F(BurrowingAndHeadlessBossesTest, ZombigStandsWhileItsClawsSwing) {
    auto& boss = Place<BossZombigController>("chapter_08_bosses", 1, {6, 0});
    auto& ai = *boss.Object().Get<CIBossZombigAI>();
    // Keeps the run phase from ending during the test, so a stop in movement comes from the claws
    // and not from a change of phase.
    ai.runTimes = {60, 60};
    Runtime::Step();
    Runtime::Step();
    EXPECT_GT(glm::length(ai.MoveVector()), 0.5f);
    Animator2D& look = *boss.GetAnimator();
    // The swing is started on the animator by hand, while the AI stays in its chase. This shows
    // that the standing still follows the animation being played.
    look.PlayOneAndThenPlay("MeleeAttack", "Run");
    Runtime::Step();
    EXPECT_EQ(ai.MoveVector(), (Vec2{0, 0}));
    StepUntil([&] { return look.CurrentAnimationName() != "MeleeAttack"; }, 3);
    Runtime::Step();
    EXPECT_GT(glm::length(ai.MoveVector()), 0.5f) << "the chase goes on after the blow";
}

// At 0 only the scream may appear, at 1.5 only the head attack, and at 0.7 both have to turn up.
// The first two are certain outcomes; the last depends on draws and needs many rounds.
TEST_F(BurrowingAndHeadlessBossesTest, ZombigChoosesItsAttackOnARoundedDraw) {
    struct Case {
        float probability;
        bool head;
        bool scream;
    };
    for (const Case& c : {Case{1.5f, true, false}, Case{0, false, true}, Case{0.7f, true, true}}) {
        auto& boss = Place<BossZombigController>("chapter_08_bosses", 1, {6, 0});
        auto& ai = *boss.Object().Get<CIBossZombigAI>();
        ai.headAttackProbability = c.probability;
        // Short phases fit many rounds, and so many draws, into the 3600 frames of each case.
        ai.runTimes = {0.1f, 0.2f};
        ai.screamTime = 0.2f;
        ai.headTime = 0.2f;
        bool head = false, scream = false;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            Runtime::Step();
            head |= boss.CurrentState() == State::attackB;
            // attackA alone does not prove a scream. The head must also be present and inactive,
            // that is, still on the body, with no head attack under way.
            scream |= boss.CurrentState() == State::attackA && !boss.HeadAttack() && boss.head &&
                      !boss.head->Object().ActiveSelf();
        }
        EXPECT_EQ(head, c.head) << c.probability;
        EXPECT_EQ(scream, c.scream) << c.probability;
        // This boss is alive, so Place could return it again for the next case. It is destroyed
        // and given a second to go first.
        eng::Destroy(boss.Object());
        Wait(1);
    }
}

TEST_F(BurrowingAndHeadlessBossesTest, ZombigsHeadChasesOnItsOwnAndFliesBackOntoTheBody) {
    auto& boss = Place<BossZombigController>("chapter_08_bosses", 1, {6, 0});
    auto& ai = *boss.Object().Get<CIBossZombigAI>();
    // Above the 1.5 that gave nothing but head attacks, so the next attack is sure to send the
    // head off.
    ai.headAttackProbability = 2;
    ai.runTimes = {0.5f, 0.5f};
    Character& unit = *boss.GetCharacter();
    const float speed = unit.GetStat(Stat::StatType::speed)->MaxValue();
    StepUntil([&] { return boss.CurrentState() == State::attackB; }, 5);
    ASSERT_EQ(boss.CurrentState(), State::attackB);
    Runtime::Step();
    Ref<ZombigHead> head = boss.head;
    ASSERT_TRUE(head);
    EXPECT_TRUE(head->Object().ActiveSelf());
    EXPECT_FALSE(boss.defaultRenderer->ActiveSelf());
    EXPECT_TRUE(boss.noHeadRenderer->ActiveSelf());
    EXPECT_EQ(unit.GetStat(Stat::StatType::speed)->Value(), boss.noHeadSpeed);
    EXPECT_EQ(head->character->GetStat(Stat::StatType::life)->MaxValue(),
              2 * unit.GetStat(Stat::StatType::life)->MaxValue());
    const float before = glm::distance(head->Object().Position2D(), ThePlayer().Object().Position2D());
    Wait(1.5f);
    EXPECT_LT(glm::distance(head->Object().Position2D(), ThePlayer().Object().Position2D()), before) << "it chases";
    // The state returns to run before the head is back, so the two are waited for separately. The
    // body gets its usual renderer and speed again only when the head has landed.
    StepUntil([&] { return boss.CurrentState() == State::run; }, 10);
    StepUntil([&] { return boss.defaultRenderer->ActiveSelf(); }, 10);
    EXPECT_TRUE(boss.defaultRenderer->ActiveSelf());
    EXPECT_FALSE(head->Object().ActiveSelf()) << "back on the body";
    EXPECT_EQ(unit.GetStat(Stat::StatType::speed)->Value(), speed);

    // Gone with the boss, even in mid-flight.
    StepUntil([&] { return boss.CurrentState() == State::attackB; }, 10);
    StepUntil([&] { return boss.CurrentState() == State::run || boss.HeadAttack() == false; }, 10);
    // Deactivating the boss, without destroying it, is enough to take the flying head away: the
    // Ref is empty one step later.
    boss.Object().SetActive(false);
    Runtime::Step();
    EXPECT_FALSE(head);
}

}  // namespace
}  // namespace Drovenix::Gameplay
