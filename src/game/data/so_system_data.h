#pragma once

#include <vector>

#include "game/backend/vantorel_scriptable_object.h"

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

    /// Entry i completes user level i; the last entry is never crossed.
    std::vector<int> UserExpByUserLevel;
    /// Row i pays for leaving user level i.
    std::vector<RewardByUserLevel> RewardsByUserLevel;

    static void Describe(Schema<SOSystemData>& schema);
};

}  // namespace Drovenix::Data
