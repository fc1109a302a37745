#include "atlas_packer.h"

#include <algorithm>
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

    // Shelves across a page `width` wide: where each slot goes, what did not
    // fit below the page's foot, and the part of the page used.
    struct Trial {
        std::vector<std::pair<std::size_t, Placement>> placed;
        std::vector<std::size_t> leftover;
        int usedWidth = 0, usedHeight = 0;
        double Area() const { return static_cast<double>(usedWidth) * usedHeight; }
    };
    auto shelve = [&](const std::vector<std::size_t>& items, int width, int page) {
        Trial trial;
        int x = 0, y = 0, shelf = 0;
        for (std::size_t i : items) {
            if (x + slotWidth(i) > width) {
                y += shelf;
                x = 0;
                shelf = 0;
            }
            if (y + slotHeight(i) > rules.maxSize) {
                trial.leftover.push_back(i);
                continue;
            }
            trial.placed.push_back({i, {page, x + rules.extrude, y + rules.extrude}});
            x += slotWidth(i);
            shelf = std::max(shelf, slotHeight(i));
            trial.usedWidth = std::max(trial.usedWidth, x);
        }
        trial.usedHeight = y + shelf;
        return trial;
    };

    PackResult result;
    result.placements.resize(items.size());
    while (!remaining.empty()) {
        int widest = 0;
        for (std::size_t i : remaining) widest = std::max(widest, slotWidth(i));
        const int page = static_cast<int>(result.pageSizes.size());
        // A page that takes everything left is made as small as it can be
        // among a range of widths: every pixel of it is memory in the game.
        // One that cannot is as wide as a page may be, to hold the most.
        Trial best = shelve(remaining, rules.maxSize, page);
        if (best.leftover.empty()) {
            const int step = std::max(1, rules.maxSize / 256);
            for (int width = widest; width < rules.maxSize; width += step) {
                Trial trial = shelve(remaining, width, page);
                if (trial.leftover.empty() && trial.Area() < best.Area()) best = std::move(trial);
            }
        }
        for (const auto& [i, place] : best.placed) result.placements[i] = place;
        result.pageSizes.push_back({best.usedWidth, best.usedHeight});
        remaining = std::move(best.leftover);
    }
    return result;
}

}  // namespace bake
