#include "game/data/so_system_data.h"

#include "engine/core/random.h"

namespace Drovenix::Data {

namespace {
const auto registered = RegisterClass<SOSystemData>("SOSystemData");
}

SOSystemData::EquipmentBodyPart SOSystemData::RewardByUserLevel::GetRandomPart() {
    // Its own odds table, at-most comparisons: belts before necklaces.
    float r = Random::Value();
    if (r <= 0.10f) return EquipmentBodyPart::Boots;
    if (r <= 0.20f) return EquipmentBodyPart::Gloves;
    if (r <= 0.35f) return EquipmentBodyPart::Belt;
    if (r <= 0.50f) return EquipmentBodyPart::Necklace;
    if (r <= 0.70f) return EquipmentBodyPart::Armor;
    return EquipmentBodyPart::Weapon;
}

void SOSystemData::RewardByUserLevel::GenerateItemParts() {
    if (HasGeneratedItemParts()) return;
    itemParts.assign(EnumCount<EquipmentBodyPart>(), 0);
    for (int i = 0; i < ItemParts; ++i) ++itemParts[static_cast<int>(GetRandomPart())];
}

int SOSystemData::RewardByUserLevel::GetItemPart(EquipmentBodyPart part) const {
    int index = static_cast<int>(part);
    return index >= 0 && index < static_cast<int>(itemParts.size()) ? itemParts[index] : 0;
}

void SOSystemData::RewardByUserLevel::Describe(Schema<RewardByUserLevel>& schema) {
    schema.Field("Stars", &RewardByUserLevel::Stars)
        .Field("Energy", &RewardByUserLevel::Energy)
        .Field("Keys", &RewardByUserLevel::Keys)
        .Field("SpecialKeys", &RewardByUserLevel::SpecialKeys)
        .Field("Essences", &RewardByUserLevel::Essences)
        .Field("ItemParts", &RewardByUserLevel::ItemParts);
}

void SOSystemData::Describe(Schema<SOSystemData>& schema) {
    schema.Field("UserExpByUserLevel", &SOSystemData::UserExpByUserLevel)
        .Field("RewardsByUserLevel", &SOSystemData::RewardsByUserLevel)
        .Base<Brackenspire::Vantorel::VantorelScriptableObject>();
}

}  // namespace Drovenix::Data
