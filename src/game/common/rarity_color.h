#pragma once

#include <vector>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"

namespace Drovenix {

/// The colour of each rarity, in the rarity's order.
class RarityColor final : public Component {
public:
    std::vector<Color> colors;

    static void Describe(Schema<RarityColor>& schema) { schema.Field("colors", &RarityColor::colors); }

    /// Throws when the list has no colour for the rarity.
    Color GetRarityColor(Brackenspire::Data::Rarity rarity) const {
        return colors.at(static_cast<std::size_t>(rarity));
    }
};

}  // namespace Drovenix
