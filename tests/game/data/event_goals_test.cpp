/*
 * Checks that a goal table read from JSON becomes one EventRule for each requirement of an event.
 * The numbers of the groups are dealt out in order over the requirement enum, so a missing or
 * moved number would shift the ones after it; the reader compares them with the requirements they
 * land on and throws ContentError. LaunchTable builds the full table with at most one edit, and
 * the tests feed it through Assets::ReadInto.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/json_io.h"
#include "game/data/user/events/so_galactic_pinata.h"
#include "game/data/user/events/so_launch_challenges.h"

namespace Brackenspire::Data::User {
namespace {

/// The launch challenges' goal groups as content gives them, with one group replaced.
std::string LaunchTable(const std::string& from, const std::string& to) {
    std::string groups = R"([
        {"goal": "Signin", "numbers": [1, 2, 3, 4, 5, 6, 7]}, {"goal": "Level", "numbers": [3, 8, 11, 14, 16, 18, 20]},
        {"goal": "Ingame", "numbers": [5, 10, 20, 30, 40, 50, 60]}, {"goal": "Pasive", "numbers": [1, 3, 4, 6, 7, 8]},
        {"goal": "Item", "numbers": [0, 1, 2, 3]}, {"goal": "EpicX2", "numbers": [2]},
        {"goal": "Set", "numbers": [0, 1, 2, 3]}, {"goal": "LevelItem", "numbers": [2, 5, 8, 10, 15, 20, 25]},
        {"goal": "LevelSet", "numbers": [3, 8, 10, 14, 18, 20]},
        {"goal": "Kills", "numbers": [1000, 10000, 30000, 50000, 100000, 200000, 300000]},
        {"goal": "EdfCrates", "numbers": [1, 3, 5, 10, 20, 30, 40, 50]}, {"goal": "Chapters", "numbers": [2, 5, 6, 7, 8, 10]},
        {"goal": "Gold", "numbers": [50000, 100000, 200000, 300000, 400000, 500000, 800000, 1200000, 1500000]},
        {"goal": "Gems", "numbers": [200, 500, 1000, 5000, 7000, 10000, 15000, 20000]}])";
    // An empty from leaves the table whole. Text that does not occur makes find return npos and
    // replace throw std::out_of_range, so a mistyped case fails the test.
    if (!from.empty()) groups.replace(groups.find(from), from.size(), to);
    return R"({"goals": )" + groups + "}";
}

TEST(EventGoals, ATableReadsIntoOneRulePerRequirement) {
    auto& goals = Assets::Create<SOLaunchChallengesGoals>("test/goals");
    Assets::ReadInto(goals, JsonDocument::Parse(LaunchTable("", "")).Root(), true);
    ASSERT_EQ(goals.Size(), static_cast<std::size_t>(EnumCount<LaunchChallengesRequirements>()));
    const EventRule* rule = goals.RuleOf(LaunchChallengesRequirements::Equip_1_Rare_Equipment);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->goal, EventGoal::Item);
    // For Item goals n is a rarity, not the 1 in the name: the third number, 2, stands for Rare.
    EXPECT_EQ(rule->n, 2);
    EXPECT_EQ(goals.RuleOf(LaunchChallengesRequirements::Obtain_20000_Gems)->n, 20000);
    EXPECT_EQ(goals.RuleOf(static_cast<LaunchChallengesRequirements>(87)), nullptr);
}

// A table that a designer shifted or cut short must not load: the tasks would
// silently ask for the numbers of their neighbours.
TEST(EventGoals, TablesThatDoNotFitTheirRequirementsAreRefusedAtTheirPlace) {
    struct Case {
        const char* from;
        const char* to;
        const char* says;
    };
    // The full table holds 87 numbers. Without the Chapters group the gold numbers move up and
    // 50000 lands on Complete_2_Chapters; two numbers fewer leave 85, and one more is too many.
    const Case cases[] = {
        {"[3, 8, 11, 14, 16, 18, 20]", "[3, 8, 11, 14, 16, 20, 18]", "/goals/1: Reach_Level_18 asks for 18, not 20"},
        {R"({"goal": "Chapters", "numbers": [2, 5, 6, 7, 8, 10]},)", "", "Complete_2_Chapters asks for 2, not 50000"},
        {R"(, 15000, 20000])", "]", "85 goals for the 87 requirements"},
        {R"(, 15000, 20000])", ", 15000, 20000, 30000]", "more goals than the 87"},
        {R"("Item", "numbers": [0, 1, 2, 3])", R"("Item", "numbers": [0, 2, 1, 3])",
         "2 is no rarity of Equip_1_Uncommon"},
        {R"("goal": "Kills")", R"("goal": "Slain")", "unknown EventGoal \"Slain\""},
    };
    auto& goals = Assets::Create<SOLaunchChallengesGoals>("test/goals");
    for (const Case& c : cases) {
        try {
            Assets::ReadInto(goals, JsonDocument::Parse(LaunchTable(c.from, c.to)).Root(), true);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "read a table with " << c.to;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

TEST(EventGoals, ThePinataTakesNoEquipmentGoals) {
    // The first argument is a default value in each call, so the enum type alone tells the two
    // events apart.
    EXPECT_NE(EventRuleProblem(GalacticPinataRequirements{}, {EventGoal::Set, 1}), "");
    EXPECT_EQ(EventRuleProblem(GalacticPinataRequirements{}, {EventGoal::SpecialOps, 5}), "");
    EXPECT_EQ(EventRuleProblem(LaunchChallengesRequirements{}, {EventGoal::LevelSet, 14}), "");
}

}  // namespace
}  // namespace Brackenspire::Data::User
