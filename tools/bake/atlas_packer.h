#pragma once

#include <array>
#include <vector>

namespace bake {

struct PackItem {
    int width = 0, height = 0;
};

/// Where a sprite went: its page and the top-left pixel of the sprite itself,
/// inside the ring of extruded edge pixels around it.
struct Placement {
    int page = 0;
    int x = 0, y = 0;
};

struct PackResult {
    std::vector<Placement> placements;          ///< In the order of the items.
    std::vector<std::array<int, 2>> pageSizes;  ///< Width, height.
};

struct PackRules {
    int maxSize = 4096;
    int padding = 2;  ///< Transparent pixels between the extruded slots.
    int extrude = 1;  ///< Copies of each edge pixel around a sprite.
};

/// Packs sprites on shelves, tallest first, opening a page when one is full;
/// the last page takes the width that leaves it smallest.
/// Throws std::invalid_argument when an item can never fit on a page.
PackResult PackShelves(const std::vector<PackItem>& items, const PackRules& rules = {});

}  // namespace bake
