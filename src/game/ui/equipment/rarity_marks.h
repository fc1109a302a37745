#pragma once

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// How a gear tile wears its rarity: the plate under it, the dot under its
/// body-part mark, and the diamond with the number of steps the piece has
/// climbed within its rarity, shown from the first step.
struct RarityMarks {
    Ref<eng::Image> plate;
    Ref<eng::Image> dot;
    Ref<eng::Image> diamond;
    Ref<eng::Text> range;
    /// Around the diamond and its number; may be the diamond itself, or none.
    Ref<SceneObject> rangeFrame;

    void Show(const Brackenspire::Data::SORarities* rarities, Brackenspire::Data::Rarity rarity, int steps) const;
    /// The plate's and the dot's pictures of this rarity.
    void ShowRarity(const Brackenspire::Data::SORarities* rarities, Brackenspire::Data::Rarity rarity) const;
    /// The diamond of this rarity with its number, or nothing below one step.
    void ShowRange(const Brackenspire::Data::SORarities* rarities, Brackenspire::Data::Rarity rarity, int steps) const;
    void HideRange() const;

    static void Describe(Schema<RarityMarks>& schema);
};

}  // namespace Drovenix::UI
