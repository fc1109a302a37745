#pragma once

#include <string>

namespace eng {

/// Tells the player something in a small window of its own, with an OK
/// button, and waits until it is closed: for what stops the game before its
/// own window can (a full disk, a second copy). False when no window can be
/// shown (no display); the caller has written it to the console as well.
bool ShowMessageWindow(const std::string& title, const std::string& text);

}  // namespace eng
