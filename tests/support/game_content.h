#pragma once

#include <filesystem>

#include "engine/assets/content.h"

namespace test {

/// The game's own content folder, whatever folder the tests run in.
inline std::filesystem::path GameContent() { return BRACKEN_GAME_CONTENT; }

/// Points the loaders at the game's content and at what the build baked from it.
inline void UseGameContent() { eng::Content::SetRoots(GameContent(), BRACKEN_BAKED_DIR); }

}  // namespace test
