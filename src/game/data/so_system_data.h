#pragma once

#include <vector>

#include "game/data/records/gear_types.h"
#include "game/data/records/product.h"

#include "game/data/vantorel_scriptable_object.h"

namespace Drovenix::Data {

/// The progression tables that the back-end may replace at start-up. Rows
/// by level number count from 1 (row [number - 1]); rows by user level,
/// chapter or chest count from 0.
class SOSystemData final : public Brackenspire::Vantorel::VantorelScriptableObjectOf<SOSystemData> {
public:
    BRACKEN_NESTED_ENUM(EquipmentBodyPart, int, Necklace, Gloves, Armor, Belt, Boots, Weapon, Random)

    /// What leaving one user level pays. The material parts are drawn once
    /// per row and kept for the rest of the process, so every screen that
    /// shows the reward shows the same parts.
    struct RewardByUserLevel {
        int Stars = 0;  ///< Gems.
        int Energy = 0;
        int Keys = 0;
        int SpecialKeys = 0;
        int Essences = 0;
        int ItemParts = 0;

        bool HasGeneratedItemParts() const { return !itemParts.empty(); }
        static EquipmentBodyPart GetRandomPart();
        void GenerateItemParts();
        int GetItemPart(EquipmentBodyPart part) const;
        int operator[](EquipmentBodyPart part) const { return GetItemPart(part); }

        static void Describe(Schema<RewardByUserLevel>& schema);

    private:
        std::vector<int> itemParts;
    };

    struct LevelChestEquipmentReward {
        int itemCount = 0;
        Brackenspire::Data::Rarity rarity = Brackenspire::Data::Rarity::Common;
        static void Describe(Schema<LevelChestEquipmentReward>& schema);
    };

    /// One boss chest of the track.
    struct LevelChest {
        int gold = 0;
        int stars = 0;  ///< Gems.
        int keys = 0;
        int specialKeys = 0;
        std::vector<LevelChestEquipmentReward> equipmentItems;
        static void Describe(Schema<LevelChest>& schema);
    };

    struct EndLevelExp {
        int expByVictory = 0;         ///< The first victory on the map.
        float expFactorByDefeat = 0;  ///< Per second of game time, every other ending.
        static void Describe(Schema<EndLevelExp>& schema);
    };

    /// Bounds, both included, of the random body parts of a won run.
    struct EndLevelItemPart {
        int min = 0;
        int max = 0;
        int Random() const;
        static void Describe(Schema<EndLevelItemPart>& schema);
    };

    /// One step of a patrol: reached after `Minutes` of patrol time.
    struct PatrolReward {
        BRACKEN_NESTED_ENUM(Tiers, int, None, Tier1, Tier2, Tier3)

        float Minutes = 0;
        int Gold = 0;
        int Exp = 0;
        int Stars = 0;
        int ItemPieces = 0;
        int Essence = 0;
        int Items = 0;
        bool QuickReward = false;
        Tiers Tier = Tiers::None;

        /// Every amount grown by a fraction, rounded down.
        PatrolReward Copy(float percent) const;
        /// This step's time, gold and experience; the rest drawn from the
        /// four variants one member at a time (the quick step takes D's).
        PatrolReward MixRewards(const PatrolReward& a, const PatrolReward& b, const PatrolReward& c,
                                const PatrolReward& d) const;
        bool operator==(const PatrolReward&) const = default;
        static void Describe(Schema<PatrolReward>& schema);
    };

    /// A band of chapters, from chapter number `Map` on.
    struct PatrolProgress {
        int Map = 0;
        int GoldPerMinute = 0;
        int ExpPerMinute = 0;
        std::vector<PatrolReward> Progress;
        static void Describe(Schema<PatrolProgress>& schema);
    };

    /// A mission: the counter named by its key, its target and its reward.
    struct MissionData {
        int StatKey = 0;
        /// What the player is asked to do, as the missions popup shows it.
        std::string Description;
        int Count = 1;
        Brackenspire::Data::Product Reward;
        /// How far `value` goes toward the target, 1 and more when met; a
        /// mission without a target is met at once.
        float Ratio(int value) const { return Count > 0 ? static_cast<float>(value) / static_cast<float>(Count) : 1.f; }
        static void Describe(Schema<MissionData>& schema);
    };

    /// A medal chest: opens once the period's medals reach its cost.
    struct MissionChestData {
        int MedalCost = 0;
        /// Hours of patrol whose gold the chest adds.
        int PatrolHoursGoldReward = 0;
        std::vector<Brackenspire::Data::Product> Rewards;
        static void Describe(Schema<MissionChestData>& schema);
    };

    struct DailyChallengeReward {
        std::vector<Brackenspire::Data::Product> Rewards;
        static void Describe(Schema<DailyChallengeReward>& schema);
    };

    /// Entry i completes user level i; the last entry is never crossed.
    std::vector<int> UserExpByUserLevel;
    std::vector<LevelChest> LevelChests;
    /// Row [map number - 1].
    std::vector<EndLevelExp> EndLevelExps;
    /// Row [map number - 1].
    std::vector<EndLevelItemPart> EndLevelItemParts;
    /// Row i pays for leaving user level i.
    std::vector<RewardByUserLevel> RewardsByUserLevel;
    std::vector<PatrolProgress> PatrolProgresses;
    std::vector<PatrolProgress> PatrolProgressesA;
    std::vector<PatrolProgress> PatrolProgressesB;
    std::vector<PatrolProgress> PatrolProgressesC;
    std::vector<PatrolProgress> PatrolProgressesD;
    std::vector<MissionData> DailyMissions;
    std::vector<MissionData> WeeklyMissions;
    /// One entry per achievement, in their order.
    std::vector<MissionData> ArchivementMissions = std::vector<MissionData>(15);
    std::vector<MissionChestData> DailyMissionsChests;
    std::vector<MissionChestData> WeeklyMissionsChests;
    std::vector<Brackenspire::Data::Product> DailyRewardProgressRewards;
    std::vector<Brackenspire::Data::Product> DailyRewardLoopedRewards;
    std::vector<DailyChallengeReward> DailyChallengeRewards;

    static void Describe(Schema<SOSystemData>& schema);
};

}  // namespace Drovenix::Data
