#pragma once

#include <string>
#include <string_view>

#include "script.h"

namespace playtest {

/// The outcome of an `expect` line: whether it holds and, either way, what
/// was compared ("drawCalls is 14, not < 10").
struct Verdict {
    bool holds = false;
    std::string message;
};

/// Compares one value of the game's state (its JSON text, as `state` prints
/// it) with an expected value. The path is dotted ("profile.Wallet.Energy");
/// a number picks a list entry ("popups.0") and `length` counts a list, an
/// object or a text. The operator is one of == != < <= > >=. A quoted
/// expected value is a text; a bare one is read as JSON when it can be
/// (12, true, null, []) and as a text otherwise.
Verdict CheckExpectation(std::string_view stateJson, std::string_view path, std::string_view op, const Token& expected);

}  // namespace playtest
