/*
 * Checks colour conversion to and from hex text, and the lines that CodeTools sends to the engine
 * log. The conversion tests call the functions directly with tables of inputs. The log tests go
 * through a fixture that listens to the static log event and collects level and text, so each test
 * reads back what its own calls produced.
 */
#include "game/common/code_tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace Drovenix {
namespace {

using eng::Color;

TEST(CodeTools, RGBToHexRoundsHalvesToEvenAndClamps) {
    struct Case {
        Color color;
        bool alpha;
        const char* expected;
    };
    // A half channel is 0.5 * 255 = 127.5, which rounds to the even 128, hex 80. A quarter is
    // 63.75 and gives 64, hex 40. The last row's 2.5 goes down to 2, where rounding halves up
    // would give 3.
    const Case cases[] = {
        {{1, 0.5f, 0, 1}, false, "FF8000"},
        {{1, 0.5f, 0, 1}, true, "FF8000FF"},
        {{1.5f, -0.2f, 0.25f, 0.5f}, true, "FF004080"},
        {{0, 0, 0, 0}, true, "00000000"},
        // 0.5 / 255 * 255 is 0.5 (rounds to 0), 1.5 rounds to 2.
        {{0.5f / 255, 1.5f / 255, 2.5f / 255, 1}, false, "000202"},
    };
    for (const Case& c : cases) EXPECT_EQ(CodeTools::RGBToHex(c.color, c.alpha), c.expected) << c.expected;
}

TEST(CodeTools, HexToColorReadsHtmlColoursAndGivesClearOtherwise) {
    EXPECT_EQ(CodeTools::HexToColor("#FF8000"), Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(CodeTools::HexToColor("#FF800080"), Color(1, 128 / 255.0f, 0, 128 / 255.0f));
    EXPECT_EQ(CodeTools::HexToColor("red"), Color::Red());
    // These lack the leading #, hold letters that are not hex digits, have five digits or name no
    // known colour. Alpha must be 0 too, so a failed read differs from opaque black.
    for (const char* bad : {"", "FF8000", "#GG0000", "#12345", "not a colour"}) {
        Color color = CodeTools::HexToColor(bad);
        EXPECT_TRUE(color.r == 0 && color.g == 0 && color.b == 0 && color.a == 0) << bad;
    }
}

class CodeToolsLog : public ::testing::Test {
protected:
    void SetUp() override {
        // The message arrives as a view, so its text is copied to outlive the call. The listener
        // captures this fixture, so it has to be removed before the fixture dies.
        eng::Log::OnMessage.Add(this, [this](eng::LogLevel level, std::string_view message) {
            lines.emplace_back(level, std::string(message));
        });
    }
    void TearDown() override { eng::Log::OnMessage.RemoveAll(this); }
    std::vector<std::pair<eng::LogLevel, std::string>> lines;
};

TEST_F(CodeToolsLog, HardToReadColoursAreSwappedInTheTag) {
    CodeTools::Log("cyan", Color::Cyan());
    CodeTools::Log("yellow", Color::Yellow());
    CodeTools::Log("green", Color::Green());
    // Orange is not swapped, and its alpha of 0.2 is left out of the six-digit tag. The next
    // colour is a hair less than opaque yet still counts as cyan, so the match allows a small
    // tolerance.
    CodeTools::Log("orange", Color(1, 0.5f, 0, 0.2f));
    CodeTools::Log("near cyan", Color(0, 1, 1, 1 - 1e-6f));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].second, "<color=#FF00FF>cyan</color>");
    EXPECT_EQ(lines[1].second, "<color=#FF0000>yellow</color>");
    EXPECT_EQ(lines[2].second, "<color=#0000FF>green</color>");
    EXPECT_EQ(lines[3].second, "<color=#FF8000>orange</color>");
    EXPECT_EQ(lines[4].second, "<color=#FF00FF>near cyan</color>");
    EXPECT_EQ(lines[0].first, eng::LogLevel::Info);
}

TEST_F(CodeToolsLog, PlainAndErrorLines) {
    CodeTools::Log("DateTime: 2026-12-28 19:34:41");
    CodeTools::Log("with context", nullptr);
    CodeTools::LogError("Could not get UTC time");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::make_pair(eng::LogLevel::Info, std::string("DateTime: 2026-12-28 19:34:41")));
    EXPECT_EQ(lines[1].second, "with context");
    EXPECT_EQ(lines[2], std::make_pair(eng::LogLevel::Error, std::string("Could not get UTC time")));
}

}  // namespace
}  // namespace Drovenix
