/*
 * Checks how a life table scales the life of an enemy or a boss by map, chapter, tier, elapsed
 * time and boss place. Both tests fill a few cells of a fresh table, so a lookup that goes to the
 * wrong cell gives a different number. Where no factor applies, the life must come back unchanged.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/run/tables/so_enemy_life_data.h"

namespace Brackenspire::Vantorel {
namespace {

using Data::MapType;
using Drovenix::Gameplay::CharacterType;

// Chapters count from one, so chapter 5 reads chapters[4]: 40 * 2 + 100 * 0.5 = 130, and a delta
// of 1.5 gives 80 + 150 = 230.
TEST(EnemyLife, AnEnemyGainsItsKindsFactorAndLifeWithTheLevelsElapsedTime) {
    SOEnemyLifeData table;
    table.chapters[4].base00 = {.Kl = 2, .Kt = 100};
    table.mainChallenges[0].second.fast00 = {.Kl = 3, .Kt = 0};
    // A decoy: tier 3 must read the second entry, 40 * 3 = 120, while this one would give 360.
    table.mainChallenges[0].third.fast00 = {.Kl = 9, .Kt = 0};
    struct Case {
        MapType map;
        CharacterType type;
        int chapter, tier;
        float delta, expected;
    };
    for (const Case& c : {Case{MapType::Regular, CharacterType::Base00, 5, 0, 0.5f, 130},
                          Case{MapType::Regular, CharacterType::Base00, 5, 0, 1.5f, 230},
                          Case{MapType::MegaChallenge, CharacterType::Base00, 5, 0, 0.5f, 40},
                          Case{MapType::Regular, CharacterType::None, 5, 0, 0.5f, 40},
                          Case{MapType::Challenge, CharacterType::Fast00, 1, 3, 0, 120},
                          Case{MapType::Challenge, CharacterType::Fast00, 1, 0, 0, 40},
                          Case{MapType::Regular, CharacterType::Base00, 29, 0, 0.5f, 40}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.map) << " chapter " << c.chapter << " tier " << c.tier);
        EXPECT_FLOAT_EQ(table.LifeByTime(c.map, c.type, 40, c.chapter, c.delta, c.tier), c.expected);
    }
}

TEST(EnemyLife, ABossTakesTheFactorOfItsPlaceAndAFourthPlaceIsAnError) {
    SOEnemyLifeData table;
    // Chapter 3 is index 2, and place 1 takes K1: 500 * 1.5 = 750.
    table.dailyChallenges[2].bosses = {.K0 = 1, .K1 = 1.5f, .K2 = 2};
    EXPECT_FLOAT_EQ(table.LifeByTime(MapType::DailyChallenge, 500, 3, 1, 0), 750);
    EXPECT_FLOAT_EQ(table.LifeByTime(MapType::Tutorial, 500, 3, 1, 0), 500);
    // Written out instead of EXPECT_THROW because the message, which names the bad place, is
    // checked too.
    try {
        table.LifeByTime(MapType::DailyChallenge, 500, 3, 3, 0);
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "3 is out of range");
    }
}

}  // namespace
}  // namespace Brackenspire::Vantorel
