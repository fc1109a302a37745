#include <glm/geometric.hpp>

#include <vector>

#include "engine/animation/rig_renderer.h"
#include "game/characters/movement/body2d.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/bosses/mothing.h"
#include "game/enemies/so_character_spawn_data.h"
#include "game/run/run_scene.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {
namespace {

using MothingState = CIBoss_Mothing::MothingState;

class MothingTest : public RunScene {
protected:
    void SetUp() override {
        RunScene::SetUp();
        ThePlayer().WeaponsInventory->ClearForPooling();
        ThePlayer().SetGod(true);
        BossZone& zone = *BossZone::Instance();
        zone.SetPosition(Vec3{0, 0, 0});
        zone.SetSize(15);
        ThePlayer().Object().SetPosition(Vec3{0, 0, 0});
    }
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
        for (auto& [kind, record] : boss.StatesData) record.ExecutionCount = {0, 0};
        boss.StatesData[state].ExecutionCount = {1, 2};
        boss.ResetNextStatePool();
        boss.NextState();
    }
    /// Where the dash of `clip` began and ended.
    static std::vector<Vec2> Dash(CIBoss_Mothing& boss, const char* clip) {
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
    for (int frame = 0; frame < 60 * 5 && !aimed; ++frame) {
        Runtime::Step();
        aimed = boss.shortChargeMark->ActiveSelf();
    }
    ASSERT_TRUE(aimed) << "the short arrow shows while it aims";
    EXPECT_FALSE(boss.longChargeMark->ActiveSelf());
    const std::vector<Vec2> inside = Dash(boss, "ESTAMPIDA_2");
    ASSERT_GE(inside.size(), 2u);
    const float flown = glm::distance(inside.front(), inside.back());
    EXPECT_NEAR(flown, boss.shortChargeDistance, 0.5f);
    EXPECT_FALSE(boss.shortChargeMark->ActiveSelf());

    // Now aimed at the edge, three units off, with a dash far longer than that.
    boss.Object().SetPosition(Vec3{11, 0, 0});
    ThePlayer().Object().SetPosition(Vec3{13, 0, 0});
    boss.shortChargeDistance = 40;
    const std::vector<Vec2> edge = Dash(boss, "ESTAMPIDA_2");
    ASSERT_GE(edge.size(), 2u);
    EXPECT_LT(glm::length(edge.back()), 16.5f) << "it stopped where it left the arena";
}

TEST_F(MothingTest, ItsSummonsCloseEveryCycleAndADyingMothKeepsItsState) {
    CIBoss_Mothing& boss = Place({5, 0});
    std::vector<MothingState> order{boss.CurrentState()};
    boss.Machine()->OnStateChanged.Add(&boss, [&](IState&) { order.push_back(boss.CurrentState()); });
    for (int frame = 0; frame < 60 * 150 && order.size() < 14; ++frame) Runtime::Step();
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
    const std::size_t pool = boss.NextStatePool().size();
    boss.Object().Get<Character>()->GetStat(Stat::StatType::life)->SetValue(0);
    boss.NextState();
    Runtime::Advance(60 * 10);
    EXPECT_EQ(boss.CurrentState(), now);
    EXPECT_EQ(boss.NextStatePool().size(), pool);
}

}  // namespace
}  // namespace Drovenix::Gameplay
