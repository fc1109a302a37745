/*
 * Runs the chest spawner against a schedule made in the test and records where each chest is
 * placed, through the class-wide spawn event. Schedule times are game times, so the cases build
 * them from the current clock. The last case covers the other source of chests, a dying enemy
 * whose loot table names a wheel chest.
 */
#include <glm/geometric.hpp>

#include "game/enemies/item_spawner.h"
#include "game/loot/chest.h"
#include "game/loot/so_loot_drop.h"
#include "game/run/run_scene.h"

namespace Drovenix::Gameplay {
namespace {

class ItemSpawnerTest : public RunScene {
protected:
    void SetUp() override {
        RunScene::SetUp();
        spawner = &Runtime::Active().CreateObject("Chests").Add<ItemSpawner>();
        // Lives among the templates and not in the active scene, so the spawner has something to
        // copy that is not itself a chest in play.
        chest = &Runtime::Templates().CreateObject("Chest").Add<Loot::Chest>();
        schedule = &Assets::Create<SOItemSpawnData>("test/chests");
        Map().itemSpawnData = schedule;
        ItemSpawner::OnItemSpawn.Add(this, [this](Loot::Chest& made) { placed.push_back(made.Object().Position2D()); });
    }
    void TearDown() override {
        // Taken off before the base class tears the run down, because the event outlives the
        // fixture and the handler writes into its `placed` list.
        ItemSpawner::OnItemSpawn.RemoveAll(this);
        RunScene::TearDown();
    }
    // Replaces the entries and starts the spawner afresh; the restart has to come after the
    // entries are in.
    void Schedule(std::initializer_list<float> times, float distance = 10) {
        schedule->Data.clear();
        for (float time : times) schedule->Data.push_back({.Time = time, .item = chest, .DistanceToPlayer = distance});
        spawner->StartRun(false);
    }

    ItemSpawner* spawner = nullptr;
    Loot::Chest* chest = nullptr;
    SOItemSpawnData* schedule = nullptr;
    std::vector<Vec2> placed;
};

TEST_F(ItemSpawnerTest, LootReductionSkipsChestsAfterEachOnePlaced) {
    struct Case {
        int reduction;
        std::size_t placed;
    };
    // Six chests are due at once. A reduction of 1 skips one after each placed, which leaves the
    // first, third and fifth. At 10 two are still placed, so a large reduction does not skip ten
    // in a row.
    for (const Case& c : {Case{0, 6}, Case{1, 3}, Case{10, 2}}) {
        placed.clear();
        Manager().GameStats()->LootReduction = c.reduction;
        const float now = GameNow();
        Schedule({now, now, now, now, now, now});
        // Eight frames are enough for six entries at one a frame.
        Runtime::Advance(8);
        EXPECT_EQ(placed.size(), c.placed) << "reduction " << c.reduction;
    }
}

TEST_F(ItemSpawnerTest, ChestsComeOneAFrameAtTheirDistanceAndStayOffTheBorders) {
    const float now = GameNow();
    Schedule({now, now});
    Runtime::Step();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_NEAR(glm::distance(placed[0], ThePlayer().Object().Position2D()), 10, 1e-3);
    Runtime::Step();
    EXPECT_EQ(placed.size(), 2u);

    // Two hundred away from the player there is no room on the map, so the place is brought back
    // within the borders, where the top ends at 20 and the other sides at 25.
    Schedule({now}, 200);
    Runtime::Step();
    ASSERT_EQ(placed.size(), 3u);
    const Vec2 at = placed[2];
    EXPECT_TRUE(at.x >= -25 && at.x <= 25 && at.y >= -25 && at.y <= 20) << at.x << "," << at.y;
}

TEST_F(ItemSpawnerTest, BossTimeDelaysChestsAndAResumedRunSkipsThosePast) {
    const float now = GameNow();
    Schedule({now + 0.2f});
    // The chest would be due after 0.2 seconds; five seconds of boss time push it back beyond the
    // 60 frames that follow.
    Clock().SetBossTime(5);
    Runtime::Advance(60);
    EXPECT_TRUE(placed.empty());
    // One entry lies a second in the past and one exactly at the clock. Resuming drops the first
    // and keeps the second.
    schedule->Data = {{.Time = now - 1, .item = chest}, {.Time = GameNow(), .item = chest}};
    spawner->StartRun(true);
    EXPECT_EQ(spawner->Pending().size(), 1u) << "a chest at the clock's time stays";
}

TEST_F(ItemSpawnerTest, ADeathDropsAWheelChestOnlyWhenItsTableNamesOne) {
    int wheels = 0;
    ItemSpawner::OnWheelChestSpawn.Add(&wheels, [&wheels](Loot::ChestWheel&) { ++wheels; });
    Character& plain = *SpawnEnemy("blob", {0, 9}).GetCharacter();
    Runtime::Step();
    ApplyHit(plain, Hit::Of(-1e6f));
    EXPECT_EQ(wheels, 0);

    auto& table = Assets::Create<Loot::SOLootDrop>("test/wheel_table");
    table.ChestWheel = &Runtime::Templates().CreateObject("Wheel").Add<Loot::ChestWheel>();
    table.wheelX3Prob = 0.3f;
    Character& carrier = *SpawnEnemy("blob", {0, -9}).GetCharacter();
    Definition("blob").Loot = &table;
    // Initialised a second time because the table was put on the definition after the unit had
    // been spawned.
    carrier.Initialize(Definition("blob"), 20);
    Runtime::Step();
    // Read before the blow, so the chest can be compared with the spot where the enemy stood.
    const Vec2 at = carrier.Object().Position2D();
    Loot::ChestWheel* dropped = nullptr;
    ItemSpawner::OnWheelChestSpawn.Add(&dropped, [&dropped](Loot::ChestWheel& wheel) { dropped = &wheel; });
    ApplyHit(carrier, Hit::Of(-1e6f));
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->X3Prob, 0.3f);
    EXPECT_EQ(dropped->Object().Position2D(), at);
    // Both handlers hold references to locals of this test and must go before it ends.
    ItemSpawner::OnWheelChestSpawn.RemoveAll(&wheels);
    ItemSpawner::OnWheelChestSpawn.RemoveAll(&dropped);
}

}  // namespace
}  // namespace Drovenix::Gameplay
