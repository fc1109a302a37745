/*
 * Builds spawn patterns, lets them place units in a running scene and compares the number and
 * positions with values worked out by hand. Units stay in the container between placements, so
 * tests subtract an earlier count or index past the earlier groups. Ranges are given equal ends,
 * which leaves no randomness in distance or count. The last two tests place nothing: one compares
 * two data files, the other checks the weighted draw alone.
 */
#include <glm/geometric.hpp>

#include <algorithm>
#include <set>

#include "game/common/key_curve.h"
#include "game/enemies/so_character_spawn_data.h"
#include "game/enemies/so_spawn_config.h"
#include "game/enemies/so_spawn_pattern_data.h"
#include "game/run/run_scene.h"

namespace Drovenix::Gameplay {
namespace {

class SpawnPatternTest : public RunScene {
protected:
    // Tests read this list by index, so they rely on units coming back in the order they were
    // placed.
    std::vector<Enemy*> Placed() const {
        std::vector<Enemy*> all;
        Manager().AliensContainer()->GetAllInChildren<Enemy>(all);
        return all;
    }
    // Both kinds weigh 0.5, so the weights sum to 1 and either kind can be drawn.
    template <class Config>
    Config& Make(const char* path) {
        auto& config = Assets::Create<Config>(path);
        config.Characteres = {{&Definition("blob"), 0.5f}, {&Definition("crab"), 0.5f}};
        return config;
    }
    // The default limit of 500 is far above any count used here, so it only matters where a test
    // passes its own.
    void Place(SOSpawnConfig& config, float limit = 500) {
        config.SpawnUnits(Manager().AliensContainer(), Factory(), nullptr, limit);
    }
};

TEST_F(SpawnPatternTest, RingSizeFollowsCountSpawnFactorAndUnitLimit) {
    struct Case {
        Vec2 count;
        float factor, limit;
        std::size_t placed;
    };
    auto& ring = Make<SOCircleSpawnConfig>("test/ring");
    ring.DistanceToPlayer = {0, 0};
    ring.CircleRadius = {15, 15};
    // Count times factor is rounded up: 3 x 1.5 = 4.5 places 5. The limit rows fit a rule where a
    // unit is placed while the number already placed by this call is not above the limit: 0 still
    // lets one through, 2.5 lets three through, and -1 none.
    for (const Case& c :
         {Case{{4, 4}, 1, 500, 4}, Case{{4, 4}, 1, 0, 1}, Case{{4, 4}, 1, -1, 0}, Case{{0, 0}, 1, 500, 0},
          Case{{4, 4}, 0, 500, 0}, Case{{3, 3}, 1.5f, 500, 5}, Case{{8, 8}, 1, 2.5f, 3}}) {
        ring.Count = c.count;
        Manager().GameStats()->EnemySpawnFactor = c.factor;
        const std::size_t before = Placed().size();
        Place(ring, c.limit);
        EXPECT_EQ(Placed().size() - before, c.placed) << c.count.x << " x " << c.factor << " limit " << c.limit;
    }
}

TEST_F(SpawnPatternTest, RingStandsEvenlyAroundItsCentreAndIsPulledInsideAFiniteBorder) {
    auto& ring = Make<SOCircleSpawnConfig>("test/ring");
    ring.Zone = SOCircleSpawnConfig::SpawnZone::Right;
    ring.DistanceToPlayer = {16, 16};
    ring.CircleRadius = {2, 2};
    ring.Count = {4, 4};
    // The player's x of 20 plus the distance of 16 puts the uncorrected centre at 36.
    ThePlayer().Object().SetPosition(Vec3{20, 0, 0});
    Place(ring);
    const auto units = Placed();
    ASSERT_EQ(units.size(), 4u);
    // The centre (36, 0) lies past the border at 30, so it moves to 30 - 2 - 2.
    EXPECT_NEAR(units[0]->Object().Position().x, 28, 1e-4);
    // The first unit stands at 0 degrees and the second a quarter turn on, so the second is one
    // radius above the centre.
    EXPECT_NEAR(units[1]->Object().Position().y, 2, 1e-4);
    for (Enemy* unit : units) EXPECT_NEAR(glm::distance(unit->Object().Position2D(), Vec2{26, 0}), 2, 1e-4);

    Map().InfiniteHorizontalMap = true;
    Place(ring);
    // Index 4 is the first unit of the second ring. Its centre stays at 36, and the radius of 2
    // gives 38.
    EXPECT_NEAR(Placed()[4]->Object().Position().x, 38, 1e-4) << "an endless axis is never corrected";
}

TEST_F(SpawnPatternTest, LineIsOneKindSpacedAlongItsSide) {
    auto& line = Make<SOLineSpawnConfig>("test/line");
    line.Zone = SOLineSpawnConfig::SpawnZone::Top;
    line.DistanceToPlayer = {15, 15};
    line.lineLength = 12;
    line.Count = {6, 6};
    ThePlayer().Object().SetPosition(Vec3{4, 3, 0});
    // The kind is random, so one group proves little: if each unit drew its own, six would still
    // match once in 32 tries. Five groups make such luck negligible.
    for (int attempt = 0; attempt < 5; ++attempt) Place(line);
    const auto units = Placed();
    ASSERT_EQ(units.size(), 30u);
    for (std::size_t group = 0; group < 5; ++group) {
        std::set<std::string> kinds;
        for (std::size_t k = 0; k < 6; ++k) {
            const Enemy& unit = *units[group * 6 + k];
            kinds.insert(unit.CharacterName);
            // On the map's vertical middle line, from half a length before it, 2 apart.
            EXPECT_NEAR(unit.Object().Position().y, 18, 1e-4);
            // Six units over a length of 12 stand 2 apart, from x = 6 down to -4. The height is
            // the player's 3 plus 15, while the player's x of 4 plays no part.
            EXPECT_NEAR(unit.Object().Position().x, 6 - 2 * static_cast<float>(k), 1e-4);
        }
        EXPECT_EQ(kinds.size(), 1u);
    }
    EXPECT_EQ(line.direction, (Vec2{0, 1}));
}

TEST_F(SpawnPatternTest, ArcOpensTowardTheMiddleAndSkipsBorderStrips) {
    auto& arc = Make<SOMirroredSemicircleSpawnConfig>("test/arc");
    arc.Count = {3, 3};
    arc.distanceFactor = {10, 10};
    // Three units share 90 degrees, which makes steps of 30 starting at -45.
    arc.zoneAngle = 90;
    ThePlayer().Object().SetPosition(Vec3{-10, 0, 0});
    Place(arc);
    auto units = Placed();
    ASSERT_EQ(units.size(), 3u);
    // Towards the origin is 0 degrees: the units stand at -45, -15 and 15 degrees.
    EXPECT_NEAR(units[0]->Object().Position().y, -10 * std::sin(0.78539816f), 1e-4);
    EXPECT_NEAR(units[2]->Object().Position().y, 10 * std::sin(0.26179939f), 1e-4);

    ThePlayer().Object().SetPosition(Vec3{29, 29, 0});
    // So small an arc keeps all its positions within half a unit of the player at (29, 29), close
    // to the corner.
    arc.distanceFactor = {0.5f, 0.5f};
    Place(arc);
    EXPECT_EQ(Placed().size(), 3u) << "every position of the arc lies in a border strip";
}

// A drafted block and the schedule entry made from it must not drift apart:
// each shape of the draft is the line pattern the entry picks with its weight.
TEST_F(SpawnPatternTest, TheRuinedCitysDraftedFilesAreTheEntryItsScheduleHolds) {
    const auto& draft = Assets::Load<SOSpawnPatternData>("data/levels/drafts/chapter_03_files");
    const auto& waves = Assets::Load<SOCharacterSpawnData>("data/levels/waves/chapter_03");
    ASSERT_EQ(draft.Spawns.size(), 1u);
    const SOSpawnPatternData::SpawnPatternBloq& block = draft.Spawns[0];
    // The entry is found by its start time, which must equal the block's offset exactly.
    const auto entry = std::ranges::find_if(waves.Data, [&](const auto& e) { return e.Time == block.TimeOffset; });
    ASSERT_NE(entry, waves.Data.end());
    EXPECT_EQ(entry->Duration, block.DurationOffset);
    EXPECT_EQ(entry->Ratio, block.Ratio);
    // Stops the test on a mismatch, since the loop reads both lists with one index. Order counts
    // too: each shape is compared with the spawner at its own place.
    ASSERT_EQ(entry->Spawners.size(), block.Patterns.size());
    for (std::size_t i = 0; i < block.Patterns.size(); ++i) {
        const SOSpawnPatternData::SpawnPatter& shape = block.Patterns[i];
        // The cast gives null for any other kind of pattern, so the check after it must come
        // before the fields are read.
        const auto* line = dynamic_cast<const SOLineSpawnConfig*>(entry->Spawners[i].Config);
        ASSERT_NE(line, nullptr) << i;
        EXPECT_EQ(shape.Spawner, SOSpawnPatternData::SpawnType::Line);
        EXPECT_EQ(entry->Spawners[i].Probability, shape.Probability) << i;
        EXPECT_EQ(line->Zone, shape.line.Zone) << i;
        EXPECT_EQ(line->DistanceToPlayer, shape.line.DistanceToPlayer) << i;
        EXPECT_EQ(line->lineLength, shape.line.lineLength) << i;
        EXPECT_EQ(line->lineCenterMultiplier, shape.line.lineCenterMultiplier) << i;
        EXPECT_EQ(line->Count, shape.line.Count) << i;
    }
}

TEST(WeightedChoice, TakesTheFirstEntryWhoseRunningSumExceedsTheDraw) {
    // The running sums are 0.2, 0.5 and 0.6. A draw of 0.55 passes the first two and stops at the
    // third, while 0.9 is above them all.
    const std::vector<float> weights{0.2f, 0.3f, 0.1f};
    const auto pick = [&weights](float draw) { return WeightedIndex(weights, draw, [](float w) { return w; }); };
    EXPECT_EQ(pick(0), 0u);
    EXPECT_EQ(pick(0.2f), 1u) << "a sum equal to the draw does not exceed it";
    EXPECT_EQ(pick(0.55f), 2u);
    EXPECT_EQ(pick(0.9f), 0u) << "weights short of 1 fall back to the first entry";
}

}  // namespace
}  // namespace Drovenix::Gameplay
