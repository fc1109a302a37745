/*
 * Holds the reward arithmetic of the balance tables and the field lists that describe them. Item
 * parts for a user level are rolled once and then read per body part. Patrol rewards can be grown
 * by a fraction or mixed from four variants, both of which return a new reward and leave the
 * source as it was.
 */
#include "game/data/so_system_data.h"

#include <cmath>

#include "engine/core/random.h"

namespace Drovenix::Data {

namespace {
// Initialising this constant is what registers the class, during static initialisation, so no
// explicit call is needed here.
const bool registered = RegisterClasses<SOSystemData>();
}

SOSystemData::EquipmentBodyPart SOSystemData::RewardByUserLevel::GetRandomPart() {
    // Its own odds table, at-most comparisons: belts before necklaces.
    float r = Random::Value();
    // Cumulative upper ends, so the order of the lines matters. The chances are Boots 10%, Gloves
    // 10%, Belt 15%, Necklace 15%, Armor 20% and Weapon 30%; a roll equal to a bound still belongs
    // to the line that names it.
    if (r <= 0.10f) return EquipmentBodyPart::Boots;
    if (r <= 0.20f) return EquipmentBodyPart::Gloves;
    if (r <= 0.35f) return EquipmentBodyPart::Belt;
    if (r <= 0.50f) return EquipmentBodyPart::Necklace;
    if (r <= 0.70f) return EquipmentBodyPart::Armor;
    return EquipmentBodyPart::Weapon;
}

// Does nothing once HasGeneratedItemParts reports true, so repeated calls keep the first roll. The
// counts add up to ItemParts: four rolls of Boots, Weapon, Weapon, Armor leave 1, 2 and 1 in those
// slots.
void SOSystemData::RewardByUserLevel::GenerateItemParts() {
    if (HasGeneratedItemParts()) return;
    // Every slot must exist before the loop, which indexes without a check and so needs the enum's
    // values to run from 0 without gaps.
    itemParts.assign(EnumCount<EquipmentBodyPart>(), 0);
    for (int i = 0; i < ItemParts; ++i) ++itemParts[static_cast<int>(GetRandomPart())];
}

// Gives 0 for a part outside the list, and so for every part while the list is still empty. Call
// GenerateItemParts first to read real counts.
int SOSystemData::RewardByUserLevel::GetItemPart(EquipmentBodyPart part) const {
    int index = static_cast<int>(part);
    return index >= 0 && index < static_cast<int>(itemParts.size()) ? itemParts[index] : 0;
}

// ItemParts is the number of rolls to make; the rolled counts in itemParts are not described.
void SOSystemData::RewardByUserLevel::Describe(Schema<RewardByUserLevel>& schema) {
    schema.Field("Stars", &RewardByUserLevel::Stars)
        .Field("Energy", &RewardByUserLevel::Energy)
        .Field("Keys", &RewardByUserLevel::Keys)
        .Field("SpecialKeys", &RewardByUserLevel::SpecialKeys)
        .Field("Essences", &RewardByUserLevel::Essences)
        .Field("ItemParts", &RewardByUserLevel::ItemParts);
}

// Range excludes its upper bound, so the added 1 makes max reachable: min 2 and max 4 can give 2,
// 3 or 4.
int SOSystemData::EndLevelItemPart::Random() const { return Random::Range(min, max + 1); }

// Grows the amounts rather than copying them unchanged. The parameter is a fraction, not a number
// out of 100: 0.5 turns 15 into 22, since 7.5 is floored to 7. Each amount is rounded separately,
// so 1 stays 1 at 0.5. Minutes, QuickReward and Tier are kept.
SOSystemData::PatrolReward SOSystemData::PatrolReward::Copy(float percent) const {
    auto grown = [percent](int v) { return v + static_cast<int>(std::floor(static_cast<float>(v) * percent)); };
    PatrolReward copy = *this;
    copy.Gold = grown(Gold);
    copy.Exp = grown(Exp);
    copy.Stars = grown(Stars);
    copy.ItemPieces = grown(ItemPieces);
    copy.Essence = grown(Essence);
    copy.Items = grown(Items);
    return copy;
}

// Gold, Exp and the remaining fields come from this reward; only the four amounts assigned below
// come from the variants.
SOSystemData::PatrolReward SOSystemData::PatrolReward::MixRewards(const PatrolReward& a, const PatrolReward& b,
                                                                  const PatrolReward& c, const PatrolReward& d) const {
    PatrolReward mixed = *this;
    const PatrolReward* variants[] = {&a, &b, &c, &d};
    // A quick reward takes all four amounts from the last variant and makes no random draw. The
    // flag read is this reward's own, not that of a variant.
    auto pick = [&]() -> const PatrolReward& { return QuickReward ? d : *variants[Random::Range(0, 4)]; };
    // Each amount has its own draw, so one result can combine Stars from the first variant with
    // Essence from the third.
    mixed.Stars = pick().Stars;
    mixed.ItemPieces = pick().ItemPieces;
    mixed.Essence = pick().Essence;
    mixed.Items = pick().Items;
    return mixed;
}

void SOSystemData::LevelChestEquipmentReward::Describe(Schema<LevelChestEquipmentReward>& schema) {
    schema.Field("itemCount", &LevelChestEquipmentReward::itemCount)
        .Field("rarity", &LevelChestEquipmentReward::rarity);
}

void SOSystemData::LevelChest::Describe(Schema<LevelChest>& schema) {
    schema.Field("gold", &LevelChest::gold)
        .Field("stars", &LevelChest::stars)
        .Field("keys", &LevelChest::keys)
        .Field("specialKeys", &LevelChest::specialKeys)
        .Field("equipmentItems", &LevelChest::equipmentItems);
}

void SOSystemData::EndLevelExp::Describe(Schema<EndLevelExp>& schema) {
    schema.Field("expByVictory", &EndLevelExp::expByVictory)
        .Field("expFactorByDefeat", &EndLevelExp::expFactorByDefeat);
}

// Both ends are inclusive, because Random adds 1 to max.
void SOSystemData::EndLevelItemPart::Describe(Schema<EndLevelItemPart>& schema) {
    schema.Field("min", &EndLevelItemPart::min).Field("max", &EndLevelItemPart::max);
}

void SOSystemData::PatrolReward::Describe(Schema<PatrolReward>& schema) {
    schema.Field("Minutes", &PatrolReward::Minutes)
        .Field("Gold", &PatrolReward::Gold)
        .Field("Exp", &PatrolReward::Exp)
        .Field("Stars", &PatrolReward::Stars)
        .Field("ItemPieces", &PatrolReward::ItemPieces)
        .Field("Essence", &PatrolReward::Essence)
        .Field("Items", &PatrolReward::Items)
        .Field("QuickReward", &PatrolReward::QuickReward)
        .Field("Tier", &PatrolReward::Tier);
}

void SOSystemData::PatrolProgress::Describe(Schema<PatrolProgress>& schema) {
    schema.Field("Map", &PatrolProgress::Map)
        .Field("GoldPerMinute", &PatrolProgress::GoldPerMinute)
        .Field("ExpPerMinute", &PatrolProgress::ExpPerMinute)
        .Field("Progress", &PatrolProgress::Progress);
}

void SOSystemData::MissionData::Describe(Schema<MissionData>& schema) {
    schema.Field("StatKey", &MissionData::StatKey)
        .Field("Description", &MissionData::Description)
        .Field("Count", &MissionData::Count)
        .Field("Reward", &MissionData::Reward);
}

void SOSystemData::MissionChestData::Describe(Schema<MissionChestData>& schema) {
    schema.Field("MedalCost", &MissionChestData::MedalCost)
        .Field("PatrolHoursGoldReward", &MissionChestData::PatrolHoursGoldReward)
        .Field("Rewards", &MissionChestData::Rewards);
}

void SOSystemData::DailyChallengeReward::Describe(Schema<DailyChallengeReward>& schema) {
    schema.Field("Rewards", &DailyChallengeReward::Rewards);
}

// The quoted names are strings independent of the member pointers, so renaming a member does not
// change the name described here, ArchivementMissions included.
void SOSystemData::Describe(Schema<SOSystemData>& schema) {
    schema.Field("UserExpByUserLevel", &SOSystemData::UserExpByUserLevel)
        .Field("LevelChests", &SOSystemData::LevelChests)
        .Field("EndLevelExps", &SOSystemData::EndLevelExps)
        .Field("EndLevelItemParts", &SOSystemData::EndLevelItemParts)
        .Field("RewardsByUserLevel", &SOSystemData::RewardsByUserLevel)
        .Field("PatrolProgresses", &SOSystemData::PatrolProgresses)
        .Field("PatrolProgressesA", &SOSystemData::PatrolProgressesA)
        .Field("PatrolProgressesB", &SOSystemData::PatrolProgressesB)
        .Field("PatrolProgressesC", &SOSystemData::PatrolProgressesC)
        .Field("PatrolProgressesD", &SOSystemData::PatrolProgressesD)
        .Field("DailyMissions", &SOSystemData::DailyMissions)
        .Field("WeeklyMissions", &SOSystemData::WeeklyMissions)
        .Field("ArchivementMissions", &SOSystemData::ArchivementMissions)
        .Field("DailyMissionsChests", &SOSystemData::DailyMissionsChests)
        .Field("WeeklyMissionsChests", &SOSystemData::WeeklyMissionsChests)
        .Field("DailyRewardProgressRewards", &SOSystemData::DailyRewardProgressRewards)
        .Field("DailyRewardLoopedRewards", &SOSystemData::DailyRewardLoopedRewards)
        .Field("DailyChallengeRewards", &SOSystemData::DailyChallengeRewards)
        .Base<Brackenspire::Vantorel::VantorelScriptableObject>();
}

}  // namespace Drovenix::Data
