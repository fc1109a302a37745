/*
 * Checks the generator through exact outputs, counts over many draws, and edge arguments. Fixed
 * seeds drive every test, so the statistical bounds give the same verdict on each run of the same
 * code. RandomStream objects carry their own state, while the static Random functions keep theirs
 * between calls, so the first test reseeds before it compares.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <map>

namespace eng {
namespace {

TEST(Random, ASeedFixesTheSequenceOnEveryBuild) {
    RandomStream stream(42);
    // Braced initialisers are evaluated left to right, so the draws land in sequence order.
    const std::uint32_t first[] = {stream.NextUInt(), stream.NextUInt(), stream.NextUInt()};
    RandomStream again(42);
    for (std::uint32_t value : first) EXPECT_EQ(again.NextUInt(), value);
    EXPECT_NE(RandomStream(43).NextUInt(), first[0]);

    Random::Seed(7);
    const float a = Random::Value();
    const int b = Random::Range(0, 1000);
    Random::Seed(7);
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
}

TEST(Random, KnownOutputForSeedZero) {
    // Pinned: a change here changes every seeded run and playtest.
    RandomStream stream(0);
    // Starts from another state on purpose: after SetState the outputs may depend on nothing but
    // the copied state.
    RandomStream copy;
    copy.SetState(stream.GetState());
    for (std::uint32_t expected : {0xDEC9045Du, 0x9A089D75u, 0xAB77D362u}) {
        EXPECT_EQ(stream.NextUInt(), expected);
        EXPECT_EQ(copy.NextUInt(), expected);
    }
}

TEST(Random, IntegerRangeExcludesTheTopAndIsEvenlySpread) {
    RandomStream stream(1);
    std::map<int, int> counts;
    for (int i = 0; i < 60000; ++i) ++counts[stream.Range(-3, 3)];
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts.begin()->first, -3);
    EXPECT_EQ(counts.rbegin()->first, 2);
    // 60000 draws over six values average 10000 each, with a standard deviation near 91, so 500
    // leaves ample room.
    for (auto [value, count] : counts) EXPECT_NEAR(count, 10000, 500) << value;

    EXPECT_EQ(stream.Range(5, 5), 5);
    EXPECT_EQ(stream.Range(5, 2), 5);
    // The span here is 4294967295, which does not fit in an int.
    int wide = stream.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, FloatRangeReachesBothEnds) {
    // Value() is k / (2^24 - 1); states that give k = 0 and k = max exist, so
    // check the mapping at its ends instead of hunting for them.
    RandomStream stream(3);
    float lowest = 1, highest = 0;
    // About 20 of 200000 even draws fall within 1e-4 of either end.
    for (int i = 0; i < 200000; ++i) {
        float v = stream.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, 1e-4f);
    EXPECT_GT(highest, 1 - 1e-4f);
    EXPECT_EQ(stream.Range(2.5f, 2.5f), 2.5f);
    float r = stream.Range(4.0f, -4.0f);
    EXPECT_TRUE(r >= -4.0f && r <= 4.0f);
}

TEST(Random, CirclePointsLieInsideOrOnTheCircle) {
    RandomStream stream(9);
    bool outerHalf = false, innerHalf = false;
    for (int i = 0; i < 2000; ++i) {
        Vec2 inside = stream.InsideUnitCircle();
        float r2 = inside.x * inside.x + inside.y * inside.y;
        ASSERT_LE(r2, 1.0f);
        (r2 > 0.25f ? outerHalf : innerHalf) = true;
        Vec2 on = stream.OnUnitCircle();
        ASSERT_NEAR(on.x * on.x + on.y * on.y, 1.0f, 1e-5f);
    }
    EXPECT_TRUE(outerHalf && innerHalf);
}

}  // namespace
}  // namespace eng
