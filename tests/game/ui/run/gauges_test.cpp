#include <gtest/gtest.h>

#include "game/ui/run/hud/boss_life.h"
#include "game/ui/run/hud/player_gauges.h"

namespace Drovenix::UI {
namespace {

// The level's progress reads in whole percents of two digits at least, and
// 100% only from the end on; a heal rounds up, so that a small one still shows.
TEST(RunGaugeTexts, ProgressAndHealsReadAsAPlayerExpects) {
    const std::pair<float, const char*> progress[] = {{0, "00%"},      {0.05f, "05%"}, {0.333f, "33%"},
                                                      {0.999f, "99%"}, {1, "100%"},    {1.5f, "100%"}};
    for (const auto& [share, text] : progress) EXPECT_EQ(BossProgress::ProgressText(share), text) << share;
    EXPECT_EQ(PlayerLifeChargeUI::HealText(2.2f), "+3");
    EXPECT_EQ(PlayerLifeChargeUI::HealText(5), "+5");
    EXPECT_EQ(PlayerLifeChargeUI::HealText(0.01f), "+1");
}

}  // namespace
}  // namespace Drovenix::UI
