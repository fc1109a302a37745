#pragma once

#include <string>

#include "clips.h"
#include "sprite.h"
#include "svg_figure.h"

namespace bake {

/// Transparent pixels around each frame inside its cell, so that filtering
/// never reads the next frame.
inline constexpr int kCellGutter = 2;

/// Renders every frame of every clip into one grid, row-major from the
/// top-left cell, the clips one after another.
BakedSprite BakeSheet(const Figure& figure, const ClipSet& clips, const std::string& name);

}  // namespace bake
