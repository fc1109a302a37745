/*
 * Tests the boss arena: its inside rule for each shape, how it holds bodies and turns their moves
 * at the edge, and its course from warning to closing. The geometry tests move a single probe
 * object about and ask the zone about it. The others enable or disable the zone and watch its
 * events, the player's damage or the loot left in the scene.
 */
#include <glm/geometric.hpp>

#include "game/enemies/boss_zone.h"
#include "game/run/game_manager.h"
#include "game/run/run_scene.h"

namespace Drovenix::Gameplay {
namespace {

using Shape = BossZone::BossZoneShape;

class BossZoneTest : public RunScene {
protected:
    void SetUp() override {
        RunScene::SetUp();
        SceneObject& object = Runtime::Active().CreateObject("Arena");
        zone = &object.Add<BossZone>();
        Runtime::Step();
        zone->aliensContainer = Manager().AliensContainer();
        probe = &Runtime::Active().CreateObject("Probe");
    }
    // Moves the one shared probe and returns it, so a later call also changes what an earlier
    // result refers to.
    SceneObject& At(Vec2 at) {
        probe->SetPosition(Vec3{at.x, at.y, 0});
        return *probe;
    }

    BossZone* zone = nullptr;
    SceneObject* probe = nullptr;
};

TEST_F(BossZoneTest, AClosedMapGivesABoxAndEveryShapeHasItsOwnInsideRule) {
    EXPECT_EQ(zone->ZoneShape(), Shape::Box) << "the levels' maps are closed";
    struct Case {
        Shape shape;
        Vec2 at;
        bool inside, hurts;
    };
    zone->SetPosition(Vec3{0, 0, 0});
    zone->SetSize(15);
    // With size 15 the circle still counts a body at exactly 15 as inside. The bands tell their
    // long lines from their ends: Horizontal reports a hurting contact at y 14.5 but not at x -29,
    // and Vertical does so at x 14 but not at y 25. The box never reports one here.
    for (const Case& c :
         {Case{Shape::Circular, {15, 0}, true, true}, Case{Shape::Circular, {15.01f, 0}, false, true},
          Case{Shape::Horizontal, {-29, 0}, false, false}, Case{Shape::Horizontal, {0, 14.5f}, false, true},
          Case{Shape::Vertical, {14, 0}, false, true}, Case{Shape::Vertical, {0, 25}, false, false},
          Case{Shape::Box, {14.5f, 0}, false, false}, Case{Shape::Box, {0, 14}, true, false}}) {
        zone->SetZoneShape(c.shape);
        EXPECT_EQ(zone->IsInsideZone(At(c.at), 0), c.inside)
            << static_cast<int>(c.shape) << " " << c.at.x << "," << c.at.y;
        // The answer belongs to the position last passed to IsInsideZone, so it has to be read
        // after that call.
        EXPECT_EQ(zone->CollidedVsAliens(), c.hurts) << static_cast<int>(c.shape);
    }
}

TEST_F(BossZoneTest, ConfiningBringsABodyBackToTheRim) {
    zone->SetZoneShape(Shape::Circular);
    zone->SetPosition(Vec3{2, 0, 0});
    // The size is not set in this test, so the numbers rest on the zone's default of 15. A probe
    // 20 above the centre comes back to 15.
    zone->ConfineTransform(At({2, 20}));
    EXPECT_NEAR(probe->Position().y, 15, 1e-4);
    zone->ConfineTransform(At({2, 10}));
    EXPECT_NEAR(probe->Position().y, 10, 1e-4) << "inside stays put";
    zone->SetZoneShape(Shape::Vertical);
    zone->ConfineTransform(At({30, 0}));
    // A band stops the body one unit short of its line: centre 2 plus 15 minus 1 gives x = 16.
    EXPECT_NEAR(probe->Position().x, 2 + 15 - 1, 1e-4);
}

TEST_F(BossZoneTest, SlidingAlongTheEdgeFollowsTheSideTheMovePointsTo) {
    zone->SetZoneShape(Shape::Circular);
    zone->SetPosition(Vec3{0, 0, 0});
    // At (15, 0) the outward normal is (1, 0). Turned by +90 degrees it becomes (0, 1), turned by
    // -90 degrees (0, -1).
    const Vec2 against = zone->GetSliceAngle(At({15, 0}), {-1, 0}, 0);
    EXPECT_NEAR(glm::distance(against, Vec2{0, 1}), 0, 1e-5) << "straight against the normal turns by +90";
    const Vec2 along = zone->GetSliceAngle(At({15, 0}), {1, 0}, 0);
    EXPECT_NEAR(glm::distance(along, Vec2{0, -1}), 0, 1e-5) << "straight along it turns by -90";
    zone->SetZoneShape(Shape::Horizontal);
    const Vec2 inside = zone->GetSliceAngle(At({0, 0}), {0.3f, 0.2f}, 0);
    // Away from the lines either diagonal is accepted, and neither is scaled to unit length.
    EXPECT_TRUE(inside == Vec2(-1, 1) || inside == Vec2(1, -1));
    // On the upper line the upward part of the move is dropped, and its positive x picks the
    // right-hand direction.
    const Vec2 top = zone->GetSliceAngle(At({0, 15}), {0.5f, 1}, 0);
    EXPECT_NEAR(glm::distance(top, Vec2{1, 0}), 0, 1e-5);
}

TEST_F(BossZoneTest, TheWarningRunsItsTimeThenClearsTheFieldAndPlacesTheBoss) {
    zone->signalTime = 1;
    float warned = 0;
    BossZone::OnBossZoneEnabled.Add(&warned, [&warned](float seconds) { warned = seconds; });
    Character& enemy = *SpawnEnemy("blob", {0, 9}).GetCharacter();
    Vec3 placed{-1, -1, -1};
    int calls = 0;
    zone->EnableZone([&](Vec3 at) {
        placed = at;
        ++calls;
    });
    Runtime::Step();
    EXPECT_EQ(warned, 1);
    EXPECT_TRUE(zone->Enabled);
    // With the step before it this makes 56 frames, just short of the one-second warning. Ten more
    // go past it, and the callback must have run exactly once.
    Runtime::Advance(55);
    EXPECT_EQ(calls, 0);
    Runtime::Advance(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(placed, zone->Position());
    EXPECT_LE(enemy.Life(), 0) << "ordinary enemies die when the boss comes";
    BossZone::OnBossZoneEnabled.RemoveAll(&warned);
}

// The player is held within half a unit of a band's line and hurt within one unit of it.
TEST_F(BossZoneTest, APlayerPastABandsLineIsHurtOnceASecond) {
    zone->SetZoneShape(Shape::Horizontal);
    zone->signalTime = 0;
    zone->damage = 5;
    zone->EnableZone([](Vec3) {});
    Runtime::Advance(3);
    ASSERT_EQ(zone->Fase(), BossZone::BossZoneFase::Spawning);
    // Puts the player 14.7 above the centre line. Even when pulled back to 14.5 the player stays
    // in the strip that hurts, which begins at 14.
    zone->SetPosition(ThePlayer().Object().Position() - Vec3{0, 14.7f, 0});
    std::vector<float> hurts;
    Player::OnPlayerDamaged.Add(&hurts, [&hurts](float change) { hurts.push_back(change); });
    Runtime::Step();
    ASSERT_EQ(hurts.size(), 1u) << "the first hurt comes at once";
    // The event passes a signed change, so damage is negative, and the run's enemy damage factor
    // scales it.
    EXPECT_FLOAT_EQ(hurts[0], -5 * Manager().GameStats()->EnemiesDamage.factor);
    Runtime::Advance(59);
    EXPECT_EQ(hurts.size(), 1u);
    Runtime::Advance(2);
    EXPECT_EQ(hurts.size(), 2u);
    zone->SetPosition(ThePlayer().Object().Position());
    Runtime::Advance(120);
    EXPECT_EQ(hurts.size(), 2u) << "inside again";
    Player::OnPlayerDamaged.RemoveAll(&hurts);
}

TEST_F(BossZoneTest, ClosingLaysLootOnTheRimUnlessItWasTheLastFight) {
    // The template lives in the templates scene, while count looks only at the roots of the active
    // scene, so it sees nothing but laid copies.
    SceneObject& loot = Runtime::Templates().CreateObject("Loot");
    zone->aliensLoot = &loot;
    zone->circularLootCount = 8;
    zone->SetZoneShape(Shape::Circular);
    zone->SetPosition(Vec3{0, 0, 0});
    const auto count = [] {
        int found = 0;
        const Scene& scene = Runtime::Active();
        for (std::size_t i = 0; i < scene.RootCount(); ++i) found += scene.Root(i).Name() == "Loot";
        return found;
    };
    zone->DisableZone();
    EXPECT_EQ(count(), 0) << "a level without bosses has had its last fight";
    auto& bosses = Assets::Create<SOBossSpawnData>("test/arena_bosses");
    bosses.SpawnData.resize(2);
    Map().bossData = &bosses;
    // One of two fights is won, so another is still to come and closing lays all eight pieces.
    Manager().GameStats()->SetKilledBosses(1);
    zone->DisableZone();
    EXPECT_EQ(count(), 8);
}

}  // namespace
}  // namespace Drovenix::Gameplay
