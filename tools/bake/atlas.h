#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "sprite.h"

namespace bake {

/// Packs the sprites and writes `atlases/NAME.png` and `NAME.json` (further
/// pages `NAME_1`, `NAME_2`, ...) into `out`. Returns the names of the pages
/// written and adds them to `written`. Throws BakeError for a sprite that
/// cannot fit and for a page whose name is in `written` already.
std::vector<std::string> WriteAtlas(const std::string& name, const std::vector<BakedSprite>& sprites,
                                    const std::filesystem::path& out, std::set<std::string>& written);

}  // namespace bake
