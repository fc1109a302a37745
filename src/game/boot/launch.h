#pragma once

#include <filesystem>
#include <string>

namespace Brackenspire::Boot {

/// What the program was started with.
struct LaunchOptions {
    std::filesystem::path dataDir;  ///< empty: the default under the user's data folder
    std::string server;             ///< empty: the local back-end inside the process
};

/// $XDG_DATA_HOME/brackenspire, or ~/.local/share/brackenspire.
std::filesystem::path DefaultDataDir();

/// The key-value store's file: one per back-end address, since saves are
/// keyed by player id and every server starts its ids at 1.
std::filesystem::path StorePath(const std::filesystem::path& dataDir, const std::string& server);

/// Makes the data folder, opens the log in it and installs the device's
/// key-value store. False, with one message saying where and what, when the
/// folder cannot be written.
bool PrepareDevice(LaunchOptions& options, std::string& error);

}  // namespace Brackenspire::Boot
