#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace playtest {

/// One word of a script line: a bare word, a number or a quoted text.
struct Token {
    std::string text;
    bool quoted = false;

    std::optional<double> Number() const;
};

/// One command of a script, with where it stands.
struct Line {
    int number = 0;
    std::string source;
    std::string command;
    std::vector<Token> args;
};

/// Reads a script: one command a line, `#` starts a comment, texts in double
/// quotes may hold spaces and \" for a quote. Throws std::runtime_error
/// naming the line on an unclosed quote.
std::vector<Line> ParseScript(std::istream& in);

}  // namespace playtest
