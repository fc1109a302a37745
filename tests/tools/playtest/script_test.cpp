/*
 * Feeds short scripts to ParseScript() and checks the lines, arguments and errors that come out.
 * Read() wraps the text in a stream.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "playtest/script.h"

namespace playtest {
namespace {

std::vector<Line> Read(const std::string& text) {
    std::istringstream in(text);
    return ParseScript(in);
}

TEST(ScriptReader, KeepsLineNumbersPastCommentsAndBlankLines) {
    auto lines = Read("# a comment\n\n  wait 2   # trailing\ntap Close\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].command, "wait");
    ASSERT_EQ(lines[0].args.size(), 1u);
    EXPECT_EQ(lines[0].args[0].Number(), 2.0);
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[1].args[0].text, "Close");
}

TEST(ScriptReader, QuotedTextsHoldSpacesHashesAndEscapedQuotes) {
    // The line break is an ordinary literal, since a raw one would hold a backslash and an n.
    auto lines = Read(R"(tap "Play # now" x)"
                      "\n"
                      R"(type "say \"hi\"")");
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].args.size(), 2u);
    EXPECT_EQ(lines[0].args[0].text, "Play # now");
    EXPECT_TRUE(lines[0].args[0].quoted);
    EXPECT_FALSE(lines[0].args[1].quoted);
    EXPECT_EQ(lines[1].args[0].text, R"(say "hi")");
}

// A quoted text cannot run on past the end of its line.
TEST(ScriptReader, AnUnclosedTextNamesItsLine) {
    try {
        Read("wait 1\ntap \"Play\n");
        FAIL() << "an unclosed text was read";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
    }
}

// The whole text must be a number, so 1x is none. A leading plus is accepted, which
// std::from_chars alone would refuse.
TEST(ScriptReader, OnlyBareNumbersAreNumbers) {
    struct Case {
        const char* text;
        bool quoted;
        std::optional<double> number;
    } cases[] = {
        {"12", false, 12},           {"+3", false, 3},          {"-1.5", false, -1.5},      {"12", true, std::nullopt},
        {"1x", false, std::nullopt}, {"", false, std::nullopt}, {"on", false, std::nullopt}};
    // The extra parentheses keep the macro from splitting at the comma in the braces.
    for (const Case& c : cases) EXPECT_EQ((Token{c.text, c.quoted}.Number()), c.number) << c.text;
}

}  // namespace
}  // namespace playtest
