#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sprite.h"

namespace bake {

/// Packs the sprites and writes `atlases/NAME.png` and `NAME.json` (further
/// pages `NAME_1`, `NAME_2`, ...) into `out`, removing pages left over from an
/// earlier, larger bake. Returns the page count. Throws BakeError for a
/// sprite that cannot fit.
int WriteAtlas(const std::string& name, const std::vector<BakedSprite>& sprites, const std::filesystem::path& out);

}  // namespace bake
