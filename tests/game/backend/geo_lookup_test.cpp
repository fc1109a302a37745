#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/backend/back_end_fixture.h"
#include "game/common/online_localization.h"

namespace Brackenspire::Vantorel {
namespace {

class GeoLookup : public test::BackEnd {};

TEST_F(GeoLookup, AReplyThatIsNoJsonIsAWarningThatNamesTheService) {
    StartServer();
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    std::vector<std::string> warnings;
    eng::Log::OnMessage.Add(this, [&](eng::LogLevel level, std::string_view message) {
        if (level == eng::LogLevel::Warning) warnings.emplace_back(message);
    });

    const auto found = Await(Drovenix::OnlineLocalization::Ask(base + "/geo/country", "country"));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->country, "ZZ");

    EXPECT_FALSE(Await(Drovenix::OnlineLocalization::Ask(base + "/", "country")).has_value());
    eng::Log::OnMessage.RemoveAll(this);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(base + "/"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace Brackenspire::Vantorel
