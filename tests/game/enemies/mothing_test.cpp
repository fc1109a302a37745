/*
 * Plays the boss in a running scene, frame by frame, and checks its dashes, its order of states,
 * its blades and how its figure is drawn. The fixture places one boss in a known arena, and the
 * tests then steer it by rewriting its state counts or by moving it and the player. Time passes
 * only through the runtime's steps, counted at 60 frames to the second, so loops carry a frame
 * limit and end even if the awaited event never comes.
 */
#include <glm/geometric.hpp>

#include <vector>

#include "engine/animation/rig_renderer.h"
#include "game/characters/animator_2d.h"
#include "game/characters/movement/body2d.h"
#include "game/characters/states_controller.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/bosses/mothing/mothing.h"
#include "game/enemies/bosses/mothing/mothing_blades.h"
#include "game/enemies/so_character_spawn_data.h"
#include "game/run/run_scene.h"
#include "game/weapons/infectator.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {
namespace {

using MothingState = CIBoss_Mothing::MothingState;

class MothingTest : public RunScene {
protected:
    // The player has no weapons and is in god mode, so a long run of frames is not cut short from
    // either side. A test that measures damage has to switch god mode off first. The arena is
    // centred on the origin with size 15, and the 16.5 limit in the dash test depends on both.
    void SetUp() override {
        RunScene::SetUp();
        ThePlayer().WeaponsInventory->ClearForPooling();
        ThePlayer().SetGod(true);
        BossZone& zone = *BossZone::In(Manager());
        zone.SetPosition(Vec3{0, 0, 0});
        zone.SetSize(15);
        ThePlayer().Object().SetPosition(Vec3{0, 0, 0});
    }
    // The boss data must be set on the map before the spawner is asked for its boss. The boss is
    // then looked up among the container's children, where exactly one is expected, and one frame
    // is run before the caller gets it.
    CIBoss_Mothing& Place(Vec2 at) {
        Map().bossData = &Assets::Load<SOBossSpawnData>("data/levels/waves/chapter_16_bosses");
        Spawner().PlaceBoss(2, Vec3{at.x, at.y, 0});
        std::vector<CIBoss_Mothing*> found;
        Manager().AliensContainer()->GetAllInChildren<CIBoss_Mothing>(found);
        EXPECT_EQ(found.size(), 1u);
        CIBoss_Mothing& boss = *found.front();
        Runtime::Step();
        return boss;
    }
    /// From now on only `state` is drawn, and it comes next.
    static void Only(CIBoss_Mothing& boss, MothingState state) {
        // The order matters: the counts are written first, then the pool is rebuilt from them, and
        // only then is the next state drawn. A pool built earlier could still hold other states.
        // The counts stay in place afterwards, so later draws follow them too.
        for (auto& [kind, record] : boss.StatesData) record.ExecutionCount = {0, 0};
        boss.StatesData[state].ExecutionCount = {1, 2};
        boss.ResetNextStatePool();
        boss.NextState();
    }
    /// Where the dash of `clip` began and ended.
    static std::vector<Vec2> Dash(CIBoss_Mothing& boss, const char* clip) {
        // Records the position after each frame in which the clip plays and stops at the first
        // frame without it once it has begun. The wait is at most 900 frames, and the path stays
        // empty if the clip never plays, so callers check its size before reading its ends.
        std::vector<Vec2> path;
        for (int frame = 0; frame < 60 * 15; ++frame) {
            Runtime::Step();
            const bool dashing = boss.skeletonAnimation->CurrentClip() == clip;
            if (dashing) path.push_back(boss.Object().Position2D());
            if (!dashing && !path.empty()) break;
        }
        return path;
    }
};

TEST_F(MothingTest, AShortDashStopsAtItsLengthInsideTheArenaAndEarlierAtTheEdge) {
    CIBoss_Mothing& boss = Place({-6, 0});
    ThePlayer().Object().SetPosition(Vec3{6, 0, 0});
    Only(boss, MothingState::ShortCharge);
    bool aimed = false;
    // Waits up to five seconds for the arrow and leaves the loop on the first frame that shows it,
    // while the boss is still aiming and the dash has yet to begin.
    for (int frame = 0; frame < 60 * 5 && !aimed; ++frame) {
        Runtime::Step();
        aimed = boss.shortCharge.mark->ActiveSelf();
    }
    ASSERT_TRUE(aimed) << "the short arrow shows while it aims";
    EXPECT_FALSE(boss.longCharge.mark->ActiveSelf());
    const std::vector<Vec2> inside = Dash(boss, "ESTAMPIDA_2");
    ASSERT_GE(inside.size(), 2u);
    // Positions are taken once a frame, so the measured length can miss part of a frame's flight
    // at either end; the half unit of tolerance allows for that.
    const float flown = glm::distance(inside.front(), inside.back());
    EXPECT_NEAR(flown, boss.shortCharge.distance, 0.5f);
    EXPECT_FALSE(boss.shortCharge.mark->ActiveSelf());

    // Now aimed at the edge, three units off, with a dash far longer than that.
    boss.Object().SetPosition(Vec3{11, 0, 0});
    ThePlayer().Object().SetPosition(Vec3{13, 0, 0});
    // From x = 11 a full dash of 40 would end near x = 51, so a final position under 16.5 can only
    // come from the stop at the edge. The counts left by Only() still hold, so the next dash is a
    // short one again.
    boss.shortCharge.distance = 40;
    const std::vector<Vec2> edge = Dash(boss, "ESTAMPIDA_2");
    ASSERT_GE(edge.size(), 2u);
    EXPECT_LT(glm::length(edge.back()), 16.5f) << "it stopped where it left the arena";
}

TEST_F(MothingTest, ItsSummonsCloseEveryCycleAndADyingMothKeepsItsState) {
    CIBoss_Mothing& boss = Place({5, 0});
    std::vector<MothingState> order{boss.CurrentState()};
    // The listener writes to a local vector and is registered under the boss's address, the same
    // key that later removes it, before the dying part of the test.
    boss.Machine()->OnStateChanged.Add(&boss, [&](IState&) { order.push_back(boss.CurrentState()); });
    for (int frame = 0; frame < 60 * 150 && order.size() < 14; ++frame) Runtime::Step();
    // A state may run several times in a row, so neighbouring repeats are merged: Idle, A, A, B
    // becomes Idle, A, B. The indices below therefore count phases of the cycle, not state
    // changes.
    std::vector<MothingState> distinct;
    for (MothingState state : order)
        if (distinct.empty() || distinct.back() != state) distinct.push_back(state);
    ASSERT_GE(distinct.size(), 6u);
    EXPECT_EQ(distinct[0], MothingState::Idle);
    EXPECT_EQ(distinct[5], MothingState::Invocation) << "the first cycle ends with the summons";
    for (std::size_t i = 1; i < 5; ++i) EXPECT_NE(distinct[i], MothingState::Invocation);

    // At no life (not yet struck down) its state stays as it is.
    boss.Machine()->OnStateChanged.RemoveAll(&boss);
    const MothingState now = boss.CurrentState();
    // The pool's size is kept as well as the state, because a draw that happened to pick the same
    // state again would show only as a smaller or refilled pool.
    const std::size_t pool = boss.NextStatePool().size();
    boss.Object().Get<Character>()->GetStat(Stat::StatType::life)->SetValue(0);
    boss.NextState();
    Runtime::Advance(60 * 10);
    EXPECT_EQ(boss.CurrentState(), now);
    EXPECT_EQ(boss.NextStatePool().size(), pool);
}

// The wall's blades, from the real template: across the heading on the far
// side, gaps kept, mirrored when they fly left or up, and cutting through the
// survivor rather than stopping in it.
TEST_F(MothingTest, AWallsBladesLieAcrossTheirHeadingAndCutThroughTheSurvivor) {
    // The bounds are the x positions of the outermost slots at spacing 1: nine slots run from -4
    // to 4, eight from -4 to 3. They are limits, not exact values, since the gap may fall on an
    // outer slot.
    struct Case {
        int slots;
        float lowest, highest;
    };
    // Blades already marked for destruction are left out, so one wall's remains are not counted
    // with the next.
    const auto blades = [] {
        std::vector<Weapons::MothingBullet*> live;
        for (auto* blade : Runtime::Active().FindObjectsOfType<Weapons::MothingBullet>())
            if (!blade->IsDestroying()) live.push_back(blade);
        return live;
    };
    for (const Case& c : {Case{9, -4, 4}, Case{8, -4, 3}}) {
        SceneObject& holder = Runtime::Active().CreateObject("Moth");
        auto& wall = holder.Add<Weapons::MothingProyectileWall>();
        wall.projectile = Templates::Get("templates/shots/mothing_blade").Get<Weapons::MothingBullet>();
        wall.shootCount = c.slots;
        wall.shootSpacing = 1;
        // Two slots stay empty, so nine slots give seven blades and eight give six.
        wall.emptyShootCount = 2;
        wall.shootDistance = 14;
        wall.FireWall(2);  // heading up
        const auto made = blades();
        EXPECT_EQ(static_cast<int>(made.size()), c.slots - 2) << c.slots;
        float low = 100, high = -100;
        for (Weapons::MothingBullet* blade : made) {
            EXPECT_NEAR(blade->Object().Position().y, -14, 1e-4) << "the wall heading up starts below";
            EXPECT_LT(blade->Object().LocalScale().x, 0) << "a blade flying up is mirrored";
            low = std::min(low, blade->Object().Position().x);
            high = std::max(high, blade->Object().Position().x);
            eng::Destroy(blade->Object());
        }
        EXPECT_GE(low, c.lowest);
        EXPECT_LE(high, c.highest);
        eng::Destroy(holder);
        Runtime::Step();
    }

    // One blade flown at the survivor from the left.
    ThePlayer().SetGod(false);
    // Puts the last god mode far in the past, so no time window counted from it can still cover
    // the player when the blade arrives.
    ThePlayer().lastGodmodeTime = -1000;
    auto& blade = Instantiate(*Templates::Get("templates/shots/mothing_blade").Get<Weapons::MothingBullet>(), nullptr);
    blade.Object().SetPosition(Vec3{-3, 0, 0});
    blade.SetupProjectile({1, 0});
    // The plain reference cannot tell whether the blade still exists, but this one turns false
    // once it is gone. That is why it is checked before the blade's damage and position are read.
    Ref<Weapons::MothingBullet> flown = blade;
    EXPECT_GT(blade.Object().LocalScale().x, 0) << "a blade flying right is not mirrored";
    const float before = ThePlayer().Life();
    Runtime::Advance(60 * 2);
    const float after = ThePlayer().Life();
    ASSERT_TRUE(flown) << "it flies on";
    EXPECT_NEAR(after, before - blade.damage * Manager().EnemyDamageFactor(), 1e-3) << "one cut on the way through";
    ASSERT_FALSE(blade.IsDestroying()) << "it flies on";
    EXPECT_GT(blade.Object().Position().x, 3);
    // The blade is past the player by now, so an unchanged life shows that it cut once and not on
    // every frame of contact.
    Runtime::Advance(60 * 6);
    EXPECT_EQ(ThePlayer().Life(), after);
    Runtime::Advance(60 * 2);
    EXPECT_FALSE(flown) << "gone once it has flown its distance";
}

// The figure is a rig: it is drawn by its height among the crowd, flashes
// when hit and takes the poison's green like any unit.
TEST_F(MothingTest, TheFigureSortsByHeightAmongTheCrowdAndTakesTheHitAndPoisonTints) {
    CIBoss_Mothing& boss = Place({0, -3});
    // With every count at zero no attack is left to draw, so the boss does not dash out of the
    // height order being tested.
    for (auto& [kind, record] : boss.StatesData) record.ExecutionCount = {0, 0};
    CharacterController& above = SpawnEnemy("blob", {0, 1});
    CharacterController& below = SpawnEnemy("blob", {0.5f, -6});
    // The heights are 1, -3 and -6: a lower y stands nearer the front and must get a higher draw
    // order.
    boss.Object().SetPosition(Vec3{0, -3, 0});
    Runtime::Advance(2);
    eng::RigRenderer& figure = *boss.skeletonAnimation;
    const int higher = above.GetAnimator()->GetSpriteRenderer()->order;
    const int lower = below.GetAnimator()->GetSpriteRenderer()->order;
    EXPECT_GT(figure.order, higher) << "the moth is drawn over a blob behind it";
    EXPECT_LT(figure.order, lower) << "and under one in front of it";

    Character& moth = *boss.Object().Get<Character>();
    ApplyHit(moth, Hit::Of(-1));
    Runtime::Step();
    StatesController& states = *figure.Object().Get<StatesController>();
    EXPECT_TRUE(states.DamageState()->IsRunning) << "a blow flashes the figure";
    // The flash is read from the state colour and the poison from the base colour, two separate
    // values, so each effect can be checked without the other disturbing it.
    EXPECT_TRUE(figure.Values().quad.stateColor == states.damageColor);
    Runtime::Advance(40);
    EXPECT_FALSE(states.DamageState()->IsRunning);
    EXPECT_TRUE(figure.Values().quad.stateColor == Color::White());

    Weapons::Infect(Templates::Get("templates/shots/infectation_effect"), nullptr, moth, 0, 3, false);
    Runtime::Advance(90);
    const Color tint = figure.Values().baseColor;
    EXPECT_LT(tint.r, 0.2f) << "the poison's green reached the figure";
    EXPECT_GT(tint.g, 0.9f);
    ApplyHit(moth, Hit::Of(-1));
    Runtime::Step();
    EXPECT_FALSE(states.DamageState()->IsRunning) << "no flash over the poison";
    // Counted from the infection, this makes 291 frames, a little under five seconds, by which
    // time the base colour must be white again.
    Runtime::Advance(200);
    EXPECT_TRUE(figure.Values().baseColor == Color::White()) << "the poison wore off";
}

}  // namespace
}  // namespace Drovenix::Gameplay
