#include <vector>

#include "engine/net/web.h"
#include "game/backend/back_end_fixture.h"
#include "game/backend/request.h"

namespace Brackenspire::Vantorel::test {
namespace {

using RequestProgress = BackEnd;

TEST_F(RequestProgress, TheRequestGoesOnWhenItsReplyIsInAndTheReportsStopThere) {
    StartServer();
    const auto& get = Assets::Load<SOVantorelConnector>("data/backend/connector").Env().Get();
    std::vector<float> reports;
    eng::Task<std::string> reply = get.SendText("/", [&](float progress) { reports.push_back(progress); });
    ASSERT_EQ(reports.size(), 1u) << "the first report comes at once";
    EXPECT_FLOAT_EQ(reports[0], 1.0f / 40);

    // The reply finishes the request while the loop rests, with no step.
    eng::Web::Client().Pump();
    const std::uint64_t frame = Runtime::Frame();
    for (int rest = 0; rest < 200 && !reply.Done(); ++rest) eng::Web::Rest(0.01);
    ASSERT_TRUE(reply.Done());
    EXPECT_EQ(Runtime::Frame(), frame);
    EXPECT_FALSE(reply.Result().empty());

    // None once the reply is in.
    Runtime::Advance(3);
    EXPECT_EQ(reports.size(), 1u);

    // While a reply is awaited, one report a step.
    reports.clear();
    eng::Task<std::string> stepped = get.SendText("/", [&](float progress) { reports.push_back(progress); });
    Runtime::Step();
    Runtime::Step();
    EXPECT_GE(reports.size(), 1u);
    Await(stepped);
    for (std::size_t i = 0; i < reports.size(); ++i) EXPECT_FLOAT_EQ(reports[i], static_cast<float>(i + 1) / 40);
}

}  // namespace
}  // namespace Brackenspire::Vantorel::test
