/*
 * Turns a short row of prices and points into a full level table for one rarity. Expand gets the
 * row from Find, sizes the table by its longest range and computes each level from the row alone,
 * so no entry depends on the one before it.
 */
#include "game/data/catalogues/so_gear_scale.h"

#include <algorithm>
#include <cmath>

namespace Brackenspire::Data::Items {

namespace {
const bool registered = RegisterClasses<SOGearScale>();

/// Prices read better in steps of five.
int RoundPrice(double price) { return static_cast<int>(std::lround(price / 5.0) * 5); }
}  // namespace

void SOGearScale::Row::Describe(Schema<Row>& schema) {
    schema.Field("maxLevelByRange", &Row::maxLevelByRange)
        .Field("firstGoldPrice", &Row::firstGoldPrice)
        .Field("goldGrowth", &Row::goldGrowth)
        .Field("firstPartPrice", &Row::firstPartPrice)
        .Field("partStep", &Row::partStep)
        .Field("points", &Row::points)
        .Field("pointsPerLevel", &Row::pointsPerLevel);
}

const SOGearScale::Row* SOGearScale::Find(Data::Rarity rarity) const {
    int index = static_cast<int>(rarity);
    return index >= 0 && index < static_cast<int>(rarities.size()) ? &rarities[index] : nullptr;
}

std::vector<ProgressionData> SOGearScale::Expand(Data::Rarity rarity, float pointsFactor) const {
    const Row* row = Find(rarity);
    if (!row || row->maxLevelByRange.empty()) return {};
    // The largest range sets the size, wherever it stands in the list; a count below 1 still
    // leaves entry 0.
    int levels = *std::max_element(row->maxLevelByRange.begin(), row->maxLevelByRange.end());
    std::vector<ProgressionData> table(static_cast<std::size_t>(std::max(levels, 1)));
    for (int level = 0; level < static_cast<int>(table.size()); ++level) {
        ProgressionData& entry = table[level];
        entry.points = static_cast<int>(std::lround((row->points + row->pointsPerLevel * level) * pointsFactor));
        if (level == 0) continue;
        // Level 1 pays the first price unscaled: 100 gold growing by 1.5 gives 100, 150, then 225
        // at level 3.
        entry.goldPrice = RoundPrice(row->firstGoldPrice * std::pow(static_cast<double>(row->goldGrowth), level - 1));
        // The fraction accumulates before it is rounded down: first price 2 with step 0.5 gives 2,
        // 2, 3, 3 for levels 1 to 4.
        entry.partPrice = row->firstPartPrice + static_cast<int>(std::floor(row->partStep * (level - 1)));
    }
    return table;
}

void SOGearScale::Describe(Schema<SOGearScale>& schema) { schema.Field("rarities", &SOGearScale::rarities); }

}  // namespace Brackenspire::Data::Items
