#include <gtest/gtest.h>

#include <vector>

#include "game/characters/stat.h"

namespace Drovenix::Gameplay {
namespace {

using Type = Stat::StatType;

TEST(StatTable, HasASlotForEveryStatType) { EXPECT_EQ(StatTable::Size, eng::EnumCount<Type>()); }

// A unit's stats read as the map keyed by type they stand for.
TEST(StatTable, ReadsAsAMapKeyedByType) {
    StatTable stats;
    EXPECT_TRUE(stats.empty());
    stats.emplace(Type::speed, Stat(Type::speed, 2, 3));
    stats.emplace(Type::life, Stat(Type::life, 20, 20));
    // The first of a type stays, as in a map.
    stats.emplace(Type::speed, Stat(Type::speed, 9, 9));
    EXPECT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats.Get(Type::speed)->Value(), 2);
    EXPECT_EQ(stats.Get(Type::fleeSpeed), nullptr);
    EXPECT_EQ(stats.find(Type::fleeSpeed), stats.end());
    EXPECT_EQ(stats.find(Type::life)->second.MaxValue(), 20);
    std::vector<Type> order;
    for (const auto& [type, stat] : stats) order.push_back(type);
    EXPECT_EQ(order, (std::vector<Type>{Type::life, Type::speed}));
    // Asking by index makes a blank one, as the map's operator does.
    Stat& flee = stats[Type::fleeSpeed];
    EXPECT_EQ(flee.Value(), 0);
    EXPECT_EQ(stats.count(Type::fleeSpeed), 1u);
    // A type from a newer save that this table has no slot for is not kept.
    stats.emplace(static_cast<Type>(StatTable::Size), Stat(Type::life, 1, 1));
    EXPECT_EQ(stats.size(), 3u);
    EXPECT_THROW(stats[static_cast<Type>(-1)], std::out_of_range);
}

TEST(StatTable, ClearingDropsTheStatsWithTheirSubscribers) {
    StatTable stats;
    stats.emplace(Type::life, Stat(Type::life, 20, 20));
    int heard = 0;
    stats.Get(Type::life)->OnStatUpdated.Add(&heard, [&heard](float, float, float, float) { ++heard; });
    stats.Get(Type::life)->SetValue(10);
    ASSERT_EQ(heard, 1);
    stats.clear();
    EXPECT_TRUE(stats.empty());
    stats.emplace(Type::life, Stat(Type::life, 20, 20));
    stats.Get(Type::life)->SetValue(5);
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace Drovenix::Gameplay
