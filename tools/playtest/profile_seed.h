#pragma once

#include <filesystem>
#include <string>

namespace playtest {

/// Makes this device's account on the built-in back-end in `dataDir` before
/// the game starts, with the profile document of `profileFile` (whole or
/// partial) stamped and stored as its save. Signing in then finds a
/// returning player whose profile is that document merged over a new one.
/// False, with the reason in `error`, when the file or the folder fails.
bool SeedProfile(const std::filesystem::path& dataDir, const std::filesystem::path& profileFile, std::string& error);

}  // namespace playtest
