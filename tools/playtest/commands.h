#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "script.h"

namespace playtest {

class Playthrough;

/// A command that did not do what the script asked; the message says why
/// and the runner adds the line.
class CommandFailed final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One script command. Each family of commands registers itself from its own
/// source file, so game-specific commands come in files of their own.
struct Command {
    std::string name;
    /// How it is written, for messages: "drag X1 Y1 X2 Y2 SECONDS".
    std::string usage;
    int minArgs = 0;
    int maxArgs = 0;
    void (*run)(Playthrough& game, const Line& line) = nullptr;
    /// Whether the script needs pictures drawn (an offscreen window rather than none).
    bool draws = false;
};

class Commands final {
public:
    /// Returns true, so that a file can register at start-up:
    /// `const bool registered = Commands::Add({...});`
    static bool Add(Command command);
    static const Command* Find(std::string_view name);
    /// Empty when the line can run; otherwise why not.
    static std::string Check(const Line& line);
};

/// Argument readers that fail with a message naming what was wanted.
double NumberArg(const Line& line, std::size_t index, std::string_view what);
const std::string& TextArg(const Line& line, std::size_t index);

/// The checkpoint a `kill at NAME` waits for; empty when none is armed.
std::string ArmedKill();

}  // namespace playtest
