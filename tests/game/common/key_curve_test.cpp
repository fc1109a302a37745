/*
 * Checks linear interpolation over time and value keys, then the enemy cap that a level derives
 * from such a curve.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/common/key_curve.h"
#include "game/run/tables/so_levels_data.h"

namespace Drovenix::Gameplay {
namespace {

TEST(KeyCurve, ReadsStraightLinesBetweenKeysAndHoldsFlatBeyondThem) {
    // Two keys share time 2, which makes a jump. Time 2 itself reads the earlier key, 3, while
    // time 3 lies halfway from 10 to 0 and reads 5.
    const std::vector<Vec2> keys{{0, 1}, {2, 3}, {2, 10}, {4, 0}};
    struct Case {
        float time, value;
    };
    for (const Case& c : {Case{-5, 1}, Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 5}, Case{4, 0}, Case{9, 0}})
        EXPECT_FLOAT_EQ(EvaluateKeys(keys, c.time), c.value) << "at " << c.time;
    EXPECT_EQ(EvaluateKeys({}, 3), 0) << "no keys";
    EXPECT_EQ(EvaluateKeys({{1, 7}}, 0), 7) << "one key holds everywhere";
}

TEST(KeyCurve, TheEnemyCapFollowsItsCurveAndIsWholeWithoutOne) {
    SOLevelsData::MapData level;
    level.maxEnemies = 100;
    level.MapEndTime = 100;
    EXPECT_EQ(level.GetCurrentEnemies(0), 20);
    EXPECT_EQ(level.GetCurrentEnemies(50), 60);
    EXPECT_EQ(level.GetCurrentEnemies(500), 100) << "past the end the last share holds";
    // EvaluateKeys gives 0 for no keys, so the cap has to handle an empty curve separately.
    level.enemiesOverTime.clear();
    EXPECT_EQ(level.GetCurrentEnemies(0), 100);
}

}  // namespace
}  // namespace Drovenix::Gameplay
