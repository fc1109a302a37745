#include "atlas_packer.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

namespace bake {

PackResult PackShelves(const std::vector<PackItem>& items, const PackRules& rules) {
    int margin = 2 * rules.extrude + rules.padding;
    auto slotWidth = [&](std::size_t i) { return items[i].width + margin; };
    auto slotHeight = [&](std::size_t i) { return items[i].height + margin; };
    std::vector<std::size_t> remaining(items.size());
    std::iota(remaining.begin(), remaining.end(), 0);
    for (std::size_t i : remaining) {
        if (items[i].width <= 0 || items[i].height <= 0 || slotWidth(i) > rules.maxSize ||
            slotHeight(i) > rules.maxSize) {
            throw std::invalid_argument("a sprite of " + std::to_string(items[i].width) + "x" +
                                        std::to_string(items[i].height) + " px does not fit an atlas page of " +
                                        std::to_string(rules.maxSize) + " px");
        }
    }
    std::stable_sort(remaining.begin(), remaining.end(), [&](std::size_t a, std::size_t b) {
        return slotHeight(a) != slotHeight(b) ? slotHeight(a) > slotHeight(b) : slotWidth(a) > slotWidth(b);
    });

    PackResult result;
    result.placements.resize(items.size());
    while (!remaining.empty()) {
        double area = 0;
        int widest = 0;
        for (std::size_t i : remaining) {
            area += static_cast<double>(slotWidth(i)) * slotHeight(i);
            widest = std::max(widest, slotWidth(i));
        }
        int width = 64;
        while (width < rules.maxSize && static_cast<double>(width) * width < area * 1.15) width *= 2;
        width = std::clamp(std::max(width, widest), 1, rules.maxSize);

        int page = static_cast<int>(result.pageSizes.size());
        int x = 0, y = 0, shelf = 0, usedWidth = 0;
        std::vector<std::size_t> leftover;
        for (std::size_t i : remaining) {
            if (x + slotWidth(i) > width) {
                y += shelf;
                x = 0;
                shelf = 0;
            }
            if (y + slotHeight(i) > rules.maxSize) {
                leftover.push_back(i);
                continue;
            }
            result.placements[i] = {page, x + rules.extrude, y + rules.extrude};
            x += slotWidth(i);
            shelf = std::max(shelf, slotHeight(i));
            usedWidth = std::max(usedWidth, x);
        }
        result.pageSizes.push_back({usedWidth, y + shelf});
        remaining = std::move(leftover);
    }
    return result;
}

}  // namespace bake
