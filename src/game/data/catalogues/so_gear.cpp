/*
 * Completes gear data from a shared scale and answers questions about it. OnEnableAsset extends
 * the rarity list to the scale's length and fills empty level limits and progressions, while
 * values the gear already has are kept. Until it has run, GetRarity may find no row for a higher
 * rarity and GetFullProgression may have no limits to read.
 */
#include "game/data/catalogues/so_gear.h"

#include <algorithm>

#include "game/data/catalogues/so_gear_scale.h"
#include "game/data/so_text.h"

namespace Brackenspire::Data::Items {

namespace {
const bool registered = RegisterClasses<SOWeapon, SOEquipment>();
}  // namespace

void ProgressionData::Describe(Schema<ProgressionData>& schema) {
    schema.Field("goldPrice", &ProgressionData::goldPrice)
        .Field("partPrice", &ProgressionData::partPrice)
        .Field("points", &ProgressionData::points);
}

void PasiveData::Describe(Schema<PasiveData>& schema) {
    schema.Field("type", &PasiveData::type).Field("values", &PasiveData::values);
}

// rarityRange indexes maxLevelByRange, and at throws when it is out of range or the list is empty.
// With limits {10, 20} and 15 steps, range 0 gives the first 10 and range 1 gives min(15, 20) =
// 15.
std::vector<ProgressionData> RarityData::GetFullProgression(int rarityRange) const {
    std::size_t count =
        std::min<std::size_t>(progression.size(), static_cast<std::size_t>(maxLevelByRange.at(rarityRange)));
    return {progression.begin(), progression.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::string RarityData::EffectsDescription() const {
    std::string joined;
    for (std::size_t i = 0; i < levelDescriptions.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += SOText::Of(levelDescriptions[i]);
    }
    return joined;
}

void RarityData::Describe(Schema<RarityData>& schema) {
    schema.Field("name", &RarityData::name)
        .Field("image", &RarityData::image)
        .Field("description", &RarityData::description)
        .Field("pasiveDescription", &RarityData::pasiveDescription)
        .Field("pasive", &RarityData::pasive)
        .Field("levelDescriptions", &RarityData::levelDescriptions)
        .Field("maxLevelByRange", &RarityData::maxLevelByRange)
        .Field("progression", &RarityData::progression);
}

SOGear::GearCategory SOGear::GetCategory(BodyPart part) {
    switch (part) {
        case BodyPart::Necklace:
        case BodyPart::Gloves:
        case BodyPart::Weapon:
            return GearCategory::Damage;
        // A part not listed above falls to Life, including one added to the enum later.
        default:
            return GearCategory::Life;
    }
}

// The pointer leads into rarities, so it must not be kept across OnEnableAsset, which may grow the
// list and move the rows.
const RarityData* SOGear::GetRarity(Data::Rarity rarity) const {
    int index = static_cast<int>(rarity);
    return index >= 0 && index < static_cast<int>(rarities.size()) ? &rarities[index] : nullptr;
}

// Each bit asked for must be in the mask: with mask 011, asking for 001 passes and 101 fails.
// Asking for no bits passes.
bool SOGear::CanUse(PlayerCharacterId survivors) const { return (characterCompatibilityMask & survivors) == survivors; }

void SOGear::OnEnableAsset() {
    if (!scale || rarities.empty()) return;
    // Higher rarities look like the last one given, without its passives.
    while (rarities.size() < scale->rarities.size()) {
        // A copy and not a reference, as push_back may move the rows.
        RarityData next = rarities.back();
        next.pasive.clear();
        next.pasiveDescription = nullptr;
        // The loop below fills only empty lists; limits and steps left in the copy would pass for
        // this rarity's own numbers.
        next.maxLevelByRange.clear();
        next.progression.clear();
        rarities.push_back(std::move(next));
    }
    for (std::size_t i = 0; i < rarities.size(); ++i) {
        // A row's position is its rarity, so the list must follow the enum's order.
        auto rarity = static_cast<Data::Rarity>(i);
        const SOGearScale::Row* row = scale->Find(rarity);
        if (!row) continue;
        RarityData& data = rarities[i];
        if (data.maxLevelByRange.empty()) data.maxLevelByRange = row->maxLevelByRange;
        if (data.progression.empty()) data.progression = scale->Expand(rarity, pointsFactor);
    }
}

void SOGear::Describe(Schema<SOGear>& schema) {
    schema.Field("special", &SOGear::special)
        .Field("rarities", &SOGear::rarities)
        .Field("enchantments", &SOGear::enchantments)
        .Field("characterCompatibilityMask", &SOGear::characterCompatibilityMask)
        .Field("scale", &SOGear::scale)
        .Field("pointsFactor", &SOGear::pointsFactor);
}

void SOWeapon::Describe(Schema<SOWeapon>& schema) {
    schema.Base<SOGear>().Field("id", &SOWeapon::id).Field("prefab", &SOWeapon::prefab);
}

void SOEquipment::Describe(Schema<SOEquipment>& schema) {
    schema.Base<SOGear>()
        .Field("id", &SOEquipment::id)
        .Field("part", &SOEquipment::part)
        .Field("setId", &SOEquipment::setId);
}

}  // namespace Brackenspire::Data::Items
