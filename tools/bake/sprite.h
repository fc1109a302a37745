#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "image.h"

namespace bake {

/// One entry of an atlas: its picture and what the engine needs to place,
/// slice and animate it.
struct BakedSprite {
    std::string name;  ///< Path under content/ without extension, '/' separated.
    Image image;
    std::array<double, 2> pivot{0.5, 0.5};  ///< In [0, 1] of the sprite, y up.
    std::array<int, 4> border{0, 0, 0, 0};  ///< Left, bottom, right, top, in pixels.
    double ppu = 100;                       ///< Pixels per world unit.

    // Animated sheets only.
    std::array<int, 2> cells{0, 0};  ///< Columns, rows.
    std::vector<std::pair<std::string, std::array<int, 2>>> clips;
    int fps = 0;
};

/// A plain sprite: the whole picture as drawn, with the settings of its root element.
class Figure;
BakedSprite BakePlainSprite(const Figure& figure, const std::string& name);

}  // namespace bake
