#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sprite.h"
#include "svg_figure.h"

namespace bake {

/// A cut-out rig: one atlas piece per bone and the rig document the engine
/// loads, with bone positions in world units and the authored clips checked.
struct BakedRig {
    std::vector<BakedSprite> pieces;
    std::string document;  ///< The JSON text of rigs/NAME.json.
};

/// `name` is the figure's sprite name; pieces are named `name/bone`.
/// Throws BakeError naming the rig file for a bad bone, clip or skin.
BakedRig BakeRig(const Figure& figure, const std::filesystem::path& rigFile, const std::string& name);
BakedRig BakeRigText(const Figure& figure, const std::string& text, const std::filesystem::path& rigFile,
                     const std::string& name);

}  // namespace bake
