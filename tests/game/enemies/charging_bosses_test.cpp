/*
 * Steps the Redhorn and Tumat bosses through their fights frame by frame and records their states,
 * weapons and effect on the player. The fixture places a boss from the chapter schedule, and the
 * tests then shorten or fix the AI's times and counts to reach the phase they need quickly.
 * Several tests move the player before each step, since reach and aim depend on where it stands.
 * Place expects to find exactly one boss of its type, so a test that places a second must destroy
 * the first.
 */
#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "game/characters/animator_2d.h"
#include "game/characters/hit.h"
#include "game/characters/movement/body2d.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/bosses/charging_bosses.h"
#include "game/enemies/so_character_spawn_data.h"
#include "game/run/run_scene.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {
namespace {

using RedhornState = BossRedhornController::BossState;
using TumatState = BossTumatController::BossState;

class ChargingBossesTest : public RunScene {
protected:
    void SetUp() override {
        RunScene::SetUp();
        ThePlayer().WeaponsInventory->ClearForPooling();
        ThePlayer().SetGod(true);
    }
    /// The boss of that entry of a chapter's schedule, `offset` from the player.
    template <class Controller>
    Controller& Place(const char* schedule, int index, Vec2 offset) {
        Map().bossData = &Assets::Load<SOBossSpawnData>(std::string("data/levels/waves/") + schedule);
        const Vec2 at = ThePlayer().Object().Position2D() + offset;
        Spawner().PlaceBoss(index, Vec3{at.x, at.y, 0});
        std::vector<Controller*> found;
        Manager().AliensContainer()->GetAllInChildren<Controller>(found);
        EXPECT_EQ(found.size(), 1u);
        return *found.front();
    }
    template <class T>
    static T& On(CharacterController& boss) {
        T* found = boss.Object().Get<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // A child that does not exist counts as not shown, so a false result alone does not prove that
    // the path is right.
    static bool Shown(const char* path, const CharacterController& boss) {
        const SceneObject* child = boss.Object().Find(path);
        return child && child->ActiveSelf();
    }
    static int Weapons(const CharacterController& boss) {
        return static_cast<int>(boss.GetCharacter()->WeaponsInventory->WeaponsList().size());
    }
};

TEST(ChargingBosses, RedhornSpeedsUpAsItLosesLifeAndDrawnCountsRoundHalvesToEven) {
    CIBossRedhornAI ai;
    ai.maxSpeedFactor = 2;
    EXPECT_FLOAT_EQ(ai.SpeedFactorAt(100, 100), 1);
    // At 25 of 100 life, three quarters are lost, so the factor goes three quarters of the way
    // from 1 to 2: 1 + 0.75 * (2 - 1) = 1.75.
    EXPECT_FLOAT_EQ(ai.SpeedFactorAt(25, 100), 1.75f);
    EXPECT_FLOAT_EQ(ai.SpeedFactorAt(0, 100), 2);
    EXPECT_FLOAT_EQ(ai.SpeedFactorAt(150, 100), 1) << "more life than its maximum is no slower than full";
    EXPECT_EQ(ChargingBossAI::DrawnCount({0, 0}), 0);
    // Equal bounds leave the draw no choice, so only the rounding is tested. A tie goes to the
    // even neighbour: 2.5 gives 2, where std::round would give 3, and 3.5 gives 4.
    EXPECT_EQ(ChargingBossAI::DrawnCount({2.5f, 2.5f}), 2);
    EXPECT_EQ(ChargingBossAI::DrawnCount({3.5f, 3.5f}), 4);
}

TEST_F(ChargingBossesTest, RedhornWalksPausesUnderItsArrowChargesAndSkids) {
    auto& boss = Place<BossRedhornController>("chapter_13_bosses", 1, {6, 0});
    std::vector<RedhornState> order{boss.State()};
    int pausedFrames = 0, markedFrames = 0, skidFrames = 0;
    const int held = Weapons(boss);
    // Stops once a ninth state begins, so the eight compared below are complete: two full rounds
    // of move, idle, run and brake.
    for (int frame = 0; frame < 60 * 40 && order.size() < 9; ++frame) {
        Runtime::Step();
        if (boss.State() != order.back()) order.push_back(boss.State());
        if (boss.State() == RedhornState::idle) {
            ++pausedFrames;
            if (Shown("ChargeMark", boss)) ++markedFrames;
        } else {
            EXPECT_FALSE(Shown("ChargeMark", boss)) << "the arrow shows only in the pause";
        }
        // The skid's weapon is noticed as one more than the boss held at the start, whatever its
        // state at that moment.
        if (Weapons(boss) > held) ++skidFrames;
    }
    const std::vector<RedhornState> cycle{RedhornState::move, RedhornState::idle, RedhornState::run,
                                          RedhornState::brake};
    ASSERT_GE(order.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(order[i], cycle[i % 4]) << i;
    EXPECT_GT(pausedFrames, 50);
    // Two frames without the arrow are allowed in total over the two pauses.
    EXPECT_GE(markedFrames, pausedFrames - 2);
    EXPECT_GT(skidFrames, 0) << "the skid's weapon came out";
    EXPECT_LT(skidFrames, 30) << "and went again a moment later";
}

// A leg that leaves the arena at a shallow angle to its edge slides along it;
// a steep one ends the charge there.
TEST_F(ChargingBossesTest, RedhornGlancesOffTheEdgeAtTwentyDegreesAndBrakesAtForty) {
    struct Case {
        float degrees;
        bool glances;
    };
    for (const Case c : {Case{20, true}, Case{40, false}}) {
        SCOPED_TRACE(c.degrees);
        BossZone& zone = *BossZone::In(Manager());
        zone.SetPosition(Vec3{0, 0, 0});
        zone.SetSize(15);
        zone.SetZoneShape(BossZone::BossZoneShape::Box);
        auto& boss = Place<BossRedhornController>("chapter_13_bosses", 1, {0, 0});
        auto& ai = On<CIBossRedhornAI>(boss);
        ai.moveTimes = ai.idleTimes = {0.1f, 0.1f};
        // Long enough that the timer does not end the leg before it reaches the edge; the move and
        // idle phases above are cut short to get there sooner.
        ai.runTimes = {4, 4};
        ai.runCounts = {0, 0};
        // The top edge, less the body's radius, and a leg aimed across it at that angle.
        const float top = 15 - 0.5f - boss.GetBody()->Radius;
        const float a = c.degrees * 3.14159265f / 180;
        const Vec2 from{-8, top - 3};
        boss.Object().SetPosition(Vec3{from.x, from.y, 0});
        // The aim point lies 2.9 above the start whatever the angle, so 0.1 below the edge, and
        // the leg crosses just past it. At 20 degrees it is about 7.97 to the right, at 40 degrees
        // about 3.46. The player is put back there before each step, so the aim does not drift.
        const Vec2 aim = from + 2.9f / std::sin(a) * Vec2{std::cos(a), std::sin(a)};
        int outside = -1, running = 0;
        // Runs until the boss is first seen beyond the edge, then through eight frames counting
        // that one. A charge that slides on is still in run for more than five of them; one that
        // ends there is not.
        for (int frame = 0; frame < 60 * 6 && (outside < 0 || frame < outside + 8); ++frame) {
            ThePlayer().Object().SetPosition(Vec3{aim.x, aim.y, 0});
            Runtime::Step();
            if (outside < 0 && boss.State() == RedhornState::run && boss.Object().Position().y > top) outside = frame;
            if (outside >= 0 && boss.State() == RedhornState::run) ++running;
        }
        ASSERT_GE(outside, 0) << "the leg left the arena";
        EXPECT_EQ(running > 5, c.glances) << running;
        // Place expects a single boss, so this one must be gone before the next angle is tried.
        eng::Destroy(boss.Object());
        Runtime::Advance(2);
    }
}

// The skid's weapon comes off on a call in real time; the boss may be gone
// by then (beaten and removed, or the scene left).
TEST_F(ChargingBossesTest, ASkidsLateCallIsDroppedWithItsBoss) {
    auto& boss = Place<BossRedhornController>("chapter_13_bosses", 1, {6, 0});
    const int held = Weapons(boss);
    bool skidding = false;
    for (int frame = 0; frame < 60 * 20 && !skidding; ++frame) {
        Runtime::Step();
        skidding = Weapons(boss) > held;
    }
    ASSERT_TRUE(skidding);
    // Taken once the weapon is out and its removal still pending, so an error logged by that late
    // call would raise the count.
    const int errors = eng::Log::ErrorCount();
    eng::Destroy(boss.Object());
    Runtime::Advance(30);
    EXPECT_EQ(eng::Log::ErrorCount(), errors);
}

TEST_F(ChargingBossesTest, TumatSmashesInReachAtMostOnceInTwoSeconds) {
    auto& boss = Place<BossTumatController>("chapter_13_bosses", 2, {2.5f, 0});
    const auto& ai = On<CIBossTumatAI>(boss);
    std::vector<float> smashes;
    TumatState last = boss.State();
    for (int frame = 0; frame < 60 * 12; ++frame) {
        // The survivor stands in reach the whole time.
        ThePlayer().Object().SetPosition(boss.Object().Position() + Vec3{2, 0, 0});
        Runtime::Step();
        // Records the moment a smash begins, not every frame of it. Otherwise neighbouring frames
        // of one smash would look like two smashes a sixtieth of a second apart.
        if (boss.State() == TumatState::smash && last != TumatState::smash) smashes.push_back(GameNow());
        last = boss.State();
    }
    ASSERT_GE(smashes.size(), 2u);
    for (std::size_t i = 1; i < smashes.size(); ++i) EXPECT_GT(smashes[i] - smashes[i - 1], ai.minSmashTime);
    EXPECT_GT(ai.LastSmashTime(), 0);
}

TEST_F(ChargingBossesTest, TumatsChargeEndsInAShoutThatSlowsUntilItIsOver) {
    auto& boss = Place<BossTumatController>("chapter_13_bosses", 2, {12, 0});
    auto& ai = On<CIBossTumatAI>(boss);
    ai.runCounts = {0, 0};
    ai.moveTimes = {0.2f, 0.2f};
    const float fullSpeed = ThePlayer().GetStat(Stat::StatType::speed)->MaxValue();
    bool shouted = false, slowed = false;
    for (int frame = 0; frame < 60 * 20 && !shouted; ++frame) {
        Runtime::Step();
        shouted = boss.State() == TumatState::shout;
    }
    ASSERT_TRUE(shouted) << "the survivor was out of reach when the charge ended";
    for (int frame = 0; frame < 60 * 5 && boss.State() == TumatState::shout; ++frame) {
        // Beside the shouting giant, inside its rings.
        ThePlayer().Object().SetPosition(boss.Object().Position() + Vec3{3, 0, 0});
        Runtime::Step();
        // Stays true once set: the rings need to slow the player in only one frame of the shout.
        slowed = slowed || ThePlayer().GetStat(Stat::StatType::speed)->Value() < fullSpeed;
    }
    EXPECT_TRUE(slowed);
    EXPECT_EQ(boss.State(), TumatState::move);
    // Ten frames are left for the slowing to wear off after the shout before full speed is
    // expected.
    Runtime::Advance(10);
    EXPECT_FLOAT_EQ(ThePlayer().GetStat(Stat::StatType::speed)->Value(), fullSpeed) << "and full speed after it";
}

TEST_F(ChargingBossesTest, TumatsChargeEndingBesideTheSurvivorEndsInASmash) {
    auto& boss = Place<BossTumatController>("chapter_13_bosses", 2, {12, 0});
    auto& ai = On<CIBossTumatAI>(boss);
    ai.runCounts = {0, 0};
    ai.moveTimes = {0.2f, 0.2f};
    bool charged = false;
    for (int frame = 0; frame < 60 * 20 && boss.State() != TumatState::smash; ++frame) {
        // The survivor keeps up with the charging giant.
        if (boss.State() == TumatState::run) {
            // Shows that the smash came after a charge. Without it, a smash reached by walking up
            // to the player would pass as well.
            charged = true;
            ThePlayer().Object().SetPosition(boss.Object().Position() + Vec3{1.5f, 0, 0});
        }
        Runtime::Step();
        ASSERT_NE(boss.State(), TumatState::shout);
    }
    EXPECT_TRUE(charged);
    EXPECT_EQ(boss.State(), TumatState::smash);
}

// However it is struck, a boss dies once a life: one end of the fight, and
// no step of its fight while it falls, even with every phase over at once.
TEST_F(ChargingBossesTest, ALethalBlowAfterAnotherKillsNoBossTwice) {
    for (const int index : {1, 2}) {
        SCOPED_TRACE(index);
        int ended = 0;
        AlienSpawner::OnBossDie.Add(&ThePlayer(), [&] { ++ended; });
        Map().bossData = &Assets::Load<SOBossSpawnData>("data/levels/waves/chapter_13_bosses");
        const Vec2 at = ThePlayer().Object().Position2D() + Vec2{5, 0};
        Spawner().PlaceBoss(index, Vec3{at.x, at.y, 0});
        std::vector<ChargingBossAI*> found;
        Manager().AliensContainer()->GetAllInChildren<ChargingBossAI>(found);
        ASSERT_EQ(found.size(), 1u);
        ChargingBossAI& ai = *found.front();
        // With all times at 0 each phase is over as soon as it starts. Any step of the fight taken
        // while the boss falls would therefore change its state and be caught below.
        ai.moveTimes = ai.idleTimes = ai.runTimes = {0, 0};
        Runtime::Advance(3);
        Character& unit = *ai.Object().Get<Character>();
        // The controller may be destroyed during the fall. The loop tests the Ref before and after
        // each step, because state() dereferences it.
        Ref<CharacterController> controller(unit.Controller());
        // The two bosses have separate state enums, so both are turned into int for one
        // comparison. The cast to Tumat is by reference and throws if the controller is neither of
        // the two.
        const auto state = [&] {
            if (const auto* redhorn = dynamic_cast<const BossRedhornController*>(controller.Get()))
                return static_cast<int>(redhorn->State());
            return static_cast<int>(dynamic_cast<const BossTumatController&>(*controller).State());
        };
        EXPECT_TRUE(ApplyHit(unit, Hit::Of(-1e9f)).killed);
        EXPECT_FALSE(ApplyHit(unit, Hit::Of(-1e9f)).killed);
        EXPECT_FALSE(unit.Kill(true));
        const int fallingIn = state();
        for (int frame = 0; frame < 30 && controller; ++frame) {
            Runtime::Step();
            if (!controller) break;
            EXPECT_EQ(state(), fallingIn) << frame;
        }
        Runtime::Advance(300);
        EXPECT_EQ(ended, 1);
        // The listener writes to `ended`, which lives for one pass of the loop, so it is removed
        // before that pass is over.
        AlienSpawner::OnBossDie.RemoveAll(&ThePlayer());
    }
}

}  // namespace
}  // namespace Drovenix::Gameplay
