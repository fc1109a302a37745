/*
 * Checks how enemies move and show themselves: chasing, following, keeping a distance, sweeping
 * past, running in phases and fading out. A case spawns a unit by its definition's name at an
 * offset from the player, places it or changes its settings, steps the runtime and reads the move
 * vector, the state or the speed stat. Since positions are relative to the player, the expected
 * directions can be worked out by hand. The cases on phases and fading narrow the time ranges to a
 * single value, so that random draws cannot change the outcome.
 */
#include <glm/geometric.hpp>

#include "game/characters/animator_2d.h"
#include "game/characters/movement/body2d.h"
#include "game/enemies/change_speed_over_time.h"
#include "game/enemies/ci_follow_target_ai.h"
#include "game/enemies/ci_keep_distance.h"
#include "game/enemies/ci_ping_pong_to_player.h"
#include "game/enemies/timed_invisibility.h"
#include "game/run/run_scene.h"

namespace Drovenix::Gameplay {
namespace {

class EnemyBehaviourTest : public RunScene {
protected:
    // Steps once before looking up the input, so the unit has lived through its first frame. The
    // cast makes every call a check too: a definition wired to another way of moving yields null
    // and fails the expectation.
    template <class Input>
    Input& Spawn(const char* name, Vec2 offset) {
        CharacterController& enemy = SpawnEnemy(name, ThePlayer().Object().Position2D() + offset);
        Runtime::Step();
        auto* input = dynamic_cast<Input*>(enemy.GetCharacterInput());
        EXPECT_NE(input, nullptr);
        return *input;
    }
    static Vec2 Player2D() { return ThePlayer().Object().Position2D(); }
};

TEST_F(EnemyBehaviourTest, TheFactoryGivesEachDefinitionItsWayOfMoving) {
    EXPECT_FALSE(Spawn<CIFollowTargetAI>("blob", {9, 0}).JustFollowPlayer);
    EXPECT_TRUE(Spawn<CIFollowTargetAI>("slug", {-9, 0}).JustFollowPlayer);
    auto& crab = Spawn<CIFollowTargetAI>("crab", {0, 9});
    ASSERT_TRUE(crab.SpeedChanger);
    EXPECT_EQ(crab.SpeedChanger->RunSpeed, Definition("crab").RunSpeed);
    EXPECT_EQ(Spawn<CIPingPongToPlayer>("wasp", {0, -9}).DistanceToTurn(), Definition("wasp").DistanceToTurn);
    // The returned input is not needed; the type check inside `Spawn` is the whole test for this
    // kind.
    Spawn<CIKeepDistance>("spitter", {9, 9});
    auto& elite = Spawn<CIFollowTargetAI>("blob_elite", {-9, 9});
    EXPECT_FALSE(elite.Object().Get<Body2D>()->DestroyWithDistance) << "elites stay when the player walks away";
}

TEST_F(EnemyBehaviourTest, AChaserOnItsTargetStandsStillAndOtherwiseWalksAtIt) {
    // Standing exactly on the target gives a direction of length zero. Normalising that would give
    // NaN, which equals nothing, so the comparison with (0, 0) below also catches it.
    auto& onTop = Spawn<CIFollowTargetAI>("blob", {0, 0});
    Runtime::Step();
    EXPECT_EQ(onTop.MoveVector(), (Vec2{0, 0}));
    auto& chaser = Spawn<CIFollowTargetAI>("blob", {0, 10});
    Runtime::Step();
    // From ten above the player the way down is (0, -1).
    EXPECT_NEAR(chaser.MoveVector().y, -1, 1e-4);
    EXPECT_EQ(chaser.Target(), &ThePlayer().Object());
}

// A turret that draws enemies turns those that just follow the player to
// itself, frame by frame, and lets them go back when it is gone.
TEST_F(EnemyBehaviourTest, AFollowerOfThePlayerGoesForADrawingTurretWhileOneStands) {
    auto& follower = Spawn<CIFollowTargetAI>("slug", {0, 10});
    SceneObject& turret = Instantiate(Templates::Get("templates/shots/armored_turret_stand"), nullptr);
    turret.SetPosition(ThePlayer().Object().Position() + Vec3{6, 0, 0});
    // Two frames pass before the target is read, so it does not matter whether the turret or the
    // follower is updated first.
    Runtime::Step();
    Runtime::Step();
    EXPECT_EQ(follower.Target(), &turret);
    // From about (0, 10) to the turret at (6, 0) the direction is (6, -10) / 11.7, so x is near
    // 0.51. Heading for the player would leave x at 0.
    EXPECT_GT(follower.MoveVector().x, 0.4f) << "it walks to the turret beside the player";
    Destroy(turret);
    Runtime::Step();
    Runtime::Step();
    EXPECT_EQ(follower.Target(), &ThePlayer().Object());
}

TEST_F(EnemyBehaviourTest, APushDrivesAChaserAwayOnceAndEndsInRealTimeEvenWhilePaused) {
    auto& chaser = Spawn<CIFollowTargetAI>("blob", {0, 10});
    Manager().GameStats()->PushPowerFactor = 0;
    // The first argument is how long the push lasts in seconds. With the run's factor at 0 it must
    // not even start, or the enemy would count as pushed while standing still.
    chaser.Push(0.5f, 2);
    EXPECT_FALSE(chaser.Pushed()) << "pushes switched off for the run";
    Manager().GameStats()->PushPowerFactor = 1;
    chaser.Push(0.5f, 2);
    ASSERT_TRUE(chaser.Pushed());
    Runtime::Step();
    // The enemy is above the player, so being driven off means a positive y, against the -1 of its
    // usual walk.
    EXPECT_GT(chaser.MoveVector().y, 0.5f) << "away from the player";
    Clock().Pause(GameTime::PauseApplicants::PausePopup);
    // This one would last 5 seconds, far beyond the 35 frames below. That the push is over by then
    // shows that it neither replaced nor lengthened the running one.
    chaser.Push(5, 9);
    Runtime::Advance(35);
    EXPECT_FALSE(chaser.Pushed()) << "the second push was ignored and the first ended on engine time";
    Clock().Unpause(GameTime::PauseApplicants::PausePopup);
}

TEST_F(EnemyBehaviourTest, AKeepDistanceEnemyRestsInsideItsBand) {
    struct Case {
        float distance;
        CIKeepDistance::KeepDistaceState state;
        float towards;  ///< Sign of the move along the line to the player.
    };
    using State = CIKeepDistance::KeepDistaceState;
    // One distance inside the band and one past each edge: 6.5 rests, 5.9 is too close and 7.1 too
    // far.
    for (const Case& c : {Case{6.5f, State::idle, 0}, Case{5.9f, State::flee, -1}, Case{7.1f, State::run, 1}}) {
        auto& keeper = Spawn<CIKeepDistance>("spitter", {0, 6.5f});
        Runtime::Advance(2);
        ASSERT_EQ(keeper.State(), State::idle);
        // Straight above the player, so the whole move lies on y. Towards the player is then -y,
        // which is why the sign is turned round in the check: fleeing at 5.9 moves by +1 and reads
        // as -1.
        keeper.Object().SetPosition(Vec3{Player2D().x, Player2D().y + c.distance, 0});
        Runtime::Step();
        EXPECT_EQ(keeper.State(), c.state) << c.distance;
        EXPECT_NEAR(-keeper.MoveVector().y, c.towards, 1e-4) << c.distance;
        // Each case gets a fresh unit that starts at rest, so the state of one cannot carry over
        // into the next.
        keeper.Get<Character>()->Destroy();
        Runtime::Step();
    }
}

TEST_F(EnemyBehaviourTest, ASweeperKeepsItsHeadingUntilFarEnoughThenTurns) {
    // Starts 10.5 below the player and therefore heads straight up, the heading (0, 1) that the
    // first check expects to be kept.
    auto& sweeper = Spawn<CIPingPongToPlayer>("wasp", {0, -10.5f});
    sweeper.SetDistanceToTurn(10);
    // The player now lies to the left, but 9.9 is short of the turning distance of 10. At 10.1
    // further down the sweeper takes the new heading, (-1, 0).
    sweeper.Object().SetPosition(Vec3{Player2D().x + 9.9f, Player2D().y, 0});
    Runtime::Step();
    EXPECT_NEAR(sweeper.MoveVector().y, 1, 1e-3) << "within 10 it keeps going the old way";
    sweeper.Object().SetPosition(Vec3{Player2D().x + 10.1f, Player2D().y, 0});
    Runtime::Step();
    EXPECT_NEAR(sweeper.MoveVector().x, -1, 1e-3);
}

TEST_F(EnemyBehaviourTest, TheBorderStripTurnsASweeperOnlyOnFiniteAxes) {
    auto& sweeper = Spawn<CIPingPongToPlayer>("wasp", {0, 8});
    sweeper.Object().SetPosition(Vec3{27, 0, 0});
    EXPECT_TRUE(sweeper.IsOutsideMap());
    sweeper.Object().SetPosition(Vec3{0, 21, 0});
    EXPECT_TRUE(sweeper.IsOutsideMap()) << "the top strip is widened by the top margin";
    // The sweeper has not moved since the last check, so the flags alone turn the answer round: an
    // endless axis has no border to be outside of.
    Map().InfiniteHorizontalMap = Map().InfiniteVerticalMap = true;
    EXPECT_FALSE(sweeper.IsOutsideMap());
}

TEST_F(EnemyBehaviourTest, ARunnerSwitchesSpeedByPhaseThroughMaximumThenValue) {
    auto& crab = Spawn<CIFollowTargetAI>("crab", {0, 9});
    ChangeSpeedOverTime& changer = *crab.SpeedChanger;
    // Equal ends make each newly drawn phase last exactly half a second. The phase already under
    // way may still have its old length, which the frame limit of the first loop allows for.
    changer.WalkTimes = changer.RunTimes = Vec2{0.5f, 0.5f};
    Stat& speed = *crab.Get<Character>()->GetStat(Stat::StatType::speed);
    const float walking = speed.Value();
    int updates = 0;
    speed.OnStatUpdated.Add(&updates, [&updates](float, float, float, float) { ++updates; });
    float seen = walking;
    // The limit makes a changer that does not switch fail the check below instead of hanging the
    // test.
    for (int frame = 0; frame < 600 && !changer.Running(); ++frame) Runtime::Step();
    seen = speed.Value();
    EXPECT_EQ(seen, changer.RunSpeed);
    // One switch writes the maximum first and then the value, which makes two updates. Raising the
    // value first could be cut off at the old, lower maximum.
    EXPECT_EQ(updates, 2);
    // A change from outside in the middle of the run phase. The switch back to walking sets the
    // stat to the walking speed and does not restore what it found.
    speed.SetValue(0.1f);
    for (int frame = 0; frame < 120 && changer.Running(); ++frame) Runtime::Step();
    EXPECT_EQ(speed.Value(), walking) << "whatever else set the stat is overwritten";
    EXPECT_EQ(speed.MaxValue(), walking);
}

TEST_F(EnemyBehaviourTest, AFadedEnemyCannotBeTargetedAndShowsAtOnceWhenItDies) {
    CharacterController& enemy = SpawnEnemy("blob", Player2D() + Vec2{0, 9});
    // Added by hand to a kind that does not fade by its definition, and filled in before its first
    // frame.
    auto& fading = enemy.Object().Add<TimedInvisibility>();
    fading.spriteRenderer = enemy.GetCharacter()->spriteRenderer;
    fading.animator2D = enemy.GetAnimator();
    fading.invisibleSpeed = 4;
    // Fades after 0.2 seconds and then stays away for 30, so after 40 frames the unit is surely in
    // its invisible phase.
    fading.visibleTimes = {0.2f, 0.2f};
    fading.invisibleTimes = {30, 30};
    Runtime::Advance(40);
    Character& character = *enemy.GetCharacter();
    ASSERT_FALSE(fading.Visible());
    EXPECT_FALSE(character.Targeteable);
    EXPECT_EQ(character.GetStat(Stat::StatType::speed)->Value(), 4);
    EXPECT_LT(fading.spriteRenderer->color.a, 0.1f);
    // Dying has to end the fade at once, far ahead of the 30 seconds: the unit becomes opaque and
    // targetable in the next frame.
    ApplyHit(character, Hit::Of(-1e6f));
    Runtime::Step();
    EXPECT_TRUE(fading.Visible());
    EXPECT_TRUE(character.Targeteable);
    EXPECT_EQ(fading.spriteRenderer->color.a, 1);
}

TEST_F(EnemyBehaviourTest, ThePoolFadesTheKindsWhoseDefinitionSaysSoAndGivesUnitsBackOpaque) {
    // The expected values come from the definition itself, so tuning the wasp's numbers does not
    // break the test, while turning its fading off does.
    const auto& settings = Definition("wasp").Invisibility;
    ASSERT_TRUE(settings.Enabled);
    CharacterController& wasp = SpawnEnemy("wasp", Player2D() + Vec2{0, 9});
    auto* fading = wasp.Object().Get<TimedInvisibility>();
    ASSERT_NE(fading, nullptr);
    EXPECT_EQ(fading->invisibleSpeed, settings.InvisibleSpeed);
    EXPECT_EQ(fading->invisibleTimes, settings.InvisibleTimes);
    EXPECT_EQ(fading->spriteRenderer.Get(), wasp.GetAnimator()->GetSpriteRenderer());
    // A kind whose definition does not ask for fading must not carry the component at all.
    EXPECT_EQ(SpawnEnemy("blob", Player2D() + Vec2{9, 0}).Object().Get<TimedInvisibility>(), nullptr);
    for (int frame = 0; frame < 600 && fading->Visible(); ++frame) Runtime::Step();
    ASSERT_FALSE(fading->Visible());
    EXPECT_FALSE(wasp.GetCharacter()->Targeteable);
    // Killed while faded, the case in which a unit could go back to the pool still transparent.
    ApplyHit(*wasp.GetCharacter(), Hit::Of(-1e6f));
    for (int frame = 0; frame < 300 && wasp.Object().ActiveSelf(); ++frame) Runtime::Step();
    ASSERT_FALSE(wasp.Object().ActiveSelf()) << "the unit went back to the pool";
    // The component has to leave with the unit, or the next enemy made from the same object would
    // fade whatever its definition says.
    EXPECT_EQ(wasp.Object().Get<TimedInvisibility>(), nullptr);
    EXPECT_EQ(wasp.GetCharacter()->spriteRenderer->color.a, 1);
}

}  // namespace
}  // namespace Drovenix::Gameplay
