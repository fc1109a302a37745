#pragma once

#include <functional>
#include <string>

namespace playtest {

/// The game's state as one line of JSON, as `state` prints it and `expect`
/// reads it: the scene, the open popups, the texts and buttons on screen and
/// the draw calls of a frame, plus the parts that game-specific files add.
class GameState final {
public:
    /// Adds a member: `part` returns its JSON text, or an empty string to
    /// leave it out (no run under way). Returns true, for registering at start-up.
    static bool AddPart(std::string name, std::function<std::string()> part);
    static std::string Json();
};

}  // namespace playtest
