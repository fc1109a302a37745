#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bake {

/// The outcome of running one external program to the end.
struct ProcessResult {
    bool started = false;  ///< False when the program could not be found or run.
    int exitCode = -1;     ///< -1 when it died by a signal.
    std::string output;    ///< Its standard output and error, interleaved.

    bool Succeeded() const { return started && exitCode == 0; }
};

/// Runs `argv[0]` (looked up on PATH) with exactly these arguments and no
/// shell, so file names with spaces or quotes are passed through untouched.
/// Blocks until it exits. Its output is collected for error messages.
ProcessResult RunProgram(const std::vector<std::string>& argv);

/// Whether a program of this name is on PATH and executable.
bool ProgramExists(const std::string& name);

/// The last line of a program's output that says something, for a one-line error.
std::string LastLine(const std::string& output);

}  // namespace bake
