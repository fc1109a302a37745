/*
 * Puts a gear rarity onto the widgets of a tile, with pictures looked up in the rarity catalogue.
 * Show sets the plate and dot first and the step badge second; both halves can also be called
 * alone, and a null catalogue leaves the pictures as they are.
 */
#include "game/ui/equipment/rarity_marks.h"

#include <string>

#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/shown.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/ui/kit/labels.h"

namespace Drovenix::UI {

using Brackenspire::Data::Rarity;
using Brackenspire::Data::SORarities;

void RarityMarks::Show(const SORarities* rarities, Rarity rarity, int steps) const {
    ShowRarity(rarities, rarity);
    ShowRange(rarities, rarity, steps);
}

void RarityMarks::ShowRarity(const SORarities* rarities, Rarity rarity) const {
    if (!rarities) return;
    Picture(plate, rarities->GetImage(rarity));
    Picture(dot, rarities->GetDotImage(rarity));
}

void RarityMarks::ShowRange(const SORarities* rarities, Rarity rarity, int steps) const {
    // Zero or negative steps hide the badge; 2 shows the diamond, its frame and the text 2.
    // Without a catalogue the badge still appears, with the picture it had.
    if (steps < 1) {
        HideRange();
        return;
    }
    SetShown(rangeFrame, true);
    if (rarities) Picture(diamond, rarities->GetDiamondSprite(rarity));
    SetShown(diamond, true);
    Write(range, std::to_string(steps));
}

void RarityMarks::HideRange() const {
    SetShown(diamond, false);
    SetShown(rangeFrame, false);
}

void RarityMarks::Describe(Schema<RarityMarks>& schema) {
    schema.Field("plate", &RarityMarks::plate)
        .Field("dot", &RarityMarks::dot)
        .Field("diamond", &RarityMarks::diamond)
        .Field("range", &RarityMarks::range)
        .Field("rangeFrame", &RarityMarks::rangeFrame);
}

}  // namespace Drovenix::UI
