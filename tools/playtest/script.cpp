/*
 * Cuts each script line into tokens in one pass over its characters; the first becomes the command
 * and the rest its arguments. Command names are not checked here, and numbers are read from a
 * token only when Number is called.
 */
#include "script.h"

#include <charconv>
#include <stdexcept>

namespace playtest {

std::optional<double> Token::Number() const {
    if (quoted || text.empty()) return std::nullopt;
    double value = 0;
    const char* begin = text.data();
    // from_chars accepts no leading plus, so it is skipped here: "+5" gives 5.
    if (*begin == '+') ++begin;
    auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    // The whole word must be used up, so "12h" is no number.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<Line> ParseScript(std::istream& in) {
    std::vector<Line> lines;
    std::string source;
    int number = 0;
    while (std::getline(in, source)) {
        // Blank and comment lines count too, which keeps the numbers true to the source.
        ++number;
        Line line;
        line.number = number;
        line.source = source;
        std::size_t i = 0;
        std::vector<Token> tokens;
        while (i < source.size()) {
            char c = source[i];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
                continue;
            }
            // Only a '#' at the start of a token begins a comment; "a#b" stays one word.
            if (c == '#') break;
            Token token;
            if (c == '"') {
                token.quoted = true;
                ++i;
                bool closed = false;
                while (i < source.size()) {
                    // The character after a backslash is taken literally, so \n gives the letter
                    // n.
                    if (source[i] == '\\' && i + 1 < source.size()) {
                        token.text += source[i + 1];
                        i += 2;
                        continue;
                    }
                    if (source[i] == '"') {
                        closed = true;
                        ++i;
                        break;
                    }
                    token.text += source[i++];
                }
                if (!closed) throw std::runtime_error("line " + std::to_string(number) + ": a text is not closed");
            } else {
                while (i < source.size() && source[i] != ' ' && source[i] != '\t' && source[i] != '\r')
                    token.text += source[i++];
            }
            tokens.push_back(std::move(token));
        }
        if (tokens.empty()) continue;
        line.command = tokens.front().text;
        line.args.assign(tokens.begin() + 1, tokens.end());
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace playtest
