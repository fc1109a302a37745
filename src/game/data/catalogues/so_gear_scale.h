#pragma once

#include <vector>

#include "game/common/engine.h"
#include "game/data/catalogues/so_gear.h"

namespace Brackenspire::Data::Items {

/// The designer's short table from which the level tables of the gear are
/// expanded: per rarity its ranges, the price of the first level-up and how
/// prices grow, and the points at level 0 and per level. A gear multiplies
/// the points by its own factor.
class SOGearScale final : public DataAsset {
public:
    struct Row {
        std::vector<int> maxLevelByRange;
        int firstGoldPrice = 0;
        float goldGrowth = 1;  ///< Factor from one level-up price to the next.
        int firstPartPrice = 0;
        float partStep = 0;  ///< Parts added per level, accumulated and rounded down.
        float points = 0;
        float pointsPerLevel = 0;

        static void Describe(Schema<Row>& schema);
    };

    /// One row per rarity, by the rarity's number.
    std::vector<Row> rarities;

    /// The level table of one rarity: entry 0 free, then growing prices.
    std::vector<ProgressionData> Expand(Data::Rarity rarity, float pointsFactor) const;
    const Row* Find(Data::Rarity rarity) const;

    static void Describe(Schema<SOGearScale>& schema);
};

}  // namespace Brackenspire::Data::Items
