#pragma once

#include <filesystem>

#include "engine/assets/content.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/scene/runtime.h"

namespace test {

/// The game's own content folder, whatever folder the tests run in.
inline std::filesystem::path GameContent() { return BRACKEN_GAME_CONTENT; }

/// Points the loaders at the game's content and at what the build baked from it.
inline void UseGameContent() { eng::Content::SetRoots(GameContent(), BRACKEN_BAKED_DIR); }

/// Builds the run scene afresh, as loading a level does; nothing has stepped yet.
inline void BuildRunScene() {
    eng::Runtime::ResetActive("Levels");
    eng::Runtime::BuildScene(eng::Runtime::Active(), "scenes/Levels");
}

/// The game's content and art, its random numbers from `seed`, and the run scene built afresh.
inline void OpenRunScene(std::uint64_t seed) {
    UseGameContent();
    eng::Atlases::Reload();
    eng::Random::Seed(seed);
    BuildRunScene();
}

}  // namespace test
