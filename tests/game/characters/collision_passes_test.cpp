#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/random.h"
#include "game/characters/movement/body_grid.h"
#include "game/characters/movement/move_bodies_job.h"
#include "game/characters/movement/trigger_jobs.h"

namespace Drovenix::Gameplay {
namespace {

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

/// A crowd closing on a player: tight clusters that spend the push budget,
/// a few bodies too big for a cell, bodies that are not pushed, and a
/// straggler beyond its distance limit.
MoveBodiesJob Crowd(RandomStream& random, int count) {
    MoveBodiesJob job;
    job.Resize(count);
    for (int i = 0; i < count; ++i) {
        const bool cluster = i % 5 == 0;
        job.Position[i] = cluster ? Vec2{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)}
                                  : Vec2{random.Range(-20.0f, 20.0f), random.Range(-20.0f, 20.0f)};
        job.Radius[i] = i % 97 == 0 ? 2.5f : random.Range(0.3f, 0.6f);
        job.Collidable[i] = i % 13 != 0;
        job.IsEnemy[i] = 1;
        job.maxDistance[i] = 18;
        job.Collided[i] = -1;
        job.DistanceToPlayer[i] = INFINITY;
    }
    const int player = count / 2;
    job.IsEnemy[player] = 0;
    job.IsPlayer[player] = 1;
    job.Position[player] = Vec2{0, 0};
    job.Position[count - 1] = Vec2{40, 40};
    return job;
}

void AimAtPlayer(MoveBodiesJob& job, RandomStream& random) {
    for (int i = 0; i < job.Count(); ++i) {
        const Vec2 to = -job.Position[i];
        const float length = std::sqrt(to.x * to.x + to.y * to.y);
        job.Velocity[i] = length > 1e-5f ? to / length * 0.05f : Vec2{0, 0};
        if (job.IsPlayer[i]) job.Velocity[i] = Vec2{random.Range(-0.08f, 0.08f), random.Range(-0.08f, 0.08f)};
        job.Collided[i] = -1;
        job.DistanceToPlayer[i] = INFINITY;
        job.ToDestroy[i] = 0;
    }
}

TEST(MovementPass, TheGridGivesBitForBitWhatEveryPairGivesOnAMovingCrowd) {
    RandomStream random(17);
    MoveBodiesJob plain = Crowd(random, 900);
    BodyGrid grid;
    int pushedFrames = 0;
    for (int frame = 0; frame < 90; ++frame) {
        AimAtPlayer(plain, random);
        MoveBodiesJob gridded = plain;
        const auto before = plain.Position;
        plain.RunAllPairs();
        gridded.RunWithGrid(grid);
        ASSERT_TRUE(SameBits(plain.Position, gridded.Position)) << "frame " << frame;
        ASSERT_TRUE(SameBits(plain.Collided, gridded.Collided)) << "frame " << frame;
        ASSERT_TRUE(SameBits(plain.DistanceToPlayer, gridded.DistanceToPlayer)) << "frame " << frame;
        ASSERT_TRUE(SameBits(plain.ToDestroy, gridded.ToDestroy)) << "frame " << frame;
        pushedFrames += !SameBits(before, plain.Position);
    }
    EXPECT_EQ(pushedFrames, 90);
    EXPECT_TRUE(plain.ToDestroy[plain.Count() - 1]) << "the straggler is beyond its limit";
}

// A packed crowd pushes most bodies several times a step, within their cell
// and across cells; far out the grid walks whole neighbourhoods, and the
// crowd at the second centre straddles where it starts doing so.
TEST(MovementPass, TheGridGivesBitForBitWhatEveryPairGivesOnAPackedCrowdNearAndFar) {
    for (const Vec2& centre : {Vec2{0, 0}, Vec2{4915, -4915}, Vec2{-3e5f, 2e4f}}) {
        RandomStream random(5);
        MoveBodiesJob plain;
        plain.Resize(700);
        for (int i = 0; i < plain.Count(); ++i) {
            plain.Position[i] = centre + random.OnUnitCircle() * random.Range(0.5f, 7.0f);
            plain.Radius[i] = random.Range(0.3f, 0.54f);
            plain.Collidable[i] = 1;
            plain.IsEnemy[i] = 1;
            plain.maxDistance[i] = 30;
        }
        plain.IsEnemy[0] = 0;
        plain.IsPlayer[0] = 1;
        plain.Position[0] = centre;
        BodyGrid grid;
        for (int frame = 0; frame < 30; ++frame) {
            for (int i = 0; i < plain.Count(); ++i) {
                const Vec2 to = centre - plain.Position[i];
                const float length = std::sqrt(to.x * to.x + to.y * to.y);
                plain.Velocity[i] = length > 1e-3f ? to / length * 0.06f : Vec2{0, 0};
                plain.Collided[i] = -1;
            }
            MoveBodiesJob gridded = plain;
            plain.RunAllPairs();
            gridded.RunWithGrid(grid);
            ASSERT_TRUE(SameBits(plain.Position, gridded.Position)) << centre.x << " frame " << frame;
            ASSERT_TRUE(SameBits(plain.Collided, gridded.Collided)) << centre.x << " frame " << frame;
            ASSERT_TRUE(SameBits(plain.DistanceToPlayer, gridded.DistanceToPlayer)) << centre.x << " frame " << frame;
        }
    }
}

TEST(MovementPass, AnEnemyMeasuresItsDistanceAgainstThePlayerAloneNotAFarSolid) {
    MoveBodiesJob job;
    job.Resize(3);
    job.Position = {Vec2{90, 0}, Vec2{1.5f, 0}, Vec2{0, 0}};
    job.Radius = {0.5f, 0.45f, 0.5f};
    job.IsEnemy = {0, 1, 0};
    job.IsPlayer = {0, 0, 1};
    job.maxDistance = {18, 18, 18};
    job.Collided = {-1, -1, -1};
    job.RunAllPairs();
    EXPECT_FALSE(job.ToDestroy[1]) << "a turret far away must not send the enemy beside the player away";
    EXPECT_FLOAT_EQ(job.DistanceToPlayer[1], 1.5f);
}

TEST(MovementPass, TwoOverlappingBodiesPartAlongTheirLineAndBothReportTheContact) {
    MoveBodiesJob job;
    job.Resize(2);
    job.Position = {Vec2{0, 0}, Vec2{0.6f, 0}};
    job.Radius = {0.5f, 0.5f};
    job.Collidable = {1, 1};
    job.Collided = {-1, -1};
    job.RunAllPairs();
    EXPECT_FLOAT_EQ(job.Position[0].x, -0.4f);
    EXPECT_FLOAT_EQ(job.Position[1].x, 0.6f);
    EXPECT_EQ(job.Collided[0], 1);
    EXPECT_EQ(job.Collided[1], 0);
}

// A ground's rock in the way of a crowd walking through it: whichever side
// a walker comes from and whatever its index, the rock never moves and
// every walker ends outside it, with and without the grid; so does the
// player, who passes through the crowd.
TEST(MovementPass, AnAnchoredBodyStandsWhereItIsAndPushesAWalkingCrowdOutOfIt) {
    RandomStream random(3);
    MoveBodiesJob plain;
    plain.Resize(120);
    const int rock = 60;
    for (int i = 0; i < plain.Count(); ++i) {
        plain.Position[i] = random.OnUnitCircle() * random.Range(1.5f, 4.0f);
        plain.Radius[i] = 0.45f;
        plain.Collidable[i] = 1;
        plain.IsEnemy[i] = 1;
        plain.maxDistance[i] = 30;
    }
    const int player = 90;
    plain.IsEnemy[player] = 0;
    plain.IsPlayer[player] = 1;
    plain.Collidable[player] = 0;
    plain.IsEnemy[rock] = 0;
    plain.Anchored[rock] = 1;
    plain.Radius[rock] = 0.8f;
    plain.Position[rock] = Vec2{0.25f, -0.5f};
    BodyGrid grid;
    for (int frame = 0; frame < 60; ++frame) {
        for (int i = 0; i < plain.Count(); ++i) {
            plain.Velocity[i] = i == rock ? Vec2{1, 1} : -plain.Position[i] * 0.05f;
            plain.Collided[i] = -1;
        }
        MoveBodiesJob gridded = plain;
        plain.RunAllPairs();
        gridded.RunWithGrid(grid);
        ASSERT_TRUE(SameBits(plain.Position, gridded.Position)) << "frame " << frame;
        ASSERT_EQ(plain.Position[rock].x, 0.25f);
        ASSERT_EQ(plain.Position[rock].y, -0.5f);
    }
    for (int i = 0; i < plain.Count(); ++i) {
        if (i == rock) continue;
        const Vec2 apart = plain.Position[i] - plain.Position[rock];
        EXPECT_GE(std::sqrt(apart.x * apart.x + apart.y * apart.y), 1.25f - 1e-4f) << "walker " << i;
    }
}

TEST(TriggerPass, TheGridReportsWhatEveryPairReportsAndKeepsTheLastContactInTheFinalSlot) {
    RandomStream random(5);
    CheckTriggersVSEnemiesJob plain;
    plain.Resize(400, 300);
    for (int i = 0; i < plain.Bodies(); ++i) {
        plain.Position[i] = Vec2{random.Range(-15.0f, 15.0f), random.Range(-15.0f, 15.0f)};
        plain.Radius[i] = i % 50 == 0 ? 3.0f : random.Range(0.3f, 0.6f);
    }
    for (int t = 0; t < plain.Triggers(); ++t) {
        plain.TPosition[t] = Vec2{random.Range(-15.0f, 15.0f), random.Range(-15.0f, 15.0f)};
        plain.TRadius[t] = t % 40 == 0 ? 6.0f : random.Range(0.1f, 0.4f);
    }
    // Twelve shots on one body, at the lowest trigger indices but far apart in space order.
    plain.Position[1] = Vec2{30, 30};
    plain.Radius[1] = 0.5f;
    for (int t = 0; t < 12; ++t) {
        plain.TPosition[t] = Vec2{30 + 0.03f * static_cast<float>(11 - t), 30};
        plain.TRadius[t] = 0.2f;
    }
    CheckTriggersVSEnemiesJob gridded = plain;
    BodyGrid grid;
    plain.RunAllPairs();
    gridded.RunWithGrid(grid);
    EXPECT_TRUE(SameBits(plain.Collided, gridded.Collided));
    for (int slot = 0; slot < 9; ++slot) EXPECT_EQ(gridded.GetCollision(1, slot), slot);
    EXPECT_EQ(gridded.GetCollision(1, 9), 11);
}

// A few small shots over a wide crowd, as in most frames: most bodies have no
// trigger near them, some share a bucket with a far shot's cells, and those
// round each shot touch it across cell edges.
TEST(TriggerPass, AFewSmallTriggersOverAWideCrowdReportWhatEveryPairReports) {
    RandomStream random(8);
    CheckTriggersVSEnemiesJob plain;
    plain.Resize(3000, 12);
    for (int t = 0; t < plain.Triggers(); ++t) {
        plain.TPosition[t] = Vec2{random.Range(-150.0f, 150.0f), random.Range(-150.0f, 150.0f)};
        plain.TRadius[t] = t == 5 ? 4.0f : random.Range(0.1f, 0.5f);
    }
    for (int i = 0; i < plain.Bodies(); ++i) {
        const int near = i % 10 == 0 ? (i / 10) % plain.Triggers() : -1;
        plain.Position[i] = near >= 0 ? plain.TPosition[near] + random.OnUnitCircle() * random.Range(0.0f, 1.1f)
                                      : Vec2{random.Range(-150.0f, 150.0f), random.Range(-150.0f, 150.0f)};
        plain.Radius[i] = random.Range(0.3f, 0.54f);
    }
    CheckTriggersVSEnemiesJob gridded = plain;
    BodyGrid grid;
    plain.RunAllPairs();
    gridded.RunWithGrid(grid);
    EXPECT_TRUE(SameBits(plain.Collided, gridded.Collided));
    int alone = 0, touched = 0;
    for (int i = 0; i < gridded.Bodies(); ++i) {
        alone += grid.NoneNear(gridded.Position[i]);
        touched += gridded.GetCollision(i, 0) >= 0;
    }
    // Both ways of finding candidates were taken, and contacts were found.
    EXPECT_GT(alone, 2000);
    EXPECT_LT(alone, gridded.Bodies() - 200);
    EXPECT_GT(touched, 100);
}

}  // namespace
}  // namespace Drovenix::Gameplay
