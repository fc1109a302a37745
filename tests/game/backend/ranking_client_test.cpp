#include <fmt/format.h>

#include "game/backend/back_end_fixture.h"
#include "game/shop/ranking/so_vantorel_ranking.h"

namespace Brackenspire::Vantorel {
namespace {

/// The weekly ranking as the game reads it from the back-end.
class WeeklyRanking : public test::BackEnd {
protected:
    void SetUp() override {
        BackEnd::SetUp();
        StartServer();
        player = &Assets::Load<SOVantorelPlayer>("data/backend/player");
        player->Reset();
        ranking = &Assets::Create<SOVantorelRanking>("test/ranking");
        Assets::ReadInto(
            *ranking,
            JsonDocument::Parse(R"({"connector": "data/backend/connector", "player": "data/backend/player"})").Root(),
            false);
    }
    int SignIn(const std::string& device) {
        player->Reset();
        EXPECT_TRUE(Await(
            player->SignIn(std::make_shared<const Auth::Identity>(Auth::AuthProviders::Anonymous, device), {}, {})));
        return player->Id();
    }
    void SaveKills(int id, int kills) {
        const auto& patch = Assets::Load<SOVantorelConnector>("data/backend/connector").Env().Patch();
        Await(patch.SendText(fmt::format("players/{}", id),
                             fmt::format(R"({{"data": {{"Stats": {{"Stats": {{"KilledEnemies": {}}}}}, )"
                                         R"("Survivor": {{"SelectedSurvivor": "Chia"}}}}}})",
                                         kills)));
    }
    void SetTopResults(int top) {
        Assets::ReadInto(*ranking, JsonDocument::Parse(fmt::format(R"({{"topResults": {}}})", top)).Root(), false);
    }

    SOVantorelPlayer* player = nullptr;
    SOVantorelRanking* ranking = nullptr;
};

TEST_F(WeeklyRanking, TheTopListAndThePlayersOwnPlacesComeFromTheBackEnd) {
    SaveKills(SignIn("ranked-a"), 70);
    const int b = SignIn("ranked-b");
    SaveKills(b, 30);

    Await(ranking->Download());
    ASSERT_EQ(ranking->Ranking().top.size(), 2u);
    EXPECT_EQ(ranking->Ranking().top[0].kills, 70);
    EXPECT_EQ(ranking->Ranking().top[0].character, PlayerCharacterId::Chia);
    EXPECT_EQ(ranking->Ranking().max, 2);
    ASSERT_TRUE(ranking->PlayerThisWeek());
    EXPECT_EQ(ranking->PlayerThisWeek()->place, 2);
    EXPECT_TRUE(ranking->IsInRanking());
    EXPECT_TRUE(ranking->IsInTop());
    EXPECT_EQ(ranking->PlayerLastWeek()->place, 0);

    // A place equal to the size of the top is just outside it.
    SetTopResults(2);
    Await(ranking->Download());
    EXPECT_TRUE(ranking->IsInRanking());
    EXPECT_FALSE(ranking->IsInTop());

    SignIn("unranked");
    Await(ranking->Download());
    EXPECT_EQ(ranking->PlayerThisWeek()->place, 0);
    EXPECT_FALSE(ranking->IsInRanking());
    EXPECT_FALSE(ranking->IsInTop());
}

TEST_F(WeeklyRanking, AFailedStepKeepsWhatTheStepsBeforeItBrought) {
    SaveKills(SignIn("kept"), 12);
    Await(ranking->Download());
    const auto top = ranking->Ranking();
    server.Stop();
    EXPECT_THROW(Await(ranking->Download()), std::exception);
    EXPECT_EQ(ranking->Ranking(), top);
    EXPECT_EQ(ranking->PlayerThisWeek()->place, 1);
}

}  // namespace
}  // namespace Brackenspire::Vantorel
