/*
 * Drives the enemy spawner frame by frame through a small schedule made for each test. The fixture
 * points the map at that schedule, a test fills it and starts the run, and Runtime::Step or
 * Advance then moves the clock that decides which entries are due. Results are read from the
 * spawner's pending and active entries, the number of live enemies and the boss events. Entry
 * times are set relative to GameNow(), so they do not depend on where the clock stands when a test
 * begins.
 */
#include <glm/geometric.hpp>

#include <string>
#include <vector>

#include "game/enemies/boss_zone.h"
#include "game/enemies/so_spawn_config.h"
#include "game/run/run_scene.h"
#include "support/listener.h"

namespace Drovenix::Gameplay {
namespace {

class AlienSpawnerTest : public RunScene {
protected:
    void SetUp() override {
        RunScene::SetUp();
        cluster = &Assets::Create<SOCircleSpawnConfig>("test/cluster");
        cluster->Characteres = {{&Definition("blob"), 1}};
        cluster->DistanceToPlayer = {15, 15};
        cluster->CircleRadius = {1, 1};
        // Lower and upper bound are equal in these ranges, so each group is exactly two enemies
        // and the tests can compare exact totals.
        cluster->Count = {2, 2};
        schedule = &Assets::Create<SOCharacterSpawnData>("test/waves");
        Map().spawnData = schedule;
        Map().enemiesOverTime = {{0, 1}, {1, 1}};
        Map().maxEnemies = 600;
    }
    SOCharacterSpawnData::SpawnEntry Entry(float time, float duration, float ratio) const {
        SOCharacterSpawnData::SpawnEntry entry;
        entry.Time = time;
        entry.Duration = duration;
        entry.Ratio = ratio;
        entry.Spawners = {{1, cluster}};
        return entry;
    }
    // Fills the schedule before StartRun, so the new run begins with these entries. It always
    // starts a fresh run with boss index 0; a resumed run has to call StartRun itself.
    void Restart(std::vector<SOCharacterSpawnData::SpawnEntry> entries) {
        schedule->Data = std::move(entries);
        Spawner().StartRun(false, 0);
    }

    SOCircleSpawnConfig* cluster = nullptr;
    SOCharacterSpawnData* schedule = nullptr;
};

TEST_F(AlienSpawnerTest, DueEntriesStartOneAFrameAndSpawnInTheirFirstFrame) {
    const float now = GameNow();
    // Both entries are already due, yet only one starts per step: one entry and two enemies after
    // the first step, two entries and four enemies after the second.
    Restart({Entry(now - 1, 100, 100), Entry(now - 1, 100, 100)});
    Runtime::Step();
    EXPECT_EQ(Spawner().ActiveEntries().size(), 1u);
    EXPECT_EQ(LiveEnemies(), 2) << "a new entry spawns at once";
    Runtime::Step();
    EXPECT_EQ(Spawner().ActiveEntries().size(), 2u);
    EXPECT_EQ(LiveEnemies(), 4);
    Runtime::Step();
    EXPECT_EQ(LiveEnemies(), 4) << "the next group waits for the entry's interval";
}

TEST_F(AlienSpawnerTest, TheCapCountsEverySolidBodyAndHoldsStartsUntilItFalls) {
    // The count is measured rather than taken as zero, because bodies other than spawned enemies
    // may be in it. The cap is then set relative to the measured number.
    const int before = Spawner().EnemyCount();
    SpawnEnemy("blob", {8, 0});
    Runtime::Step();
    const int bodies = Spawner().EnemyCount();
    EXPECT_EQ(bodies, before + 1);
    Map().maxEnemies = bodies - 1;
    Restart({Entry(GameNow() - 1, 100, 0)});
    Runtime::Step();
    EXPECT_TRUE(Spawner().isMaxed);
    EXPECT_TRUE(Spawner().ActiveEntries().empty());
    Map().maxEnemies = bodies;
    Runtime::Step();
    EXPECT_FALSE(Spawner().isMaxed) << "a count equal to the cap is not over it";
    EXPECT_EQ(Spawner().ActiveEntries().size(), 1u);
}

TEST_F(AlienSpawnerTest, ABossFightHoldsScheduleTimeAndStopsSpawning) {
    const float now = GameNow();
    Restart({Entry(now + 0.5f, 2, 0)});
    Clock().SetBossTime(10);
    Clock().SetBossSpawned(true);
    // Sixty frames are one second, so the clock is past the entry's own time of now + 0.5. The
    // boss time of 10 pushes that to now + 10.5, and setting it back to 0 makes the entry due at
    // once.
    Runtime::Advance(60);
    EXPECT_TRUE(Spawner().ActiveEntries().empty()) << "the entry's time moves back by the fight's length";
    Clock().SetBossTime(0);
    Runtime::Step();
    ASSERT_EQ(Spawner().ActiveEntries().size(), 1u);
    EXPECT_EQ(LiveEnemies(), 0) << "nothing spawns while a boss is alive";
    Clock().SetBossSpawned(false);
    Runtime::Step();
    EXPECT_EQ(LiveEnemies(), 2);
    Runtime::Advance(150);
    EXPECT_TRUE(Spawner().ActiveEntries().empty()) << "an entry ends by its time plus its duration";
}

TEST_F(AlienSpawnerTest, AResumedRunSkipsEntriesThatBeganBeforeItAndKeepsTheBossCount) {
    const float now = GameNow();
    // With these times the first entry is dropped and the other two stay, the one at exactly now
    // included.
    schedule->Data = {Entry(now - 5, 1, 1), Entry(now, 1, 1), Entry(now + 5, 1, 1)};
    Spawner().StartRun(true, 2);
    ASSERT_EQ(Spawner().PendingEntries().size(), 2u);
    EXPECT_EQ(Spawner().PendingEntries().front().Time, now) << "an entry at the clock's time stays";
    EXPECT_EQ(Spawner().BossSpawnDataIndex(), 2);
}

TEST_F(AlienSpawnerTest, BossesComeInOrderAndAPairEndsTheFightAndCountsOnlyAtTheSecondDeath) {
    auto& bosses = Assets::Create<SOBossSpawnData>("test/bosses");
    const Ref<CharacterController> prefab = Factory().enemyTemplate;
    bosses.SpawnData = {{.Time = GameNow() + 0.2f, .BossData = &Definition("blob_elite"), .BossPrefab = prefab}};
    bosses.ChallengeSpawnData = {{.BossData = &Definition("horned_beetle_elite"), .BossPrefab = prefab}};
    Map().bossData = &bosses;
    Manager().GameStats()->DuplicateBosses = true;
    std::vector<std::string> spawned;
    float apart = 0;
    test::Listener listener;
    AlienSpawner::OnChallengeBossSpawned.Add(
        &listener, [&](CharacterController& first, CharacterController& second, const std::string& name) {
            spawned.push_back(name);
            apart = glm::distance(first.Object().Position2D(), second.Object().Position2D());
        });
    int over = 0;
    AlienSpawner::OnBossDie.Add(&listener, [&over] { ++over; });
    ASSERT_TRUE(Spawner().bossZone);
    // The boss is due after 0.2 seconds, or 12 frames, and this warning adds 30 more. So at frame
    // 20 the arena is on but still empty, and by frame 50 the pair has been placed.
    Spawner().bossZone->signalTime = 0.5f;
    Runtime::Advance(20);
    EXPECT_TRUE(spawned.empty()) << "the arena's warning comes first";
    EXPECT_TRUE(Spawner().bossZone->Enabled);
    Runtime::Advance(30);
    ASSERT_EQ(spawned, std::vector<std::string>{"Big Blob"});
    EXPECT_EQ(Spawner().BossSpawnDataIndex(), 1);
    EXPECT_NEAR(apart, 6, 1e-4);

    std::vector<Character*> pair;
    // The lambda returns its vector by value, and the range-based for keeps that temporary alive
    // for the whole loop.
    for (Enemy* enemy : [] {
             std::vector<Enemy*> all;
             Manager().AliensContainer()->GetAllInChildren<Enemy>(all);
             return all;
         }())
        if (enemy->IsBoss()) pair.push_back(enemy);
    ASSERT_EQ(pair.size(), 2u);
    // The damage is far beyond any life used here, so one hit kills. After the first death both
    // the event count and the kill count must still be 0; the second raises each to 1.
    ApplyHit(*pair[0], Hit::Of(-1e6f));
    EXPECT_EQ(over, 0);
    EXPECT_EQ(Manager().GameStats()->KilledBosses(), 0);
    ApplyHit(*pair[1], Hit::Of(-1e6f));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(Manager().GameStats()->KilledBosses(), 1) << "the run's end waits for this count";
}

}  // namespace
}  // namespace Drovenix::Gameplay
