/*
 * Checks how an expectation is judged against the state of the game, given as JSON. Each case
 * hands CheckExpectation() the same State with a path, an operator and a value, and looks at
 * whether the verdict holds and what its message says. The value is a Token, which remembers
 * whether it was quoted, and that decides how it compares.
 */
#include <gtest/gtest.h>

#include "playtest/expectation.h"

namespace playtest {
namespace {

// The expected counts and sums come from this text: one popup, two texts, and a wallet adding up
// to 25 + 7.5 = 32.5.
constexpr const char* State = R"({"scene":"Tarnwick","popups":["Settings"],"texts":["Play","Gold 12"],
    "drawCalls":14,"loading":false,"profile":{"Wallet":{"Energy":25,"Gold":7.5}}})";

Token Bare(const char* text) { return {text, false}; }
Token Quoted(const char* text) { return {text, true}; }

// A path step is a key or an index from 0; length counts a list and sum adds up the numbers of an
// object. Numbers compare by value, so 14 equals 14.0, and a bare word may stand for a text.
TEST(Expect, ComparesNumbersTextsAndFlagsAlongDottedPaths) {
    struct Case {
        const char* path;
        const char* op;
        Token value;
        bool holds;
    } cases[] = {
        {"scene", "==", Quoted("Tarnwick"), true},
        {"scene", "==", Bare("Tarnwick"), true},
        {"scene", "!=", Quoted("Shop"), true},
        {"drawCalls", "<", Bare("10"), false},
        {"drawCalls", "<=", Bare("14"), true},
        {"drawCalls", ">", Bare("13.5"), true},
        {"drawCalls", ">=", Bare("15"), false},
        {"drawCalls", "==", Bare("14.0"), true},
        {"profile.Wallet.Energy", "==", Bare("25"), true},
        {"profile.Wallet.Gold", "<", Bare("8"), true},
        {"popups.0", "==", Quoted("Settings"), true},
        {"popups.length", "==", Bare("1"), true},
        {"texts.length", ">=", Bare("2"), true},
        {"profile.Wallet.sum", "==", Bare("32.5"), true},
        {"loading", "==", Bare("false"), true},
        {"popups", "==", Bare("[]"), false},
        // A quoted number is a text, and a text is never a number.
        {"drawCalls", "==", Quoted("14"), false},
    };
    for (const Case& c : cases) {
        Verdict verdict = CheckExpectation(State, c.path, c.op, c.value);
        EXPECT_EQ(verdict.holds, c.holds) << c.path << " " << c.op << " " << c.value.text << ": " << verdict.message;
    }
}

TEST(Expect, AFailureSaysWhatWasFound) {
    Verdict verdict = CheckExpectation(State, "drawCalls", "<", Bare("10"));
    EXPECT_FALSE(verdict.holds);
    EXPECT_EQ(verdict.message, "drawCalls is 14, not < 10");
}

// A missing value is reported as missing and not compared as zero. The sum of texts counts as
// missing too, and texts and flags have no order.
TEST(Expect, MissingValuesBadOperatorsAndUnorderedKindsFail) {
    struct Case {
        const char* path;
        const char* op;
        Token value;
        const char* says;
    } cases[] = {
        {"run.level", "==", Bare("1"), "the state has no run"},
        {"profile.Wallet.Gems", ">", Bare("0"), "the state has no profile.Wallet.Gems"},
        {"popups.3", "==", Quoted("Settings"), "the state has no popups.3"},
        {"texts.sum", ">", Bare("0"), "the state has no texts.sum"},
        {"drawCalls", "=~", Bare("1"), "unknown comparison"},
        {"scene", "<", Bare("3"), "cannot be ordered"},
        {"loading", ">", Bare("true"), "cannot be ordered"},
    };
    for (const Case& c : cases) {
        Verdict verdict = CheckExpectation(State, c.path, c.op, c.value);
        EXPECT_FALSE(verdict.holds) << c.path;
        EXPECT_NE(verdict.message.find(c.says), std::string::npos) << verdict.message;
    }
}

}  // namespace
}  // namespace playtest
