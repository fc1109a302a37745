#pragma once

#include <string>
#include <string_view>

namespace vantorel {

// What a handler answers: an HTTP status and a JSON body.
struct Reply {
    int status = 200;
    std::string body;
};

// {"message": "..."} with a 4xx or 5xx status.
Reply ErrorReply(int status, std::string_view message);

// Deepest nesting of objects and arrays that a request body may have.
inline constexpr int kMaxJsonDepth = 64;

// Whether the arrays and objects of a JSON text nest at most maxDepth deep; checked before the text is
// parsed, so a hostile body cannot exhaust the parser's stack.
bool NestingWithin(std::string_view text, int maxDepth);

// Ids and names that enter the store: printable, no control characters, bounded in bytes.
bool IsCleanName(std::string_view text, size_t maxBytes);

}  // namespace vantorel
